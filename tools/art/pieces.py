"""Drawing pieces shared by several sprites: glossy slabs, gold coins, the yuan sign, sparkles."""

from . import palette as P
from . import shapes
from .canvas import mix, shade


def gloss_slab(cv, box, radius, light, base, dark, depth=6, shadow=0.3, gloss=0.5):
    """A raised rounded slab: dark base edge below, light-to-base face, soft top gloss.

    Returns the mask of the whole slab (face and edge).
    """
    x0, y0, x1, y1 = box
    whole = cv.rrect(box, radius)
    if shadow > 0:
        cv.shadow(whole, 0, max(2, depth * 0.6), max(2, depth * 0.7), opacity=shadow)
    cv.fill(whole, cv.vgrad(y0, y1, [(0.0, base), (1.0, dark)]))
    face_box = (x0, y0, x1, y1 - depth)
    face = cv.rrect(face_box, radius)
    cv.fill(face, cv.vgrad(y0, y1 - depth, [(0.0, light), (0.55, base), (1.0, shade(base, -0.08))]))
    # Gloss: the upper part of the face, fading downward.
    inset = max(3, radius * 0.18)
    gh = (y1 - depth - y0) * 0.48
    gloss_mask = cv.intersect(cv.rrect((x0 + inset, y0 + inset * 0.6, x1 - inset, y0 + inset * 0.6 + gh), radius * 0.8), face)
    cv.fill(gloss_mask, cv.vgrad(y0, y0 + gh + inset, [(0.0, (255, 255, 255, int(255 * gloss))), (1.0, (255, 255, 255, 10))]))
    return whole


def yuan_mask(cv, cx, cy, size, stroke):
    """The yuan sign (a Y with two bars) centred on (cx, cy), size = its height."""
    top = cy - size / 2
    mid = cy - size * 0.05
    bottom = cy + size / 2
    w = size * 0.34
    arms = cv.line([(cx - w, top), (cx, mid), (cx + w, top)], stroke)
    stem = cv.line([(cx, mid), (cx, bottom)], stroke)
    bar_w = size * 0.3
    bar1 = cv.line([(cx - bar_w, mid + size * 0.08), (cx + bar_w, mid + size * 0.08)], stroke * 0.8)
    bar2 = cv.line([(cx - bar_w, mid + size * 0.3), (cx + bar_w, mid + size * 0.3)], stroke * 0.8)
    return cv.union(arms, stem, bar1, bar2)


def coin(cv, cx, cy, r, shadow=0.3):
    """A gold coin with a rim, an inner ring and the yuan sign."""
    whole = cv.circle(cx, cy, r)
    if shadow > 0:
        cv.shadow(whole, 0, r * 0.1, r * 0.12, opacity=shadow)
    cv.fill(whole, cv.vgrad(cy - r, cy + r, [(0.0, P.GOLD), (1.0, P.GOLD_DARK)]))
    face = cv.circle(cx, cy - r * 0.03, r * 0.86)
    cv.fill(face, cv.rgrad(cx - r * 0.3, cy - r * 0.4, r * 1.5, [(0.0, P.GOLD_LIGHT), (0.5, P.GOLD), (1.0, P.GOLD_DEEP)]))
    ring = cv.minus(cv.circle(cx, cy - r * 0.03, r * 0.72), cv.circle(cx, cy - r * 0.03, r * 0.66))
    cv.fill(ring, P.GOLD_DEEP, 0.7)
    sign = yuan_mask(cv, cx, cy - r * 0.03, r * 0.8, max(1.2, r * 0.13))
    cv.fill(cv.shift(sign, 0, r * 0.04), P.GOLD_LIGHT, 0.8)
    cv.fill(sign, P.GOLD_DARK)
    shine = cv.intersect(cv.minus(cv.circle(cx, cy, r * 0.8), cv.circle(cx + r * 0.08, cy + r * 0.1, r * 0.8)), face)
    cv.fill(shine, P.WHITE, 0.7)
    return whole


def sparkle(cv, cx, cy, r, colour=P.WHITE, opacity=1.0, glow=True):
    """A four-point sparkle with an optional soft core glow."""
    thin = r * 0.18
    spike = shapes.rounded_polygon(
        [(cx, cy - r), (cx + thin, cy - thin), (cx + r, cy), (cx + thin, cy + thin),
         (cx, cy + r), (cx - thin, cy + thin), (cx - r, cy), (cx - thin, cy - thin)],
        [r * 0.05, r * 0.3] * 4, steps=4)
    m = cv.poly(spike)
    if glow:
        cv.glow(cv.circle(cx, cy, r * 0.35), r * 0.3, colour, 0.7 * opacity)
    cv.fill(m, colour, opacity)
    return m


def round_button(cv, cx, cy, r, light, base, dark, ring=P.WHITE):
    """A round glossy button face with a white ring; the symbol goes on top."""
    outer = cv.circle(cx, cy, r)
    cv.shadow(outer, 0, r * 0.08, r * 0.1, opacity=0.35)
    cv.fill(outer, ring)
    inner_r = r * 0.86
    cv.fill(cv.circle(cx, cy, inner_r), cv.vgrad(cy - inner_r, cy + inner_r, [(0.0, base), (1.0, dark)]))
    face = cv.circle(cx, cy - r * 0.04, inner_r * 0.94)
    cv.fill(face, cv.vgrad(cy - inner_r, cy + inner_r, [(0.0, light), (0.6, base), (1.0, mix(base, dark, 0.3))]))
    gloss = cv.intersect(cv.ellipse((cx - inner_r * 0.72, cy - inner_r * 0.9, cx + inner_r * 0.72, cy + inner_r * 0.05)), face)
    cv.fill(gloss, cv.vgrad(cy - inner_r, cy, [(0.0, (255, 255, 255, 130)), (1.0, (255, 255, 255, 8))]))
    return outer


def symbol(cv, mask, colour=P.WHITE, shadow_colour=None, drop=2.0):
    """A flat symbol with a small hard drop below it so it reads on any face."""
    if shadow_colour is not None:
        cv.fill(cv.blur(cv.shift(mask, 0, drop), drop * 0.4), shadow_colour, 0.55)
    cv.fill(mask, colour)

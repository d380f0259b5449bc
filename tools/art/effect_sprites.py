"""Effect sprites: particles, the score pop-up's trail and star, and the praise banners."""

import math

from . import palette as P
from . import pieces
from . import shapes
from .canvas import Canvas, shade


def particle_dot():
    """Soft white dot, tinted by the particle system."""
    cv = Canvas(32, 32, ss=2)
    cv.fill(cv.blank(255), cv.rgrad(16, 16, 16, [(0.0, (255, 255, 255, 255)), (0.35, (255, 255, 255, 200)),
                                                 (0.7, (255, 255, 255, 60)), (1.0, (255, 255, 255, 0))]))
    return cv.result()


def particle_star():
    """White four-point sparkle with a soft core."""
    cv = Canvas(48, 48)
    pieces.sparkle(cv, 24, 24, 22, P.WHITE)
    return cv.result()


def particle_shard():
    """Small bevelled square shard, near-white so a tint gives it the block's colour."""
    cv = Canvas(20, 20)
    sq = shapes.rotate([(4, 4), (16, 4), (16, 16), (4, 16)], 10, 10, 12)
    body = cv.poly(shapes.rounded_polygon(sq, 1.5))
    cv.fill(body, (214, 214, 214, 255))
    top = cv.intersect(body, cv.poly([(0, 0), (20, 0), (0, 20)]))
    cv.fill(top, P.WHITE)
    cv.fill(cv.grow(body, -2.2), (240, 240, 240, 255), 0.8)
    return cv.result()


def trail():
    """Trail strip: the head at the left (u = 0) full, fading to the right; soft across its width."""
    cv = Canvas(128, 32, ss=2)

    def alpha(x, y):
        along = (1.0 - x / 128.0) ** 1.4
        across = max(0.0, 1.0 - abs(y - 16) / 16.0) ** 1.6
        return along * across

    a = cv.field(alpha, detail=2)
    core = cv.field(lambda x, y: max(0.0, 1.0 - abs(y - 16) / 7.0) * (1.0 - x / 128.0), detail=2)
    cv.fill(a, P.GOLD)
    cv.fill(core, P.WHITE)
    return cv.result()


def score_star():
    cv = Canvas(64, 64)
    outline = shapes.rounded_polygon(shapes.star(32, 34, 30, 14), [4, 2] * 5, steps=6)
    m = cv.poly(outline)
    cv.glow(m, 3, P.GOLD_LIGHT, 0.6)
    cv.shadow(m, 0, 1.5, 1.5, opacity=0.3)
    cv.fill(m, P.GOLD_DARK)
    face = cv.poly(shapes.scale_points(outline, 32, 34, 0.86))
    cv.fill(face, cv.vgrad(6, 60, [(0.0, P.GOLD_LIGHT), (0.5, P.GOLD), (1.0, P.GOLD_DEEP)]))
    # The upper-left half of every arm is lighter, a faceted look.
    facets = cv.poly([(32, 34)] + [p for i, p in enumerate(shapes.star(32, 34, 30, 14)) if i in (8, 9, 0)])
    cv.fill(cv.intersect(facets, face), P.WHITE, 0.35)
    cv.fill(cv.blur(cv.ellipse((21, 19, 29, 25)), 0.8), P.WHITE, 0.7)
    return cv.result()


def _ribbon(band_light, band_base, band_dark, tail_base, tail_dark, trim):
    """A ribbon banner 720 x 200 with folded tails; the middle stays plain for a praise text."""
    w, h = 720, 200
    cv = Canvas(w, h, ss=3)
    top, bottom = 44, 156
    # Tails behind the band, with notched ends and the dark folds toward the band.
    tails = []
    for side in (-1, 1):
        cx = w / 2
        inner = cx + side * 250
        outer = cx + side * 352
        pts = [(inner, top + 26), (outer, top + 26), (outer - side * 30, (top + bottom) / 2 + 13),
               (outer, bottom + 26), (inner, bottom + 26)]
        tails.append(cv.poly(pts))
        cv.shadow(tails[-1], 0, 3, 4, opacity=0.3)
        cv.fill(tails[-1], cv.vgrad(top + 26, bottom + 26, [(0.0, tail_base), (1.0, tail_dark)]))
        fold = cv.poly([(inner, bottom), (inner + side * 44, bottom), (inner + side * 44, bottom + 26)])
        cv.fill(fold, shade(tail_dark, -0.35))
    # The band bulges upward a little in the middle.
    def band_outline(inset):
        pts = []
        steps = 40
        for i in range(steps + 1):
            x = 90 + inset + (w - 180 - 2 * inset) * i / steps
            bow = 16 * math.sin(math.pi * i / steps)
            pts.append((x, top + inset - bow))
        for i in range(steps, -1, -1):
            x = 90 + inset + (w - 180 - 2 * inset) * i / steps
            bow = 16 * math.sin(math.pi * i / steps)
            pts.append((x, bottom - inset - bow))
        return pts

    band = cv.poly(band_outline(0))
    cv.shadow(band, 0, 4, 5, opacity=0.35)
    cv.fill(band, trim)
    inner = cv.poly(band_outline(7))
    cv.fill(inner, cv.vgrad(top - 16, bottom, [(0.0, band_light), (0.5, band_base), (1.0, band_dark)]))
    upper = cv.intersect(inner, cv.shift(inner, 0, -(bottom - top) * 0.48))
    cv.fill(upper, cv.vgrad(top - 16, bottom, [(0.0, (255, 255, 255, 70)), (1.0, (255, 255, 255, 20))]))
    stitch = cv.minus(cv.poly(band_outline(14)), cv.poly(band_outline(16)))
    cv.fill(stitch, trim, 0.7)
    for x, y, r in ((70, 30, 14), (650, 34, 11), (360, 14, 8)):
        pieces.sparkle(cv, x, y, r, P.WHITE)
    return cv.result()


def praise_banner_pass():
    return _ribbon(P.RED_LIGHT, P.RED, P.RED_DEEP, shade(P.RED, -0.1), P.RED_DARK, P.GOLD)


def praise_banner_great():
    purple = P.BLOCKS[4]
    return _ribbon(purple[0], purple[1], purple[2], shade(purple[1], -0.15), shade(purple[2], -0.2), P.GOLD)


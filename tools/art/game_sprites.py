"""Board sprites: the five blocks, the default avatar, the bonus red packet, the tutorial hand and bubble."""

from . import palette as P
from . import pieces
from . import shapes
from .canvas import Canvas, mix, shade

BLOCK_SIZE = 96


def _block_mark(cv, type_id, cx, cy):
    """The shape that tells block types apart without colour."""
    if type_id == 0:
        return cv.circle(cx, cy, 17)
    if type_id == 1:
        tri = shapes.regular_polygon(cx, cy + 3, 24, 3)
        return cv.poly(shapes.rounded_polygon(tri, 5))
    if type_id == 2:
        sq = [(cx - 16, cy - 16), (cx + 16, cy - 16), (cx + 16, cy + 16), (cx - 16, cy + 16)]
        return cv.poly(shapes.rounded_polygon(sq, 5))
    if type_id == 3:
        dia = [(cx, cy - 23), (cx + 19, cy), (cx, cy + 23), (cx - 19, cy)]
        return cv.poly(shapes.rounded_polygon(dia, 4))
    st = shapes.star(cx, cy + 1.5, 24, 10.5)
    return cv.poly(shapes.rounded_polygon(st, [2.5, 1.5] * 5, steps=5))


def block(type_id):
    light, base, dark = P.BLOCKS[type_id]
    cv = Canvas(BLOCK_SIZE, BLOCK_SIZE)
    body = (3, 2, 93, 92)
    whole = cv.rrect(body, 22)
    cv.shadow(whole, 0, 1.5, 1.5, opacity=0.35)
    cv.fill(whole, cv.vgrad(2, 92, [(0.0, base), (1.0, shade(dark, -0.15))]))
    face = cv.rrect((5, 4, 91, 86), 19)
    cv.fill(face, cv.vgrad(4, 86, [(0.0, light), (0.45, base), (1.0, mix(base, dark, 0.35))]))
    # Inner rim light along the top edge.
    rim = cv.minus(face, cv.shift(cv.rrect((5, 4, 91, 86), 19), 0, 2.5))
    cv.fill(rim, P.WHITE, 0.45)
    gloss = cv.intersect(cv.rrect((11, 8, 85, 44), 15), face)
    cv.fill(gloss, cv.vgrad(8, 44, [(0.0, (255, 255, 255, 150)), (1.0, (255, 255, 255, 14))]))
    cv.fill(cv.ellipse((15, 11, 29, 21)), P.WHITE, 0.75)
    mark = _block_mark(cv, type_id, 48, 47)
    pieces.symbol(cv, mark, mix(P.WHITE, light, 0.12), shadow_colour=shade(dark, -0.3), drop=2.2)
    return cv.result()


def avatar():
    cv = Canvas(128, 128)
    outer = cv.circle(64, 64, 62)
    cv.fill(outer, cv.vgrad(2, 126, [(0.0, P.GOLD_LIGHT), (0.5, P.GOLD), (1.0, P.GOLD_DEEP)]))
    inner = cv.circle(64, 64, 56)
    cv.fill(inner, cv.vgrad(8, 120, [(0.0, P.AVATAR_LIGHT), (1.0, P.AVATAR_DEEP)]))
    head = cv.circle(64, 52, 21)
    shoulders = cv.ellipse((24, 78, 104, 150))
    person = cv.intersect(cv.union(head, shoulders), inner)
    cv.fill(person, cv.vgrad(30, 120, [(0.0, P.WHITE), (1.0, mix(P.WHITE, P.AVATAR_DEEP, 0.25))]))
    gloss = cv.intersect(cv.ellipse((22, 10, 106, 64)), inner)
    cv.fill(gloss, cv.vgrad(10, 64, [(0.0, (255, 255, 255, 90)), (1.0, (255, 255, 255, 0))]))
    return cv.result()


def red_packet(cv, box, seal_r, flap_depth=0.42):
    """A red envelope in box with its curved flap and a gold coin as the seal; returns the seal centre."""
    x0, y0, x1, y1 = box
    w = x1 - x0
    h = y1 - y0
    r = w * 0.12
    body = cv.rrect(box, r)
    # Capped so a large envelope's shadow stays inside the sprite's margin.
    cv.shadow(body, 0, min(h * 0.03, 6), min(h * 0.04, 7), opacity=0.35)
    fy = y0 + h * flap_depth
    cv.fill(body, cv.vgrad(fy, y1, [(0.0, shade(P.RED, -0.08)), (1.0, P.RED_DEEP)]))
    flap = cv.intersect(cv.ellipse((x0 - w * 0.35, y0 - h * 0.6, x1 + w * 0.35, fy)), body)
    cv.shadow(flap, 0, h * 0.02, h * 0.03, colour=P.RED_DARK, opacity=0.7)
    cv.fill(flap, cv.vgrad(y0, fy, [(0.0, shade(P.RED_LIGHT, 0.08)), (1.0, P.RED)]))
    edge = cv.intersect(cv.minus(cv.ellipse((x0 - w * 0.35, y0 - h * 0.6, x1 + w * 0.35, fy)),
                                 cv.ellipse((x0 - w * 0.35, y0 - h * 0.6, x1 + w * 0.35, fy - max(1.5, h * 0.012)))), body)
    cv.fill(edge, P.GOLD, 0.8)
    cx = (x0 + x1) / 2
    pieces.coin(cv, cx, fy, seal_r)
    return cx, fy


def bonus_icon():
    cv = Canvas(96, 96)
    red_packet(cv, (16, 5, 72, 85), 12)
    pieces.coin(cv, 70, 68, 20)
    pieces.sparkle(cv, 83, 17, 10, P.WHITE)
    pieces.sparkle(cv, 10, 76, 6, P.GOLD_LIGHT)
    return cv.result()


# Fingertip of the tutorial hand in sprite pixels (documented in the catalogue).
HAND_TIP = (34, 4)


def guide_hand():
    cv = Canvas(120, 150)
    finger = cv.rrect((22, 4, 46, 84), 12)
    palm = cv.rrect((20, 58, 100, 126), 24)
    knuckles = cv.union(cv.circle(58, 66, 12), cv.circle(76, 70, 12), cv.circle(92, 78, 10))
    thumb = cv.poly(shapes.rotate(shapes.rounded_polygon([(4, 70), (30, 70), (30, 100), (4, 100)], 12), 17, 85, -35))
    cuff = cv.rrect((30, 118, 102, 146), 10)
    hand = cv.union(finger, palm, knuckles, thumb)
    outline = cv.grow(cv.union(hand, cuff), 3.5)
    cv.shadow(outline, 3, 4, 3, opacity=0.3)
    cv.fill(outline, P.BROWN)
    cv.fill(hand, cv.vgrad(0, 130, [(0.0, P.WHITE), (1.0, mix(P.WHITE, P.CREAM_EDGE, 0.6))]))
    # Creases between the folded fingers, and the nail.
    for x in (67, 84):
        cv.fill(cv.line([(x, 64), (x, 80)], 2.2), P.BROWN, 0.55)
    cv.fill(cv.line([(46, 92), (60, 88)], 2.2), P.BROWN, 0.45)
    cv.fill(cv.rrect((27, 9, 41, 24), 6), P.CREAM_EDGE, 0.9)
    cv.fill(cuff, cv.vgrad(118, 146, [(0.0, P.RED_LIGHT), (1.0, P.RED_DEEP)]))
    cv.fill(cv.rrect((30, 118, 102, 124), 3), P.GOLD, 0.9)
    return cv.result()


# Nine-slice borders of the guide bubble (left, top, right, bottom); the tail lies in the bottom-left corner.
BUBBLE_BORDER = (120, 48, 48, 72)


def guide_bubble():
    cv = Canvas(420, 190)
    body = cv.rrect((8, 8, 412, 150), 36)
    tail = cv.poly(shapes.rounded_polygon([(58, 140), (108, 140), (66, 182)], [0, 0, 5]))
    shape = cv.union(body, tail)
    cv.shadow(shape, 0, 4, 4, opacity=0.25)
    cv.fill(cv.grow(shape, 4), P.GOLD_DEEP)
    cv.fill(shape, cv.vgrad(8, 182, [(0.0, P.WHITE), (1.0, P.CREAM)]))
    return cv.result()


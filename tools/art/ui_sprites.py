"""Interface pieces: panels, bars, buttons, icon buttons, badges, cards, list rows and state marks."""

import math

from . import palette as P
from . import pieces
from . import shapes
from .canvas import Canvas, mix, shade
from .game_sprites import red_packet


def _glass_panel(w, h, radius, top, bottom, edge_alpha, margin=10):
    """Translucent dark panel with a light rim, for pieces laid over the sky background."""
    cv = Canvas(w, h, ss=2)
    box = (margin, margin - 4, w - margin, h - margin)
    body = cv.rrect(box, radius)
    cv.shadow(body, 0, 4, 6, opacity=0.25)
    cv.fill(body, cv.vgrad(box[1], box[3], [(0.0, top), (1.0, bottom)]))
    rim = cv.minus(body, cv.rrect((box[0] + 3, box[1] + 3, box[2] - 3, box[3] - 3), radius - 3))
    cv.fill(rim, P.WHITE, edge_alpha)
    sheen = cv.intersect(body, cv.rrect((box[0], box[1], box[2], box[1] + (box[3] - box[1]) * 0.4), radius))
    cv.fill(sheen, cv.vgrad(box[1], box[1] + (box[3] - box[1]) * 0.4, [(0.0, (255, 255, 255, 28)), (1.0, (255, 255, 255, 0))]))
    return cv.result()


def hud_panel():
    return _glass_panel(1040, 200, 40, (*P.NAVY[:3], 170), (*P.NAVY[:3], 200), 0.22)


def board_panel():
    return _glass_panel(1040, 1040, 44, (*P.NAVY[:3], 150), (*P.NAVY[:3], 190), 0.35, margin=8)


def money_panel():
    cv = Canvas(400, 96)
    pill = (28, 12, 392, 84)
    cv.shadow(cv.rrect(pill, 36), 0, 3, 4, opacity=0.3)
    cv.fill(cv.rrect(pill, 36), P.GOLD)
    inner = cv.rrect((31, 15, 389, 81), 33)
    cv.fill(inner, cv.vgrad(15, 81, [(0.0, P.RED), (1.0, P.RED_DEEP)]))
    cv.fill(cv.intersect(inner, cv.rrect((40, 18, 380, 46), 14)), cv.vgrad(18, 46, [(0.0, (255, 255, 255, 70)), (1.0, (255, 255, 255, 6))]))
    pieces.coin(cv, 46, 48, 40)
    return cv.result()


def _pill_bar(fill_stops, w=720, h=40, inset=0, gloss=True):
    cv = Canvas(w, h)
    box = (inset, inset, w - inset, h - inset)
    r = (h - 2 * inset) / 2
    bar = cv.rrect(box, r)
    cv.fill(bar, cv.vgrad(box[1], box[3], fill_stops))
    if gloss:
        cv.fill(cv.intersect(bar, cv.rrect((box[0] + 6, box[1] + 3, box[2] - 6, box[1] + r), r * 0.6)),
                cv.vgrad(box[1], box[1] + r, [(0.0, (255, 255, 255, 150)), (1.0, (255, 255, 255, 25))]))
    return cv, bar


def progress_track():
    cv, bar = _pill_bar([(0.0, (10, 12, 48, 220)), (1.0, (32, 38, 100, 200))], gloss=False)
    inner_shadow = cv.minus(bar, cv.shift(cv.blur(bar, 2), 0, 4))
    cv.fill(inner_shadow, P.BLACK, 0.35)
    lip = cv.minus(bar, cv.shift(bar, 0, -2))
    cv.fill(lip, P.WHITE, 0.3)
    return cv.result()


def progress_fill():
    cv, _ = _pill_bar([(0.0, P.GOLD_LIGHT), (0.45, P.GOLD), (1.0, P.ORANGE_DEEP)], inset=4)
    return cv.result()


BUTTON_COLOURS = {
    "red": (shade(P.RED_LIGHT, 0.1), P.RED, P.RED_DEEP),
    "gold": (P.GOLD_LIGHT, P.GOLD, P.GOLD_DARK),
    "green": (P.GREEN_LIGHT, P.GREEN, P.GREEN_DARK),
    "grey": (P.GREY_LIGHT, P.GREY, P.GREY_DARK),
}


def button(colour):
    light, base, dark = BUTTON_COLOURS[colour]
    cv = Canvas(400, 140, ss=3)
    pieces.gloss_slab(cv, (10, 8, 390, 128), 44, light, base, dark, depth=10)
    return cv.result()


def button_wechat():
    cv = Canvas(600, 140, ss=3)
    pieces.gloss_slab(cv, (10, 8, 590, 128), 44, P.WECHAT_LIGHT, P.WECHAT, P.WECHAT_DARK, depth=10)
    # Two chat bubbles, the small one in front, like the messenger's mark.
    big = cv.union(cv.ellipse((56, 34, 124, 88)), cv.poly([(68, 78), (80, 84), (62, 96)]))
    small = cv.union(cv.ellipse((94, 56, 150, 100)), cv.poly([(136, 92), (126, 96), (144, 106)]))
    pieces.symbol(cv, big, P.WHITE, shadow_colour=P.WECHAT_DARK)
    cv.fill(cv.grow(small, 3), P.WECHAT)
    pieces.symbol(cv, small, P.WHITE)
    for x, y in ((80, 56), (101, 56), (112, 74), (130, 74)):
        cv.fill(cv.circle(x, y, 4), P.WECHAT_DARK)
    return cv.result()


def _round_icon(light, base, dark, draw_symbol):
    cv = Canvas(120, 120)
    pieces.round_button(cv, 60, 58, 54, light, base, dark)
    pieces.symbol(cv, draw_symbol(cv), P.WHITE, shadow_colour=shade(dark, -0.3), drop=2.5)
    return cv.result()


def icon_pause():
    return _round_icon(shade(P.ORANGE, 0.35), P.ORANGE, P.ORANGE_DEEP,
                       lambda cv: cv.union(cv.rrect((40, 34, 54, 82), 5), cv.rrect((66, 34, 80, 82), 5)))


def icon_video():
    def camera(cv):
        body = cv.rrect((30, 40, 72, 78), 8)
        lens = cv.poly(shapes.rounded_polygon([(74, 54), (92, 42), (92, 76), (74, 64)], 3))
        return cv.union(body, lens)

    return _round_icon(P.GREEN_LIGHT, P.GREEN, P.GREEN_DARK, camera)


def icon_close():
    return _round_icon(P.GREY_LIGHT, shade(P.GREY, -0.05), P.GREY_DARK,
                       lambda cv: cv.union(cv.line([(42, 40), (78, 76)], 11), cv.line([(78, 40), (42, 76)], 11)))


def icon_settings():
    def gear(cv):
        teeth = [shapes.rotate([(54, 26), (66, 26), (67, 40), (53, 40)], 60, 58, 45 * i) for i in range(8)]
        return cv.minus(cv.union(cv.circle(60, 58, 24), *(cv.poly(t) for t in teeth)), cv.circle(60, 58, 10))

    return _round_icon(shade(P.NAVY_LIGHT, 0.35), P.NAVY_LIGHT, P.NAVY, gear)


def focus_frame():
    """A white rounded ring, tinted where it is used: the keyboard's focus and board cursor marks."""
    cv = Canvas(96, 96)
    ring = cv.minus(cv.rrect((2, 2, 94, 94), 22), cv.rrect((10, 10, 86, 86), 15))
    cv.glow(ring, 2, P.WHITE, 0.5)
    cv.fill(ring, P.WHITE)
    return cv.result()


def badge_red():
    cv = Canvas(48, 48)
    outer = cv.circle(24, 24, 22)
    cv.shadow(outer, 0, 1, 1.5, opacity=0.3)
    cv.fill(outer, P.WHITE)
    face = cv.circle(24, 24, 19)
    cv.fill(face, cv.vgrad(5, 43, [(0.0, P.RED_LIGHT), (1.0, P.RED_DEEP)]))
    cv.fill(cv.intersect(face, cv.ellipse((10, 7, 38, 24))), P.WHITE, 0.3)
    return cv.result()


def popup_panel():
    cv = Canvas(900, 1100, ss=2)
    box = (20, 16, 880, 1076)
    frame = cv.rrect(box, 56)
    cv.shadow(frame, 0, 10, 14, opacity=0.35)
    cv.fill(frame, cv.vgrad(box[1], box[3], [(0.0, P.GOLD), (1.0, P.GOLD_DEEP)]))
    body = cv.rrect((28, 24, 872, 1068), 50)
    cv.fill(body, cv.vgrad(24, 1068, [(0.0, P.WHITE), (1.0, P.CREAM)]))
    header = cv.intersect(body, cv.rrect((28, 24, 872, 144), 0))
    cv.fill(header, cv.vgrad(24, 150, [(0.0, shade(P.GOLD_LIGHT, 0.2)), (1.0, P.GOLD)]))
    cv.fill(cv.rrect((28, 144, 872, 150), 0), P.GOLD_DEEP, 0.6)
    cv.fill(cv.intersect(header, cv.rrect((60, 32, 840, 80), 24)), P.WHITE, 0.35)
    return cv.result()


REDPACKET_BOX = (20, 16, 780, 1020)
REDPACKET_FLAP = 0.3
# Where the gold seal sits on the red-packet pop-up.
REDPACKET_SEAL = ((REDPACKET_BOX[0] + REDPACKET_BOX[2]) // 2,
                  round(REDPACKET_BOX[1] + (REDPACKET_BOX[3] - REDPACKET_BOX[1]) * REDPACKET_FLAP))


def redpacket_panel():
    cv = Canvas(800, 1040, ss=2)
    cx, seal_y = red_packet(cv, REDPACKET_BOX, 72, flap_depth=REDPACKET_FLAP)
    trim = cv.minus(cv.rrect((40, 36, 760, 1000), 48), cv.rrect((44, 40, 756, 996), 44))
    cv.fill(cv.minus(trim, cv.circle(cx, seal_y, 86)), P.GOLD, 0.55)
    # A soft warm light in the lower part, where the amount is shown.
    cv.glow(cv.ellipse((160, 470, 640, 760)), 70, P.RED_LIGHT, 0.55)
    for x, y, r in ((120, 480, 14), (690, 560, 11), (150, 880, 9), (660, 900, 13)):
        pieces.sparkle(cv, x, y, r, P.GOLD_LIGHT, 0.8)
    return cv.result()


def toast_bg():
    cv = Canvas(600, 100, ss=2)
    cv.fill(cv.rrect((0, 0, 600, 100), 50), (20, 20, 30, 185))
    return cv.result()


def spinner():
    """Twelve dashes fading round the circle; the game turns it."""
    cv = Canvas(128, 128)
    for i in range(12):
        a = math.radians(-90 - 30 * i)
        x0, y0 = 64 + 30 * math.cos(a), 64 + 30 * math.sin(a)
        x1, y1 = 64 + 52 * math.cos(a), 64 + 52 * math.sin(a)
        cv.fill(cv.line([(x0, y0), (x1, y1)], 11), P.WHITE, 1.0 - 0.075 * i)
    return cv.result()


def option_card():
    cv = Canvas(300, 150)
    box = (6, 4, 294, 142)
    cv.shadow(cv.rrect(box, 24), 0, 2, 3, opacity=0.2)
    cv.fill(cv.rrect(box, 24), P.CREAM_EDGE)
    cv.fill(cv.rrect((9, 7, 291, 139), 21), cv.vgrad(7, 139, [(0.0, P.WHITE), (1.0, P.CREAM)]))
    return cv.result()


def option_selected():
    cv = Canvas(300, 150)
    box = (6, 4, 294, 142)
    ring = cv.minus(cv.rrect((3, 1, 297, 145), 27), cv.rrect((12, 10, 288, 136), 18))
    cv.fill(cv.rrect(box, 24), P.ORANGE, 0.08)
    cv.fill(ring, cv.vgrad(1, 145, [(0.0, P.ORANGE), (1.0, P.RED)]))
    corner = cv.intersect(cv.rrect((3, 1, 297, 145), 27), cv.poly([(236, 145), (297, 145), (297, 84)]))
    cv.fill(corner, cv.vgrad(84, 145, [(0.0, P.ORANGE), (1.0, P.RED)]))
    pieces.symbol(cv, cv.line([(262, 123), (271, 132), (287, 112)], 5), P.WHITE)
    return cv.result()


def badge_new():
    """A leaf-shaped tag; the game writes its text on it."""
    cv = Canvas(132, 52)
    tag = shapes.rounded_polygon([(4, 4), (128, 4), (128, 48), (4, 48)], [22, 6, 22, 6])
    m = cv.poly(tag)
    cv.shadow(m, 0, 1.5, 2, opacity=0.3)
    cv.fill(m, cv.hgrad(4, 128, [(0.0, P.ORANGE), (1.0, P.RED)]))
    cv.fill(cv.intersect(m, cv.vgrad(4, 48, [(0.0, (255, 255, 255, 255)), (0.5, (255, 255, 255, 0))]).getchannel("A")), P.WHITE, 0.3)
    return cv.result()


def list_row():
    cv = Canvas(960, 120, ss=2)
    box = (4, 4, 956, 116)
    cv.fill(cv.rrect(box, 22), P.CREAM_EDGE)
    cv.fill(cv.rrect((6, 6, 954, 114), 20), cv.vgrad(6, 114, [(0.0, (255, 255, 255, 255)), (1.0, mix(P.WHITE, P.CREAM, 0.8))]))
    return cv.result()


def _state_mark(light, base, dark, draw_symbol):
    cv = Canvas(48, 48)
    outer = cv.circle(24, 24, 21)
    cv.fill(outer, cv.vgrad(3, 45, [(0.0, light), (0.5, base), (1.0, dark)]))
    pieces.symbol(cv, draw_symbol(cv), P.WHITE)
    return cv.result()


def state_pending():
    return _state_mark(P.GOLD_LIGHT, P.ORANGE, P.ORANGE_DEEP,
                       lambda cv: cv.union(cv.minus(cv.circle(24, 24, 14), cv.circle(24, 24, 10.5)),
                                           cv.line([(24, 16), (24, 25), (30, 29)], 3.4)))


def state_done():
    return _state_mark(P.GREEN_LIGHT, P.GREEN, P.GREEN_DARK,
                       lambda cv: cv.line([(14, 25), (21, 32), (34, 17)], 5))


def state_failed():
    return _state_mark(P.RED_LIGHT, P.RED, P.RED_DEEP,
                       lambda cv: cv.union(cv.line([(16, 16), (32, 32)], 5), cv.line([(32, 16), (16, 32)], 5)))


def letters_ad(cv, cx, cy, height, stroke):
    """The letters "AD" as strokes centred on (cx, cy)."""
    wa = height * 0.78
    wd = height * 0.62
    gap = height * 0.22
    x0 = cx - (wa + gap + wd) / 2
    top, bottom = cy - height / 2, cy + height / 2
    a = cv.line([(x0, bottom), (x0 + wa / 2, top), (x0 + wa, bottom)], stroke)
    bar_y = top + height * 0.66
    t = (bar_y - top) / height
    a = cv.union(a, cv.line([(x0 + wa / 2 - wa / 2 * t, bar_y), (x0 + wa / 2 + wa / 2 * t, bar_y)], stroke))
    xd = x0 + wa + gap
    bowl = [(xd, top), (xd + wd * 0.35, top)]
    for i in range(1, 24):
        ang = -math.pi / 2 + math.pi * i / 24
        bowl.append((xd + wd * 0.35 + wd * 0.65 * math.cos(ang), cy + height / 2 * math.sin(ang)))
    bowl += [(xd + wd * 0.35, bottom), (xd, bottom), (xd, top)]
    return cv.union(a, cv.line(bowl, stroke))


def banner_strip():
    cv = Canvas(1080, 160, ss=2)
    cv.fill(cv.blank(255), cv.vgrad(0, 160, [(0.0, (242, 243, 246, 255)), (1.0, (222, 225, 231, 255))]))
    cv.fill(cv.rrect((0, 0, 1080, 2), 0), (190, 194, 203, 255))
    tag = cv.minus(cv.rrect((460, 44, 620, 116), 16), cv.rrect((465, 49, 615, 111), 11))
    cv.fill(tag, (150, 156, 168, 255))
    cv.fill(letters_ad(cv, 540, 80, 36, 6), (150, 156, 168, 255))
    return cv.result()

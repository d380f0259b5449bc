"""The colours every Zorvek sprite is drawn from, so screens and pieces stay in one palette."""

from .canvas import hex_colour as h

# Block colours by block type id: (light, base, dark).
BLOCKS = [
    (h("FF8C7E"), h("F2453B"), h("B01F1E")),  # 0 red
    (h("FFE582"), h("FFBE1F"), h("C98000")),  # 1 yellow
    (h("93EC8C"), h("3CC25A"), h("1B8236")),  # 2 green
    (h("8FC8FF"), h("3A8BF3"), h("1C50B0")),  # 3 blue
    (h("D9A2FF"), h("A457E6"), h("6527A8")),  # 4 purple
]

WHITE = h("FFFFFF")
BLACK = h("000000")

RED_LIGHT = h("FF6E55")
RED = h("E8332A")
RED_DEEP = h("A8121B")
RED_DARK = h("6E0710")

GOLD_LIGHT = h("FFF2A8")
GOLD = h("FFCB3C")
GOLD_DEEP = h("E89412")
GOLD_DARK = h("A35A00")

CREAM = h("FFF9EE")
CREAM_EDGE = h("F2D7A4")
BROWN = h("5A2E12")

NAVY = h("1D2466")
NAVY_LIGHT = h("3A46A8")
SKY_TOP = h("3B3899")
SKY_MID = h("5862D6")
SKY_BOTTOM = h("86B8F7")

GREY_LIGHT = h("E3E6EC")
GREY = h("AEB3C0")
GREY_DARK = h("767C8A")

WECHAT = h("2BAE66")
WECHAT_LIGHT = h("4FD586")
WECHAT_DARK = h("1A7A45")

GREEN_LIGHT = h("86E46F")
GREEN = h("35B54A")
GREEN_DARK = h("1C7A2E")

ORANGE = h("FF9A1F")
ORANGE_DEEP = h("E06A00")

AVATAR_LIGHT = h("BFE3FF")
AVATAR_DEEP = h("5E8FD8")

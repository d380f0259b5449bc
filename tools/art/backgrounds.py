"""Full-screen backgrounds (1080 x 1920): the loading screen and the battle screen."""

import math
import random

from PIL import ImageDraw

from . import palette as P
from . import pieces
from .canvas import Canvas

W, H = 1080, 1920
# Centre of the loading screen's lit title area, where the game's name is written.
TITLE_CENTRE = (540, 640)


def _dots_mask(cv, rng, count, r_range, y_range, level_range):
    """Scattered discs of varying strength in one mask (for bokeh lights)."""
    m = cv.blank()
    d = ImageDraw.Draw(m)
    s = cv.ss
    for _ in range(count):
        r = rng.uniform(*r_range)
        x = rng.uniform(-r, W + r)
        y = rng.uniform(*y_range)
        d.ellipse([(x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s], fill=int(rng.uniform(*level_range)))
    return m


def _sparkles(cv, rng, count, y_range, colour):
    for _ in range(count):
        x = rng.uniform(30, W - 30)
        y = rng.uniform(*y_range)
        pieces.sparkle(cv, x, y, rng.uniform(5, 13), colour, rng.uniform(0.35, 0.8), glow=False)


def battle_bg():
    rng = random.Random(20240611)
    cv = Canvas(W, H, ss=2)
    cv.fill(cv.blank(255), cv.vgrad(0, H, [(0.0, P.SKY_TOP), (0.5, P.SKY_MID), (1.0, P.SKY_BOTTOM)]))
    # Broad soft light behind the board.
    cv.glow(cv.ellipse((-100, 520, 1180, 1560)), 120, P.WHITE, 0.12)
    cv.fill(cv.blur(_dots_mask(cv, rng, 34, (10, 70), (0, H), (14, 46)), 3), P.WHITE)
    cv.fill(cv.blur(_dots_mask(cv, rng, 10, (90, 170), (0, H), (10, 22)), 30), P.WHITE)
    # Gentle rolling hills near the bottom, behind the banner strip.
    for base, amp, phase, alpha in ((1600, 40, 0.4, 0.10), (1680, 34, 2.1, 0.16), (1760, 26, 4.0, 0.22)):
        pts = [(x, base + amp * math.sin(x / 1080 * 2 * math.pi * 1.3 + phase)) for x in range(0, W + 1, 20)]
        cv.fill(cv.poly(pts + [(W, H), (0, H)]), P.WHITE, alpha)
    _sparkles(cv, rng, 26, (40, 1500), P.WHITE)
    return cv.result()


def _sun_rays(cv, cx, cy, count, reach):
    """A mask of alternate wedges around (cx, cy), fading with distance."""
    wedges = cv.blank()
    d = ImageDraw.Draw(wedges)
    s = cv.ss
    step = 2 * math.pi / count
    for i in range(0, count, 2):
        a0, a1 = i * step, (i + 1) * step
        d.polygon([(cx * s, cy * s), ((cx + reach * math.cos(a0)) * s, (cy + reach * math.sin(a0)) * s),
                   ((cx + reach * math.cos(a1)) * s, (cy + reach * math.sin(a1)) * s)], fill=255)
    fade = cv.field(lambda x, y: max(0.0, 1.0 - math.hypot(x - cx, y - cy) / reach) ** 1.3, detail=8)
    return cv.intersect(wedges, fade)


def _coin_at(cv, x, y, r):
    small = Canvas(int(2 * r + 24), int(2 * r + 24), ss=cv.ss)
    pieces.coin(small, r + 12, r + 10, r)
    cv.paste(small, x - r - 12, y - r - 10)


def loading_bg():
    rng = random.Random(20240612)
    cv = Canvas(W, H, ss=2)
    title_cx, title_cy = TITLE_CENTRE
    cv.fill(cv.blank(255), cv.rgrad(title_cx, title_cy, 1500, [(0.0, P.RED_LIGHT), (0.3, P.RED), (0.7, P.RED_DEEP), (1.0, P.RED_DARK)]))
    cv.fill(_sun_rays(cv, title_cx, title_cy, 28, 1300), P.GOLD_LIGHT, 0.16)
    # The name area: a warm glow the title text is laid on.
    cv.glow(cv.ellipse((120, 470, 960, 810)), 70, P.GOLD, 0.45)
    cv.glow(cv.ellipse((240, 540, 840, 740)), 40, P.GOLD_LIGHT, 0.35)
    cv.fill(cv.blur(_dots_mask(cv, rng, 26, (8, 40), (0, H), (18, 50)), 3), P.GOLD_LIGHT)
    # Auspicious clouds along the bottom: a pale back row and a gold front row.
    for row, y in enumerate((1700, 1790)):
        puffs = [cv.circle(x + row * 60, y + 25 * math.sin(x * 0.013 + row), 70 + 20 * math.sin(x * 0.031))
                 for x in range(-40, W + 120, 110)]
        cloud = cv.union(*puffs, cv.rrect((0, y, W, H), 0))
        if row == 0:
            cv.fill(cloud, P.RED_LIGHT, 0.55)
            continue
        cv.shadow(cloud, 0, -6, 10, colour=P.RED_DARK, opacity=0.35)
        cv.fill(cloud, cv.vgrad(y - 90, H, [(0.0, P.GOLD_LIGHT), (0.6, P.GOLD), (1.0, P.GOLD_DEEP)]))
        cv.fill(cv.minus(cloud, cv.shift(cloud, 0, 5)), P.WHITE, 0.55)
    for x, y, r in ((150, 1120, 46), (930, 1010, 38), (820, 1290, 56), (250, 1390, 32),
                    (560, 1180, 24), (980, 1480, 28), (90, 1560, 36)):
        _coin_at(cv, x, y, r)
    _sparkles(cv, rng, 30, (60, 1650), P.GOLD_LIGHT)
    return cv.result()

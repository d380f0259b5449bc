"""Plain geometry for the sprite scripts: point lists of stars, polygons and rounded outlines."""

import math


def regular_polygon(cx, cy, radius, sides, rotation_deg=-90.0):
    """Corners of a regular polygon; the first corner points along rotation_deg (-90 = up)."""
    points = []
    for i in range(sides):
        a = math.radians(rotation_deg + 360.0 * i / sides)
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return points


def star(cx, cy, outer, inner, tips=5, rotation_deg=-90.0):
    """Alternating outer and inner corners of a star with the first tip along rotation_deg."""
    points = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation_deg + 180.0 * i / tips)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def _unit(dx, dy):
    length = math.hypot(dx, dy)
    return (dx / length, dy / length) if length > 0 else (0.0, 0.0)


def rounded_polygon(points, radius, steps=10):
    """Outline of a polygon whose corners are replaced by arcs.

    radius is one number for every corner or a list with one per corner; it is shrunk at a
    corner whose neighbouring edges are too short to hold it.
    """
    n = len(points)
    radii = list(radius) if isinstance(radius, (list, tuple)) else [radius] * n
    out = []
    for i in range(n):
        p = points[i]
        a = points[i - 1]
        b = points[(i + 1) % n]
        ua = _unit(a[0] - p[0], a[1] - p[1])
        ub = _unit(b[0] - p[0], b[1] - p[1])
        cos_t = max(-1.0, min(1.0, ua[0] * ub[0] + ua[1] * ub[1]))
        theta = math.acos(cos_t)
        if radii[i] <= 0 or theta < 1e-6 or abs(theta - math.pi) < 1e-6:
            out.append(p)
            continue
        half = theta / 2.0
        max_d = 0.5 * min(math.hypot(a[0] - p[0], a[1] - p[1]), math.hypot(b[0] - p[0], b[1] - p[1]))
        d = min(radii[i] / math.tan(half), max_d)
        r = d * math.tan(half)
        ta = (p[0] + ua[0] * d, p[1] + ua[1] * d)
        tb = (p[0] + ub[0] * d, p[1] + ub[1] * d)
        bis = _unit(ua[0] + ub[0], ua[1] + ub[1])
        dist_c = r / math.sin(half)
        c = (p[0] + bis[0] * dist_c, p[1] + bis[1] * dist_c)
        a0 = math.atan2(ta[1] - c[1], ta[0] - c[0])
        a1 = math.atan2(tb[1] - c[1], tb[0] - c[0])
        sweep = a1 - a0
        while sweep > math.pi:
            sweep -= 2 * math.pi
        while sweep < -math.pi:
            sweep += 2 * math.pi
        for s in range(steps + 1):
            ang = a0 + sweep * s / steps
            out.append((c[0] + r * math.cos(ang), c[1] + r * math.sin(ang)))
    return out


def scale_points(points, cx, cy, factor):
    """Points scaled about (cx, cy)."""
    return [(cx + (x - cx) * factor, cy + (y - cy) * factor) for x, y in points]


def rotate(points, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]

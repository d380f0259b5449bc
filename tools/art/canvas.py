"""Supersampled RGBA canvas: shape masks, gradient paints, shadows and glows, box-filtered down.

Every coordinate given to a Canvas is in output pixels; the canvas multiplies by its
supersampling factor, so shapes drawn at 4x come out anti-aliased after the final
box-filtered reduction.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter


def _lerp(a, b, t):
    return a + (b - a) * t


def _rgba(colour):
    return tuple(colour) if len(colour) == 4 else tuple(colour) + (255,)


def stop_lut(stops, channel):
    """256-entry lookup table for one channel of a colour ramp given as [(t, colour), ...]."""
    stops = sorted(((t, _rgba(c)) for t, c in stops), key=lambda s: s[0])
    lut = []
    for i in range(256):
        t = i / 255.0
        if t <= stops[0][0]:
            lut.append(stops[0][1][channel])
            continue
        if t >= stops[-1][0]:
            lut.append(stops[-1][1][channel])
            continue
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
                lut.append(int(round(_lerp(c0[channel], c1[channel], u))))
                break
    return lut


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    a, b = _rgba(a), _rgba(b)
    return tuple(int(round(_lerp(x, y, t))) for x, y in zip(a, b))


def shade(colour, amount):
    """Lighter (amount > 0, toward white) or darker (amount < 0, toward black) colour."""
    target = (255, 255, 255, _rgba(colour)[3]) if amount > 0 else (0, 0, 0, _rgba(colour)[3])
    return mix(colour, target, abs(amount))


def hex_colour(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


class Canvas:
    """An RGBA drawing surface of w x h output pixels, held at ss times that size."""

    def __init__(self, w, h, ss=4):
        self.w = w
        self.h = h
        self.ss = ss
        self.size = (w * ss, h * ss)
        self.img = Image.new("RGBA", self.size, (0, 0, 0, 0))

    # ---- masks -------------------------------------------------------------------------

    def _s(self, v):
        return v * self.ss

    def _box(self, box):
        x0, y0, x1, y1 = box
        return [self._s(x0), self._s(y0), self._s(x1) - 1, self._s(y1) - 1]

    def blank(self, value=0):
        return Image.new("L", self.size, value)

    def rrect(self, box, radius):
        m = self.blank()
        r = max(0, min(radius, (box[2] - box[0]) / 2, (box[3] - box[1]) / 2))
        ImageDraw.Draw(m).rounded_rectangle(self._box(box), radius=self._s(r), fill=255)
        return m

    def ellipse(self, box):
        m = self.blank()
        ImageDraw.Draw(m).ellipse(self._box(box), fill=255)
        return m

    def circle(self, cx, cy, r):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r))

    def poly(self, points):
        m = self.blank()
        ImageDraw.Draw(m).polygon([(self._s(x), self._s(y)) for x, y in points], fill=255)
        return m

    def line(self, points, width, round_caps=True):
        """A stroked polyline; round caps and joins are discs at every point."""
        m = self.blank()
        d = ImageDraw.Draw(m)
        pts = [(self._s(x), self._s(y)) for x, y in points]
        d.line(pts, fill=255, width=int(round(self._s(width))))
        if round_caps:
            r = self._s(width) / 2.0
            for x, y in pts:
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    @staticmethod
    def union(*masks):
        out = masks[0]
        for m in masks[1:]:
            out = ImageChops.lighter(out, m)
        return out

    @staticmethod
    def intersect(a, b):
        return ImageChops.multiply(a, b)

    @staticmethod
    def minus(a, b):
        return ImageChops.subtract(a, b)

    def blur(self, mask, radius):
        return mask.filter(ImageFilter.GaussianBlur(self._s(radius)))

    def shift(self, mask, dx, dy):
        out = self.blank()
        out.paste(mask, (int(round(self._s(dx))), int(round(self._s(dy)))))
        return out

    @staticmethod
    def scaled(mask, factor):
        """Mask with its values multiplied by factor (0..1)."""
        return mask.point(lambda v: int(round(v * factor)))

    def grow(self, mask, amount):
        """Mask widened (amount > 0) or narrowed (amount < 0) by about amount output pixels."""
        soft = self.blur(mask, abs(amount) * 0.6)
        cut = 40 if amount > 0 else 215
        return self.blur(soft.point(lambda v: 255 if v > cut else 0), 0.25)

    # ---- paints ------------------------------------------------------------------------

    def field(self, func, detail=8):
        """An 'L' image of func(x, y) in [0, 1] (output-pixel coordinates), sampled coarsely
        every `detail` supersampled pixels and smoothed up to full size."""
        fw = max(2, self.size[0] // detail)
        fh = max(2, self.size[1] // detail)
        sx = self.w / fw
        sy = self.h / fh
        data = []
        for j in range(fh):
            y = (j + 0.5) * sy
            for i in range(fw):
                v = func((i + 0.5) * sx, y)
                data.append(int(round(255 * min(1.0, max(0.0, v)))))
        small = Image.new("L", (fw, fh))
        small.putdata(data)
        return small.resize(self.size, Image.BILINEAR)

    def ramp(self, t_image, stops):
        """RGBA paint from a t field and a colour ramp."""
        bands = [t_image.point(stop_lut(stops, c)) for c in range(4)]
        return Image.merge("RGBA", bands)

    def vgrad(self, y0, y1, stops):
        """Vertical colour ramp: t = 0 at y0, 1 at y1."""
        col = Image.new("L", (1, self.size[1]))
        span = max(1e-6, y1 - y0)
        col.putdata([int(round(255 * min(1.0, max(0.0, ((j + 0.5) / self.ss - y0) / span)))) for j in range(self.size[1])])
        return self.ramp(col.resize(self.size, Image.NEAREST), stops)

    def hgrad(self, x0, x1, stops):
        """Horizontal colour ramp: t = 0 at x0, 1 at x1."""
        row = Image.new("L", (self.size[0], 1))
        span = max(1e-6, x1 - x0)
        row.putdata([int(round(255 * min(1.0, max(0.0, ((i + 0.5) / self.ss - x0) / span)))) for i in range(self.size[0])])
        return self.ramp(row.resize(self.size, Image.NEAREST), stops)

    def rgrad(self, cx, cy, radius, stops, squash=1.0):
        """Radial colour ramp: t = 0 at the centre, 1 at radius (vertical radius x squash)."""
        def t(x, y):
            return math.hypot(x - cx, (y - cy) / squash) / radius

        return self.ramp(self.field(t, detail=4), stops)

    # ---- compositing -------------------------------------------------------------------

    def fill(self, mask, paint, opacity=1.0):
        """Paint through mask (a colour tuple or a full-size RGBA paint) onto the canvas."""
        if isinstance(paint, Image.Image):
            layer = paint.copy()
            alpha = ImageChops.multiply(layer.getchannel("A"), mask)
        else:
            colour = _rgba(paint)
            layer = Image.new("RGBA", self.size, colour)
            alpha = mask if colour[3] == 255 else self.scaled(mask, colour[3] / 255.0)
        if opacity < 1.0:
            alpha = self.scaled(alpha, opacity)
        layer.putalpha(alpha)
        self.img = Image.alpha_composite(self.img, layer)

    def shadow(self, mask, dx, dy, blur, colour=(0, 0, 0, 255), opacity=0.35):
        """Soft drop shadow of mask, drawn under everything painted after it."""
        self.fill(self.blur(self.shift(mask, dx, dy), blur), colour, opacity)

    def glow(self, mask, blur, colour, opacity=1.0):
        self.fill(self.blur(mask, blur), colour, opacity)

    def paste(self, other, x, y):
        """Composite another canvas (same supersampling) at output position (x, y)."""
        layer = Image.new("RGBA", self.size, (0, 0, 0, 0))
        layer.paste(other.img, (int(round(self._s(x))), int(round(self._s(y)))))
        self.img = Image.alpha_composite(self.img, layer)

    def result(self):
        """The finished w x h image."""
        if self.ss == 1:
            return self.img.copy()
        return self.img.resize((self.w, self.h), Image.BOX)

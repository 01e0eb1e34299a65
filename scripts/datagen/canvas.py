"""An RGBA drawing surface with anti-aliased shapes.

Shapes are signed distance functions (negative inside, in pixels); a pixel
is covered by clamp(0.5 - distance) at its centre, which gives smooth edges
with one evaluation per pixel. Colours are (r, g, b) tuples of 0..255, or a
function of (x, y) giving one; opacity is 0..1. Drawing is source-over."""

import math


def clamp(value, low=0.0, high=1.0):
    return low if value < low else high if value > high else value


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def hash01(*values):
    """A repeatable pseudo-random fraction 0..1 of some integers."""
    h = 2166136261
    for v in values:
        h ^= (int(v) & 0xFFFFFFFF)
        h = (h * 16777619) & 0xFFFFFFFF
        h ^= h >> 13
        h = (h * 1274126177) & 0xFFFFFFFF
    return (h & 0xFFFFFF) / float(0xFFFFFF)


# Signed distance functions ------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    """Approximate distance to an ellipse, good enough for edges."""
    def d(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(dx, dy)
        if k == 0:
            return -min(rx, ry)
        grad = math.hypot(dx / rx, dy / ry)
        return (k - 1.0) * k / grad if grad else -min(rx, ry)
    return d


def fuzzy_circle(cx, cy, r, tufts, depth, phase=0.0, seed=0):
    """A furry ball: the radius waves in tufts around the rim."""
    def d(x, y):
        dx, dy = x - cx, y - cy
        a = math.atan2(dy, dx)
        wobble = math.sin(a * tufts + phase)
        wobble = wobble * 0.6 + 0.4 * math.sin(a * (tufts * 2 + 1) + phase * 2 + seed)
        return math.hypot(dx, dy) - (r + depth * wobble)
    return d


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def capsule(ax, ay, bx, by, r):
    """A line segment with round ends, r thick on each side."""
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy

    def d(x, y):
        t = 0.0 if length2 == 0 else clamp(((x - ax) * vx + (y - ay) * vy) / length2)
        return math.hypot(x - ax - vx * t, y - ay - vy * t) - r
    return d


def polygon(points):
    """Any simple polygon, points in order."""
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            length2 = vx * vx + vy * vy
            t = 0.0 if length2 == 0 else clamp(((x - ax) * vx + (y - ay) * vy) / length2)
            best = min(best, math.hypot(x - ax - vx * t, y - ay - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def ring(shape, thickness):
    """The outline of a shape, thickness pixels wide, centred on its edge."""
    half = thickness / 2.0
    return lambda x, y: abs(shape(x, y)) - half


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


class Canvas:
    def __init__(self, width, height, colour=None, opacity=0.0):
        self.width = width
        self.height = height
        if colour is None or opacity <= 0:
            self.px = bytearray(width * height * 4)
        else:
            self.px = bytearray(bytes(colour) + bytes([int(round(opacity * 255))])) * (width * height)

    # Pixels ----------------------------------------------------------------

    def blend(self, x, y, colour, opacity):
        if opacity <= 0 or x < 0 or y < 0 or x >= self.width or y >= self.height:
            return
        i = (y * self.width + x) * 4
        px = self.px
        if opacity >= 1:
            px[i], px[i + 1], px[i + 2], px[i + 3] = colour[0], colour[1], colour[2], 255
            return
        da = px[i + 3] / 255.0
        oa = opacity + da * (1 - opacity)
        if oa <= 0:
            return
        for c in range(3):
            px[i + c] = int(round((colour[c] * opacity + px[i + c] * da * (1 - opacity)) / oa))
        px[i + 3] = int(round(oa * 255))

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.px[i:i + 4])

    # Whole areas -------------------------------------------------------------

    def fill_rows(self, top, bottom, colour_of_row):
        """Opaque rows top..bottom-1, each of one colour (fast)."""
        for y in range(max(0, top), min(self.height, bottom)):
            c = colour_of_row(y)
            start = y * self.width * 4
            self.px[start:start + self.width * 4] = (bytes(c) + b"\xff") * self.width

    def fill_rect(self, x0, y0, x1, y1, colour, opacity=1.0):
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(x1)), min(self.height, int(y1))
        if opacity >= 1 and not callable(colour):
            row = (bytes(colour) + b"\xff") * max(0, x1 - x0)
            for y in range(y0, y1):
                start = (y * self.width + x0) * 4
                self.px[start:start + len(row)] = row
            return
        for y in range(y0, y1):
            for x in range(x0, x1):
                c = colour(x, y) if callable(colour) else colour
                self.blend(x, y, c, opacity)

    # Shapes ------------------------------------------------------------------

    def shape(self, sdf, bounds, colour, opacity=1.0, soft=1.0):
        """Fills a shape inside bounds (x0, y0, x1, y1); soft widens the edge."""
        x0, y0, x1, y1 = bounds
        x0, y0 = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        is_function = callable(colour)
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cover = clamp(0.5 - sdf(x + 0.5, cy) / soft)
                if cover > 0:
                    self.blend(x, y, colour(x + 0.5, cy) if is_function else colour, cover * opacity)

    def outlined(self, sdf, bounds, colour, outline, width, opacity=1.0):
        """A shape with an outline of the given width around it."""
        self.shape(grow(sdf, width), (bounds[0] - width, bounds[1] - width,
                                      bounds[2] + width, bounds[3] + width), outline, opacity)
        self.shape(sdf, bounds, colour, opacity)

    def paste(self, other, left, top, opacity=1.0):
        """Draws another canvas over this one (source-over)."""
        for y in range(other.height):
            for x in range(other.width):
                i = (y * other.width + x) * 4
                a = other.px[i + 3]
                if a:
                    self.blend(left + x, top + y, tuple(other.px[i:i + 3]), a / 255.0 * opacity)

    def crop(self, left, top, width, height):
        out = Canvas(width, height)
        for y in range(height):
            sy = top + y
            if 0 <= sy < self.height:
                for x in range(width):
                    sx = left + x
                    if 0 <= sx < self.width:
                        i = (sy * self.width + sx) * 4
                        j = (y * width + x) * 4
                        out.px[j:j + 4] = self.px[i:i + 4]
        return out

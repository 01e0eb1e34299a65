"""The two characters, drawn at any size: Murr, the round furry creature the
player steers, and the kittens in their three coats (fluffy, patchy, bald)
and three moods (calm, spinning, spinning hard)."""

import math

from .canvas import capsule, circle, ellipse, fuzzy_circle, grow, mix, polygon, union

INK = (40, 22, 40)


def _shaded(base, light, dark, cx, cy, r):
    """A ball colour lit from the upper left."""
    def colour(x, y):
        t = math.hypot(x - (cx - r * 0.35), y - (cy - r * 0.4)) / (r * 1.6)
        t = min(1.0, t)
        return mix(light, base, t * 1.6) if t < 0.6 else mix(base, dark, (t - 0.6) / 0.4)
    return colour


def _bounds(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r)


def draw_murr(canvas, cx, cy, s):
    """Murr, about 60 * s pixels across, centred at (cx, cy)."""
    r = 26.5 * s
    fur = fuzzy_circle(cx, cy, r, 15, 2.2 * s, phase=0.3)
    canvas.shape(grow(fur, 1.4 * s), _bounds(cx, cy, r + 5 * s), INK)
    canvas.shape(fur, _bounds(cx, cy, r + 4 * s),
                 _shaded((110, 96, 210), (190, 180, 255), (60, 44, 140), cx, cy, r))
    # tufts of lighter fur on the crown
    for k in range(5):
        a = -math.pi / 2 + (k - 2) * 0.32
        x0, y0 = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        x1, y1 = cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95
        canvas.shape(capsule(x0, y0, x1, y1, 1.1 * s), (min(x0, x1) - 3 * s, min(y0, y1) - 3 * s,
                     max(x0, x1) + 3 * s, max(y0, y1) + 3 * s), (200, 190, 255), 0.7)
    # eyes
    for side in (-1, 1):
        ex, ey = cx + side * 9 * s, cy - 3 * s
        canvas.shape(grow(ellipse(ex, ey, 6.5 * s, 8 * s), 1.0 * s),
                     _bounds(ex, ey, 10 * s), INK)
        canvas.shape(ellipse(ex, ey, 6.5 * s, 8 * s), _bounds(ex, ey, 9 * s), (255, 255, 250))
        canvas.shape(circle(ex + side * 1.2 * s, ey + 1.5 * s, 3.6 * s),
                     _bounds(ex, ey, 6 * s), (30, 20, 50))
        canvas.shape(circle(ex + side * 0.2 * s - 1.2 * s, ey - 0.6 * s, 1.3 * s),
                     _bounds(ex, ey, 5 * s), (255, 255, 255))
    # cheeks and a wide smile
    for side in (-1, 1):
        canvas.shape(ellipse(cx + side * 15 * s, cy + 7 * s, 3.5 * s, 2.2 * s),
                     _bounds(cx + side * 15 * s, cy + 7 * s, 5 * s), (250, 140, 190), 0.6)
    smile = [(cx - 7 * s + 14 * s * i / 8.0,
              cy + 8 * s + math.sin(math.pi * i / 8.0) * 3.5 * s) for i in range(9)]
    canvas.shape(union(*[capsule(a[0], a[1], b[0], b[1], 0.9 * s) for a, b in zip(smile, smile[1:])]),
                 (cx - 9 * s, cy + 5 * s, cx + 9 * s, cy + 14 * s), INK)


KITTEN_COATS = {
    1: dict(fur=(246, 158, 62), light=(255, 214, 140), dark=(190, 96, 30), tufts=1.6),
    2: dict(fur=(236, 160, 90), light=(255, 210, 160), dark=(180, 100, 50), tufts=0.9),
    3: dict(fur=(246, 176, 178), light=(255, 222, 222), dark=(206, 120, 130), tufts=0.0),
}


def _arc(cx, cy, r, start, end, width, steps=8):
    points = [(cx + math.cos(start + (end - start) * i / steps) * r,
               cy + math.sin(start + (end - start) * i / steps) * r) for i in range(steps + 1)]
    return union(*[capsule(a[0], a[1], b[0], b[1], width) for a, b in zip(points, points[1:])])


def draw_kitten(canvas, cx, cy, s, level=1, mood=0):
    """A kitten curled into a ball, about 30 * s pixels across, centred at
    (cx, cy). level 1 fluffy, 2 patchy, 3 bald; mood 0 calm, 1 spinning,
    2 spinning hard."""
    coat = KITTEN_COATS[level]
    r = 10.5 * s
    by = cy + 1.0 * s
    body = (fuzzy_circle(cx, by, r, 11, coat["tufts"] * s, phase=1.0)
            if coat["tufts"] else circle(cx, by, r))
    ears = [polygon([(cx - 9.5 * s, by - 4 * s), (cx - 8 * s, by - 14 * s), (cx - 2.5 * s, by - 9.5 * s)]),
            polygon([(cx + 2.5 * s, by - 9.5 * s), (cx + 8 * s, by - 14 * s), (cx + 9.5 * s, by - 4 * s)])]
    tail = union(capsule(cx + 8 * s, by + 6 * s, cx + 12.5 * s, by + 1 * s, 1.9 * s),
                 capsule(cx + 12.5 * s, by + 1 * s, cx + 13 * s, by - 5 * s, 1.8 * s))
    whole = union(body, tail, *ears)
    area = (cx - 15 * s, cy - 15 * s, cx + 15 * s, cy + 15 * s)
    canvas.shape(grow(whole, 1.1 * s), area, INK)
    canvas.shape(whole, area, _shaded(coat["fur"], coat["light"], coat["dark"], cx, by, r))
    for side in (-1, 1):   # pink inner ears
        canvas.shape(polygon([(cx + side * 8.2 * s, by - 6 * s), (cx + side * 7.8 * s, by - 11.5 * s),
                              (cx + side * 4.5 * s, by - 8.8 * s)]), area, (250, 150, 170), 0.9)
    if level == 1:         # tabby stripes on the crown
        for k in (-1, 0, 1):
            canvas.shape(capsule(cx + k * 3 * s, by - 9 * s, cx + k * 2.4 * s, by - 6 * s, 0.8 * s),
                         area, coat["dark"], 0.8)
    if level == 2:         # bald patches
        for px, py, rx, ry in ((-5, 5, 3.6, 2.8), (5.5, -1, 3.0, 2.4), (1, 8, 2.6, 1.9)):
            canvas.shape(ellipse(cx + px * s, by + py * s, rx * s, ry * s), area, (252, 196, 196))
    if level == 3:         # the last three hairs
        for k in (-1, 0, 1):
            canvas.shape(_arc(cx + k * 2 * s + 1.5 * s, by - 13 * s, 3 * s, 2.3, 3.4, 0.35 * s, 4),
                         area, INK)
    # face
    for side in (-1, 1):
        ex, ey = cx + side * 4 * s, by - 2 * s
        if mood == 0:
            canvas.shape(ellipse(ex, ey, 1.6 * s, 2.1 * s), area, INK)
            canvas.shape(circle(ex - 0.5 * s, ey - 0.8 * s, 0.6 * s), area, (255, 255, 255))
        elif mood == 1:
            canvas.shape(_arc(ex, ey, 1.9 * s, 0, 5.2, 0.42 * s, 10), area, INK)
            canvas.shape(circle(ex, ey, 0.55 * s), area, INK)
        else:
            d = 1.7 * s
            canvas.shape(union(capsule(ex - d, ey - d, ex + d, ey + d, 0.5 * s),
                               capsule(ex - d, ey + d, ex + d, ey - d, 0.5 * s)), area, INK)
    canvas.shape(polygon([(cx - 1.3 * s, by + 1.2 * s), (cx + 1.3 * s, by + 1.2 * s), (cx, by + 2.6 * s)]),
                 area, (230, 90, 120))
    if mood == 2:   # a wail
        canvas.shape(ellipse(cx, by + 5 * s, 1.8 * s, 1.5 * s), area, (120, 30, 50))
    else:
        canvas.shape(union(_arc(cx - 1.2 * s, by + 2.8 * s, 1.2 * s, 0.2, 2.9, 0.32 * s, 5),
                           _arc(cx + 1.2 * s, by + 2.8 * s, 1.2 * s, 0.2, 2.9, 0.32 * s, 5)), area, INK)
    for side in (-1, 1):   # whiskers
        for k in (-1, 1):
            canvas.shape(capsule(cx + side * 3.5 * s, by + 2.5 * s, cx + side * 10 * s,
                                 by + (2.5 + k * 1.6) * s, 0.28 * s), area, (255, 250, 240), 0.9)
    if mood:        # motion arcs
        count = 1 if mood == 1 else 2
        for k in range(count):
            rr = r + (2.2 + 1.6 * k) * s
            for base in (0.5, math.pi + 0.5):
                canvas.shape(_arc(cx, by, rr, base, base + 1.1, 0.45 * s, 6), area, (255, 255, 255), 0.85)

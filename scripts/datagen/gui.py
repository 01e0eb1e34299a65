"""Pictures of the developer tools and the graphics test: the console
window's parts (title bar, buttons, background, text cursor) and the ball
the graphics test can bounce about."""

import math

from .canvas import Canvas, capsule, circle, mix, polygon, union


def quantised(c, step=16):
    """Every channel rounded to a multiple of step, so GIFs stay within 256
    colours."""
    for i in range(len(c.px)):
        if i % 4 != 3:
            c.px[i] = min(255 - 15, (c.px[i] // step) * step) if c.px[i] < 255 else 240
    return c


def title_bar():
    c = Canvas(64, 20)
    c.fill_rows(0, 20, lambda y: mix((90, 120, 200), (30, 50, 120), y / 19.0))
    c.fill_rect(0, 0, 64, 1, (170, 190, 240))
    c.fill_rect(0, 19, 64, 20, (16, 24, 60))
    return quantised(c)


def _button(icon):
    c = Canvas(20, 20)
    c.fill_rows(0, 20, lambda y: mix((210, 214, 226), (120, 126, 150), y / 19.0))
    c.fill_rect(0, 0, 20, 1, (240, 240, 250))
    c.fill_rect(0, 19, 20, 20, (50, 50, 70))
    c.fill_rect(19, 0, 20, 20, (50, 50, 70))
    icon(c)
    return quantised(c)


def close_button():
    return _button(lambda c: c.shape(union(capsule(6, 6, 14, 14, 1.5), capsule(6, 14, 14, 6, 1.5)),
                                     (3, 3, 17, 17), (160, 30, 40)))


def maximize_button():
    def icon(c):
        c.fill_rect(5, 5, 15, 15, (30, 40, 80))
        c.fill_rect(6, 8, 14, 14, (226, 230, 240))
    return _button(icon)


def text_cursor():
    c = Canvas(2, 18)
    c.fill_rect(0, 0, 2, 18, (240, 240, 160))
    return c


def console_background():
    """The console window's face, 400 x 200, a little see-through."""
    c = Canvas(400, 200)
    c.fill_rect(0, 0, 400, 200, lambda x, y: mix((24, 30, 60), (10, 12, 30), y / 199.0), 0.86)
    return c


def football():
    """A 28 x 28 football."""
    c = Canvas(28, 28)
    c.shape(circle(14, 14, 13), (0, 0, 28, 28), (30, 30, 36))
    c.shape(circle(14, 14, 12), (0, 0, 28, 28),
            lambda x, y: mix((255, 255, 255), (170, 170, 184), min(1.0, math.hypot(x - 10, y - 9) / 18.0)))
    patch = [(14 + math.cos(a) * 4.5, 14 + math.sin(a) * 4.5)
             for a in [-math.pi / 2 + k * 2 * math.pi / 5 for k in range(5)]]
    c.shape(polygon(patch), (0, 0, 28, 28), (36, 36, 44))
    for k in range(5):
        a = -math.pi / 2 + (k + 0.5) * 2 * math.pi / 5
        cx, cy = 14 + math.cos(a) * 11.5, 14 + math.sin(a) * 11.5
        outer = [(cx + math.cos(b) * 3.5, cy + math.sin(b) * 3.5)
                 for b in [a + math.pi + j * 2 * math.pi / 5 for j in range(5)]]
        piece, ball = polygon(outer), circle(14, 14, 12)
        c.shape(lambda x, y: max(piece(x, y), ball(x, y)), (0, 0, 28, 28), (36, 36, 44))
    return c

"""Short-lived pictures: animation sheets of flying fur, hit stars, the
hellfire's burst and the oven's flames; the bonus signs and the display
labels of the head-up display."""

import math

from . import characters
from .canvas import Canvas, box, capsule, circle, grow, hash01, mix, polygon
from .lettering import draw_centred, draw_text, text_width
from .scenery import flames

INK = characters.INK
CREAM = (255, 244, 214)


def sheet(frame_w, frame_h, count, draw):
    """count frames side by side; draw(canvas, left, frame index)."""
    c = Canvas(frame_w * count, frame_h)
    for k in range(count):
        frame = Canvas(frame_w, frame_h)
        draw(frame, k)
        c.paste(frame, k * frame_w, 0)
    return c


def _star(cx, cy, outer, inner, points=8, turn=0.0):
    corners = []
    for i in range(points * 2):
        a = turn + math.pi * i / points
        r = outer if i % 2 == 0 else inner
        corners.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return polygon(corners)


def lose_hair(frame, k):
    """Tufts of orange fur flying out and fading; the last frame is empty."""
    steps = 5
    if k == steps - 1:
        return
    t = (k + 1) / float(steps)
    for i in range(7):
        a = 2 * math.pi * (i + 0.3 * hash01(1, i)) / 7
        d = 6 + 16 * t * (0.7 + 0.3 * hash01(2, i))
        x, y = 24 + math.cos(a) * d, 24 + math.sin(a) * d + 6 * t * t
        bend = a + 1.2
        shape = capsule(x, y, x + math.cos(bend) * 5, y + math.sin(bend) * 5, 1.9)
        frame.shape(grow(shape, 0.8), (x - 8, y - 8, x + 8, y + 8), INK, 1.0 - t * 0.6)
        frame.shape(shape, (x - 8, y - 8, x + 8, y + 8), (250, 170, 80), 1.0 - t * 0.6)


def hit_star(size, frames, colours):
    def draw(frame, k):
        if k == frames - 1:
            return
        t = (k + 1) / float(frames - 1)
        c = size / 2.0
        outer = c * (0.45 + 0.5 * t)
        for scale, colour in zip((1.0, 0.62), colours):
            frame.shape(_star(c, c, outer * scale, outer * scale * 0.45, 8, t * 0.4),
                        (0, 0, size, size), colour, 1.0 - 0.5 * t)
    return draw


def hellfire(frame, k):
    """A column of flame leaping up from the pit and sinking back."""
    frames = 8
    if k == frames - 1:
        return
    t = k / float(frames - 2)
    height = 118 * math.sin(math.pi * (0.15 + 0.85 * t))
    flames(frame, 14, 86, 121, max(8.0, height), 40 + k, phase=k * 1.3)
    for i in range(5):
        x = 20 + 56 * hash01(k, i)
        y = 120 - height * (0.4 + 0.7 * hash01(k + 9, i))
        frame.shape(circle(x, y, 1.8), (x - 3, y - 3, x + 3, y + 3), (255, 230, 140), 0.9)


def oven_burning(frame, k):
    flames(frame, 2, 64, 100, 66 + 14 * math.sin(k * 1.7), 60 + k, phase=k * 1.9)


def bonus_sign(text, colours):
    """A banner for one bonus: a rounded plate with the text."""
    w = max(300, text_width(text, 3) + 56)
    h = 64
    c = Canvas(w, h)
    plate = box(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 14)
    c.shape(grow(plate, 3), (0, 0, w, h), INK)
    c.shape(plate, (0, 0, w, h), lambda x, y: mix(colours[0], colours[1], y / float(h)))
    c.fill_rect(14, 9, w - 14, 11, (255, 255, 255), 0.35)
    draw_centred(c, text, w / 2, 7, 3, (255, 255, 255), CREAM, outline=INK, outline_width=2)
    return c


BONUS_SIGNS = [
    ("b_grilled_kitten", "GRILLED KITTEN!", ((250, 120, 40), (170, 40, 20))),
    ("b_long_shot", "LONG SHOT!", ((80, 170, 250), (30, 70, 170))),
    ("b_wall_bounce", "WALL BOUNCE!", ((120, 210, 110), (30, 120, 60))),
    ("b_bashing", "BASHING!", ((240, 90, 90), (140, 20, 40))),
    ("b_one_touch", "ONE TOUCH!", ((250, 210, 80), (190, 120, 20))),
    ("b_expert_spinner", "EXPERT SPINNER!", ((190, 140, 250), (90, 50, 170))),
    ("b_master_spinner", "MASTER SPINNER!", ((240, 120, 220), (130, 30, 130))),
    ("b_guru_spinner", "GURU SPINNER!", ((255, 240, 150), (200, 140, 20))),
]


def _label_plate(w, h):
    c = Canvas(w, h)
    plate = box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 10)
    c.shape(plate, (0, 0, w, h), (30, 16, 36), 0.72)
    return c


def score_sign():
    """Labels left of the two score boards (in play at y 530, score at 560);
    placed at (96, 524)."""
    c = _label_plate(170, 72)
    draw_text(c, "IN PLAY", 168 - text_width("IN PLAY", 2) - 4, 4, 2, (255, 200, 130), None, INK, 1)
    draw_text(c, "SCORE", 168 - text_width("SCORE", 2) - 4, 34, 2, (255, 240, 160), None, INK, 1)
    return c


def kittens_left():
    """The label of the kittens-left board (at 562, 558); placed at
    (408, 548) with its right end at the board."""
    c = _label_plate(204, 44)
    characters.draw_kitten(c, 22, 22, 1.1, 1, 0)
    draw_text(c, "KITTENS", 150 - text_width("KITTENS", 2) + 4, 8, 2, (255, 240, 160), None, INK, 1)
    return c


def kitten_signs():
    """A wooden sign by the oven: this way to the oven."""
    w, h = 150, 70
    c = Canvas(w, h)
    c.shape(capsule(104, 40, 104, 70, 4), (96, 34, 112, 70), (110, 70, 40))
    arrow = polygon([(4, 26), (28, 4), (28, 12), (144, 12), (144, 42), (28, 42), (28, 50)])
    c.shape(grow(arrow, 2.5), (0, 0, w, 56), INK)
    c.shape(arrow, (0, 0, w, 56), lambda x, y: mix((214, 160, 96), (170, 110, 60), y / 56.0))
    draw_text(c, "OVEN", 44, 11, 2, (90, 40, 20))
    return c

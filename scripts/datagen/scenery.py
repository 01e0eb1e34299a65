"""The play-field's pictures: the room behind it, its brick walls, the oven
door, the hellfire in the pit, and the title, help and game-over screens.

Screen layout (800 x 600; world unit = 6 pixels, world origin at 400, 300):
the lower left ledge spans x -8..88 from y 270 down, the right wall
x 718..802 over the whole height, the oven door x -32..52, y 0..300 (raised
by 120 when it opens), and the open pit between ledge and wall leads down
into the hellfire below y 600."""

import math

from . import characters
from .canvas import (Canvas, box, capsule, circle, ellipse, grow, hash01, mix,
                     polygon, union)
from .lettering import draw_centred, draw_text, text_width

INK = characters.INK
CREAM = (255, 244, 214)


def bricks(width, height, seed, base=(150, 84, 70), mortar=(92, 60, 62)):
    """An opaque brick wall, rows 20 high, bricks 42 long, each a little
    different in shade, with a light top edge."""
    c = Canvas(width, height)
    c.fill_rect(0, 0, width, height, mortar)
    for row in range((height + 19) // 20):
        top = row * 20
        offset = -21 if row % 2 else 0
        for k in range(-1, width // 42 + 2):
            left = offset + k * 42
            shade = 0.82 + 0.3 * hash01(seed, row, k)
            colour = tuple(min(255, int(v * shade)) for v in base)
            c.fill_rect(left + 2, top + 2, left + 40, top + 18, colour)
            c.fill_rect(left + 2, top + 2, left + 40, top + 4, mix(colour, (255, 230, 200), 0.35))
            c.fill_rect(left + 2, top + 16, left + 40, top + 18, mix(colour, (40, 20, 20), 0.3))
    return c


def blank(width, height):
    return Canvas(width, height)


def oven_door():
    """The oven's front door, 64 x 300 from the top-left corner of the
    screen (its right edge at x 53, where the door's body ends); it slides up
    100 pixels while open."""
    w, h = 64, 300
    c = Canvas(w, h)
    metal = lambda x, y: mix((92, 98, 112), (150, 158, 172), 0.5 + 0.5 * math.sin(x * 0.09))
    c.shape(box(26, h / 2, 27, h / 2 - 1, 6), (0, 0, w, h), INK)
    c.shape(box(26, h / 2, 24, h / 2 - 4, 4), (0, 0, w, h), metal)
    # rivets and the window with its glow
    for y in range(14, h - 10, 40):
        for x in (7, 45):
            c.shape(circle(x, y, 2.2), (x - 3, y - 3, x + 3, y + 3), (210, 214, 224))
    glow = lambda x, y: mix((255, 226, 120), (214, 70, 20), min(1.0, math.hypot(x - 24, y - 150) / 24.0))
    c.shape(grow(ellipse(24, 150, 15, 34), 3), (4, 112, 44, 188), INK)
    c.shape(ellipse(24, 150, 15, 34), (6, 114, 42, 186), glow)
    for k in range(3):
        c.shape(capsule(15 + k * 9, 122, 15 + k * 9, 178, 1.2), (8, 118, 40, 182), (80, 30, 20), 0.6)
    # handle
    c.shape(capsule(45, 120, 45, 180, 3.2), (39, 114, 52, 186), INK)
    c.shape(capsule(45, 120, 45, 180, 2.0), (39, 114, 52, 186), (230, 200, 120))
    return c


def flames(c, left, right, base_y, height, seed, phase=0.0, opacity=1.0):
    """A row of flame tongues standing on base_y, reaching up to height."""
    k = 0
    x = left
    while x < right:
        wide = 22 + 20 * hash01(seed, k)
        tall = height * (0.55 + 0.45 * hash01(seed + 1, k)) * (0.85 + 0.15 * math.sin(phase + k))
        lean = (hash01(seed + 2, k) - 0.5) * 14
        for scale, colour in ((1.0, (200, 40, 20)), (0.72, (250, 120, 30)), (0.42, (255, 220, 110))):
            ww, tt = wide * scale, tall * scale
            shape = polygon([(x - ww / 2, base_y), (x - ww * 0.3, base_y - tt * 0.5),
                             (x + lean * scale, base_y - tt), (x + ww * 0.3, base_y - tt * 0.45),
                             (x + ww / 2, base_y)])
            c.shape(shape, (x - ww, base_y - tt - 2, x + ww, base_y + 1), colour, opacity)
        x += wide * 0.62
        k += 1


def room_background():
    """The room behind the play-field, 800 x 600, opaque."""
    c = Canvas(800, 600)
    top, low = (58, 42, 84), (128, 66, 70)

    def wall(y):
        return mix(top, low, y / 600.0)
    c.fill_rows(0, 600, wall)
    for y in range(470, 600):         # the glow of the pit
        t = (y - 470) / 130.0
        c.fill_rect(88, y, 718, y + 1, mix(wall(y), (255, 90, 30), t * t * 0.9))
    for x in range(20, 800, 48):      # wallpaper stripes
        for y in range(0, 600):
            r, g, b, _ = c.get(x, y)
            c.fill_rect(x, y, x + 14, y + 1, mix((r, g, b), (255, 220, 200), 0.06))
    # a round window with the moon, high in the middle
    c.shape(grow(circle(400, 120, 70), 8), (320, 40, 480, 200), (96, 60, 50))
    c.shape(circle(400, 120, 70), (330, 50, 470, 190),
            lambda x, y: mix((24, 26, 70), (70, 60, 130), (y - 50) / 140.0))
    for i in range(14):
        sx, sy = 340 + 120 * hash01(7, i), 60 + 120 * hash01(8, i)
        if math.hypot(sx - 400, sy - 120) < 62:
            c.shape(circle(sx, sy, 1.1), (sx - 2, sy - 2, sx + 2, sy + 2), (255, 255, 220))
    c.shape(circle(425, 100, 22), (400, 76, 450, 124), (250, 244, 200))
    c.shape(circle(436, 94, 19), (412, 72, 458, 118), (46, 42, 98))
    c.shape(union(capsule(330, 120, 470, 120, 3), capsule(400, 50, 400, 190, 3)),
            (326, 46, 474, 194), (96, 60, 50))
    # a kitchen clock on the wall at the right
    c.shape(grow(circle(630, 110, 36), 5), (586, 66, 674, 154), (120, 80, 44))
    c.shape(circle(630, 110, 36), (592, 72, 668, 148), (244, 234, 210))
    for k in range(12):
        a = k * math.pi / 6
        x0, y0 = 630 + math.cos(a) * 29, 110 + math.sin(a) * 29
        x1, y1 = 630 + math.cos(a) * 33, 110 + math.sin(a) * 33
        c.shape(capsule(x0, y0, x1, y1, 1.3), (592, 72, 668, 148), INK)
    c.shape(union(capsule(630, 110, 630, 86, 2.2), capsule(630, 110, 646, 118, 2.6)),
            (600, 80, 660, 140), INK)
    c.shape(circle(630, 110, 3), (624, 104, 636, 116), (200, 60, 50))
    # the oven's dark inside, at the left edge behind the door
    c.fill_rect(0, 0, 64, 272, (44, 26, 28))
    c.shape(ellipse(10, 230, 70, 50), (1, 171, 63, 271),
            lambda x, y: mix((255, 140, 40), (44, 26, 28), min(1.0, math.hypot((x - 10) / 70.0, (y - 230) / 50.0))))
    for y in (200, 230, 260):
        c.fill_rect(0, y, 60, y + 3, (60, 50, 54))
    flames(c, 100, 712, 602, 70, 3, opacity=0.9)
    return c


def _sky(c, seed):
    c.fill_rows(0, c.height, lambda y: mix((26, 20, 60), (120, 50, 90), y / float(c.height)))
    for i in range(90):
        x, y = int(c.width * hash01(seed, i)), int(c.height * 0.7 * hash01(seed + 1, i))
        r = 0.6 + 1.2 * hash01(seed + 2, i)
        c.shape(circle(x, y, r), (x - 3, y - 3, x + 3, y + 3), (255, 250, 220), 0.5 + 0.5 * hash01(seed + 3, i))


def title_screen():
    c = Canvas(800, 600)
    _sky(c, 11)
    flames(c, -20, 820, 604, 90, 5)
    draw_centred(c, "MURRAK", 400, 40, 11, (255, 236, 120), (240, 120, 40),
                 outline=INK, outline_width=5, shadow=(0, 0, 0), shadow_offset=8)
    characters.draw_murr(c, 400, 340, 2.4)
    for i, (x, y, level, mood) in enumerate(((180, 300, 1, 1), (620, 290, 2, 0), (250, 440, 1, 0),
                                             (560, 450, 3, 2), (120, 470, 1, 2))):
        characters.draw_kitten(c, x, y, 2.0 + 0.3 * (i % 2), level, mood)
    draw_centred(c, "Click to start", 400, 520, 3, CREAM, (255, 200, 120), outline=INK, outline_width=2)
    return c


HELP_LINES = [
    "Move the mouse to steer Murr, the furball.",
    "Knock the kittens about: hits and spins",
    "earn points, more with more kittens in play.",
    "Spin a kitten bald and the oven door opens:",
    "push it into the OVEN on the left to bank",
    "its points. A kitten that drops into the",
    "HELLFIRE below loses them all.",
    "",
    "Bonuses: long shot, wall bounce, one touch,",
    "bashing, expert, master and guru spinner.",
]


def help_screen():
    c = Canvas(800, 600)
    _sky(c, 21)
    flames(c, -20, 820, 604, 50, 9)
    c.shape(grow(box(400, 322, 372, 258, 18), 4), (20, 56, 780, 590), INK)
    c.shape(box(400, 322, 372, 258, 18), (24, 60, 776, 586),
            lambda x, y: mix((255, 244, 214), (236, 206, 160), (y - 60) / 530.0))
    draw_centred(c, "HOW TO PLAY", 400, 8, 6, (255, 236, 120), (240, 120, 40),
                 outline=INK, outline_width=3, shadow=(0, 0, 0), shadow_offset=5)
    for i, line in enumerate(HELP_LINES):
        draw_text(c, line, 52, 84 + i * 34, 2, (70, 40, 50))
    characters.draw_murr(c, 110, 500, 1.2)
    characters.draw_kitten(c, 560, 470, 1.6, 1, 1)
    characters.draw_kitten(c, 640, 466, 1.6, 2, 0)
    characters.draw_kitten(c, 720, 470, 1.6, 3, 2)
    draw_text(c, "Ten kittens. Good luck!", 400, 530, 2, (150, 50, 40))
    return c


def help_bubbles(frame):
    """Murr's speech bubble on the help screen, two frames that bob; the tail
    points left, down to Murr."""
    w, h = 280, 96
    c = Canvas(w, h)
    dy = 0 if frame == 0 else 3
    bubble = union(box(158, 40 + dy, 118, 28, 14),
                   polygon([(44, 46 + dy), (44, 64 + dy), (4, 84)]))
    c.shape(grow(bubble, 3), (0, 0, w, h), INK)
    c.shape(bubble, (0, 0, w, h), (255, 255, 255))
    text = "Click to play!" if frame == 0 else "Meow? Click!"
    draw_text(c, text, 158 - text_width(text, 2) // 2 + 1, 24 + dy, 2, (90, 50, 120))
    return c


def game_over():
    w, h = 480, 240
    c = Canvas(w, h)
    plate = box(w / 2, h / 2, w / 2 - 6, h / 2 - 6, 24)
    c.shape(grow(plate, 4), (0, 0, w, h), INK)
    c.shape(plate, (0, 0, w, h), lambda x, y: mix((90, 40, 90), (40, 20, 50), y / float(h)), 0.92)
    draw_centred(c, "GAME OVER", w / 2, 30, 6, (255, 236, 120), (240, 110, 40),
                 outline=INK, outline_width=3)
    draw_centred(c, "All ten kittens are gone.", w / 2, 140, 2, CREAM)
    draw_centred(c, "Click to play again", w / 2, 180, 2, (255, 210, 140))
    return c

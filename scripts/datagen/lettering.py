"""Lettering for pictures and the two ".ogf" fonts.

Big text on the screens and signs is the engine's own system font art
(src/velk/gfx/font/systemfont.txt) scaled up in whole pixels, with an
outline and a drop shadow. The score font is drawn here from rounded
strokes."""

import os
import sys

from .canvas import Canvas, capsule, ellipse, ring, union, grow

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, SCRIPTS)
import gen_systemfont  # noqa: E402  (the font art's reader)

GLYPH_WIDTH = gen_systemfont.CELL_WIDTH      # 8, the last column a gap
GLYPH_HEIGHT = gen_systemfont.SHEET_HEIGHT   # 15

_glyphs = None


def glyph_rows(character):
    global _glyphs
    if _glyphs is None:
        with open(gen_systemfont.ART, encoding="utf-8") as art:
            _glyphs = gen_systemfont.parse_art(art.read())
    table, fallback = _glyphs
    code = ord(character)
    if code == 32:
        return ["." * GLYPH_WIDTH] * GLYPH_HEIGHT
    return table.get(code, fallback)


def text_width(text, scale):
    return len(text) * GLYPH_WIDTH * scale


def _cells(text, left, top, scale):
    for index, character in enumerate(text):
        rows = glyph_rows(character)
        for gy, row in enumerate(rows):
            for gx, cell in enumerate(row):
                if cell == "#":
                    x = left + (index * GLYPH_WIDTH + gx) * scale
                    y = top + gy * scale
                    yield x, y


def draw_text(canvas, text, left, top, scale, top_colour, bottom_colour=None,
              outline=None, outline_width=0, shadow=None, shadow_offset=0):
    """Text with its glyph cell's top-left at (left, top); each art pixel is
    scale x scale. The fill runs from top_colour to bottom_colour over the
    capital height."""
    bottom_colour = bottom_colour or top_colour
    cells = list(_cells(text, left, top, scale))
    ow = outline_width
    if shadow is not None:
        for x, y in cells:
            canvas.fill_rect(x - ow + shadow_offset, y - ow + shadow_offset,
                             x + scale + ow + shadow_offset, y + scale + ow + shadow_offset,
                             shadow, 0.55)
    if outline is not None:
        for x, y in cells:
            canvas.fill_rect(x - ow, y - ow, x + scale + ow, y + scale + ow, outline)
    cap_top, cap_bottom = top + 2 * scale, top + 11 * scale
    for x, y in cells:
        for row in range(scale):
            t = min(1.0, max(0.0, (y + row - cap_top) / float(cap_bottom - cap_top)))
            colour = tuple(int(round(top_colour[i] + (bottom_colour[i] - top_colour[i]) * t))
                           for i in range(3))
            canvas.fill_rect(x, y + row, x + scale, y + row + 1, colour)


def draw_centred(canvas, text, centre_x, top, scale, *colours, **style):
    left = int(centre_x - text_width(text, scale) // 2) + scale // 2
    draw_text(canvas, text, left, top, scale, *colours, **style)


# Fonts ------------------------------------------------------------------------

def _ogf_line(columns, rows, cell_w, cell_h, characters, widths, image_file, tint="888"):
    for width in widths:
        if not 0 <= width <= 99:
            raise ValueError("glyph width %d out of two digits" % width)
    return "OGF;%d;%d;%d;%d;%d;%s;%s;%s;%s\n" % (
        columns, rows, cell_w, cell_h, len(characters), tint, characters,
        "".join("%02d" % w for w in widths), image_file)


def test_font(image_file):
    """The gfxtest font: printable ASCII from the system font art, twice the
    size, gold with a dark rim. Returns (ogf text, sheet canvas)."""
    characters = "".join(chr(c) for c in range(32, 127))
    columns, scale = 16, 2
    cell_w, cell_h = GLYPH_WIDTH * scale, GLYPH_HEIGHT * scale
    rows = (len(characters) + columns - 1) // columns
    sheet = Canvas(columns * cell_w, rows * cell_h)
    for k, character in enumerate(characters):
        x, y = (k % columns) * cell_w, (k // columns) * cell_h
        draw_text(sheet, character, x + 1, y, scale, (255, 236, 140), (236, 150, 40),
                  outline=(70, 30, 20), outline_width=1)
    widths = [64] * len(characters)
    return _ogf_line(columns, rows, cell_w, cell_h, characters, widths, image_file), sheet


# Strokes of the score digits in a 20 x 28 cell, as polylines (capsules) and
# rings of ellipses.
_W, _H = 20, 28


def _flip(points):
    return [(18 - x, 28 - y) for x, y in points]


_SIX = [(13, 6), (10, 4), (7, 5), (5, 9), (4.5, 15), (5, 20), (7, 23.5), (10, 24),
        (12.5, 22), (13.5, 18.5), (12.5, 15), (9, 13.5), (6, 14.5), (4.6, 17)]
_DIGIT_STROKES = {
    "0": ([], [(9, 14, 4.6, 9.6)]),
    "1": ([[(6, 7.5), (9.5, 4), (9.5, 24)], [(6, 24), (13, 24)]], []),
    "2": ([[(4.5, 8), (6, 5), (9, 4), (12, 5), (13.5, 8), (13, 11), (4.5, 24), (14, 24)]], []),
    "3": ([[(4.5, 6), (8, 4), (12, 5), (13.5, 8), (12, 12), (8, 14)],
           [(8, 14), (12.5, 16), (13.5, 20), (12, 23), (8, 24), (4.5, 22)]], []),
    "4": ([[(12, 24), (12, 4), (4, 18), (14.5, 18)]], []),
    "5": ([[(13.5, 4), (5.5, 4), (5, 12.5), (9, 12), (12.5, 14), (13.5, 18.5), (12, 22.5),
            (8, 24), (4.5, 22.5)]], []),
    "6": ([_SIX], []),
    "7": ([[(4.5, 4), (13.5, 4), (8, 24)]], []),
    "8": ([], [(9, 8.8, 4.0, 4.6), (9, 18.8, 4.8, 5.0)]),
    "9": ([_flip(_SIX)], []),
    "+": ([[(9, 9), (9, 21)], [(3.5, 15), (14.5, 15)]], []),
    "-": ([[(4, 15), (14, 15)]], []),
}


def _digit_shape(character, left):
    lines, rings = _DIGIT_STROKES[character]
    parts = []
    for points in lines:
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            parts.append(capsule(left + ax + 1, ay, left + bx + 1, by, 1.9))
    for cx, cy, rx, ry in rings:
        parts.append(ring(ellipse(left + cx + 1, cy, rx, ry), 3.8))
    return union(*parts)


def score_font(image_file):
    """The score digits: round white strokes with a dark rim, on one row of
    20 x 28 cells. Returns (ogf text, sheet canvas)."""
    characters = "0123456789+-"
    sheet = Canvas(len(characters) * _W, _H)
    for k, character in enumerate(characters):
        left = k * _W
        shape = _digit_shape(character, left)
        bounds = (left, 0, left + _W, _H)
        sheet.shape(grow(shape, 2.2), bounds, (40, 20, 50))
        sheet.shape(shape, bounds,
                    lambda x, y: (255, 255 - int(max(0, y - 6) * 3), 200 - int(max(0, y - 4) * 7)))
    widths = [58] * len(characters)
    return _ogf_line(len(characters), 1, _W, _H, characters, widths, image_file), sheet

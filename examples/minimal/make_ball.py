#!/usr/bin/env python3
"""Draws the juggling game's ball, data/ball.bmp: a 32 x 32 BMP of 24 bits,
a shaded red disc on magenta (255, 0, 255), which the engine shows as
transparent. Standard library only; every run gives the same bytes.

    make_ball.py           write data/ball.bmp
    make_ball.py --check   exit 1 when data/ball.bmp is not what this draws
"""

import os
import struct
import sys

SIZE = 32
IMAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "ball.bmp")


def pixel(x, y):
    """The colour (r, g, b) at a pixel: inside the disc a red lit from the
    upper left, outside magenta."""
    centre = (SIZE - 1) / 2
    dx, dy = x - centre, y - centre
    if dx * dx + dy * dy > (SIZE / 2 - 1) ** 2:
        return (255, 0, 255)
    lx, ly = x - SIZE * 0.35, y - SIZE * 0.3
    light = max(0.0, 1.0 - (lx * lx + ly * ly) ** 0.5 / SIZE)
    return (min(255, int(120 + 135 * light)), int(30 + 150 * light ** 3),
            int(30 + 150 * light ** 3))


def ball_bmp():
    rows = []
    for y in reversed(range(SIZE)):  # a BMP stores its bottom row first
        rows.append(b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(SIZE))))
    pixels = b"".join(rows)  # 96 bytes a row: no padding
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def main(arguments):
    wanted = ball_bmp()
    if arguments == ["--check"]:
        try:
            with open(IMAGE, "rb") as current:
                if current.read() == wanted:
                    return 0
        except OSError:
            pass
        print("examples/minimal/data/ball.bmp is not what examples/minimal/make_ball.py "
              "draws: edit the script and re-run python3 examples/minimal/make_ball.py")
        return 1
    if arguments:
        print(__doc__)
        return 2
    with open(IMAGE, "wb") as image:
        image.write(wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

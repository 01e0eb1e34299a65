#!/usr/bin/env python3
"""The helpers of docs/make-screenshot.sh. Standard library only.

    docs/screenshot.py recording FILE
        writes the mouse recording that the developer task plays back: a
        click on the title screen, one on the help screen, then the pointer
        sweeping the room so that the creature runs into the kittens
    docs/screenshot.py pick PICTURE.png DUMP.xwd...
        reads screen dumps of xwd (true colour, 24 or 32 bits a pixel) and
        writes, as a PNG file, the one in which a kitten is in the room and
        nearest the creature; fails when none shows a kitten
"""

import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # leave no caches in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "scripts"))

from datagen.characters import KITTEN_COATS  # noqa: E402  (the kittens' fur colours)

# The room between the walls, below the window and above the fire and the
# score display; the kittens drop through it.
ROOM = (100, 110, 710, 500)  # left, top, right, bottom (exclusive)
# A pixel within this distance (sum over the channels) of a kitten's fur
# colour counts as kitten; fewer than MIN_KITTEN such pixels is no kitten.
# The creature's fur is told the same way.
FUR_DISTANCE = 40
MIN_KITTEN = 60
CREATURE = (110, 96, 210)
ZPIXMAP = 2


def recording():
    """The lines of the recording: the seed, the two clicks, the sweep."""
    lines = ["20240101", "1000 mm 400 300", "1500 md 1", "1550 mu 1", "3000 md 1", "3050 mu 1"]
    for k in range(120):
        angle = k * 0.25
        x = int(400 + 150 * math.cos(angle))
        y = int(260 + 90 * math.sin(angle * 1.3))
        lines.append("%d mm %d %d" % (3100 + 60 * k, x, y))
    return "".join(line + "\n" for line in lines)


def channel(pixel, mask):
    """The 8-bit value of the channel that mask selects."""
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((pixel & mask) >> shift) * 255 // top if top else 0


def read_xwd(data):
    """(width, height, rows of RGB bytes) of an xwd dump."""
    fields = struct.unpack(">20I", data[:80])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _entries, colours) = fields
    if pixmap_format != ZPIXMAP or bits_per_pixel not in (24, 32):
        raise ValueError("only true-colour dumps of 24 or 32 bits a pixel are read")
    start = header_size + 12 * colours  # after the window name and the colour table
    step = bits_per_pixel // 8
    order = "big" if byte_order else "little"
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = bytearray()
        for x in range(0, width * step, step):
            pixel = int.from_bytes(line[x:x + step], order)
            row += bytes((channel(pixel, red_mask), channel(pixel, green_mask),
                          channel(pixel, blue_mask)))
        rows.append(bytes(row))
    return width, height, rows


def png_bytes(width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + row for row in rows)  # no filter on any row
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def centres(rows):
    """(count, centre) of the room's pixels of a kitten's fur colour, and
    the centre of those of the creature's (None when there are none)."""
    furs = [coat["fur"] for coat in KITTEN_COATS.values()]
    left, top, right, bottom = ROOM
    found = {"kitten": [0, 0, 0], "creature": [0, 0, 0]}  # count, sum of x, sum of y
    for y in range(top, bottom):
        row = rows[y]
        for x in range(left, right):
            r, g, b = row[3 * x:3 * x + 3]
            if any(abs(r - f[0]) + abs(g - f[1]) + abs(b - f[2]) < FUR_DISTANCE for f in furs):
                kind = "kitten"
            elif abs(r - CREATURE[0]) + abs(g - CREATURE[1]) + abs(b - CREATURE[2]) < FUR_DISTANCE:
                kind = "creature"
            else:
                continue
            found[kind][0] += 1
            found[kind][1] += x
            found[kind][2] += y
    def centre(kind):
        n, sx, sy = found[kind]
        return (sx / n, sy / n) if n else None
    return found["kitten"][0], centre("kitten"), centre("creature")


def pick(picture, dumps):
    """Writes the dump in which a kitten is in the room and nearest the
    creature (the moment it is knocked about)."""
    best = None
    for dump in dumps:
        with open(dump, "rb") as data:
            width, height, rows = read_xwd(data.read())
        count, kitten, creature = centres(rows)
        if count < MIN_KITTEN:
            continue
        distance = math.dist(kitten, creature) if creature else float(width + height)
        if best is None or distance < best[0]:
            best = (distance, width, height, rows, dump)
    if best is None:
        print("screenshot: no dump shows a kitten in the room; run again")
        return 1
    distance, width, height, rows, dump = best
    with open(picture, "wb") as out:
        out.write(png_bytes(width, height, rows))
    print("screenshot: %s from %s (a kitten %d pixels from the creature)"
          % (picture, os.path.basename(dump), distance))
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "recording":
        with open(argv[2], "w") as out:
            out.write(recording())
        return 0
    if len(argv) >= 4 and argv[1] == "pick":
        return pick(argv[2], argv[3:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Writes the seed files of the image loader's fuzz target to
fuzz/corpus/image/: tiny GIF, PNG, BMP and TGA files in the forms the
loader reads, some with the magenta colour key, and damaged ones of each
type whose declared parts lie past their end (chunks, pixel offsets and
sizes, colour maps, pixel data, run-length packets) or are cut short.
Standard library only; every run gives the same bytes.

    scripts/gen_image_seeds.py
"""

import os
import struct
import sys

sys.dont_write_bytecode = True  # leave no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import imagefile  # noqa: E402
from datagen.canvas import Canvas  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "corpus", "image")

MAGENTA = (255, 0, 255)
# A 3 x 2 picture: red, green, blue over white, magenta, black.
PIXELS = [(255, 0, 0), (0, 160, 0), (0, 0, 255), (255, 255, 255), MAGENTA, (0, 0, 0)]
W, H = 3, 2


def canvas(opaque=True):
    """PIXELS with grey for the key (PNG and GIF art may not hold it), or
    with the key clear and the first pixel half clear."""
    c = Canvas(W, H)
    for i, colour in enumerate(PIXELS):
        if colour == MAGENTA:
            if opaque:
                c.blend(i % W, i // W, (128, 128, 128), 1.0)
        else:
            c.blend(i % W, i // W, colour, 1.0 if opaque or i != 0 else 0.5)
    return c


def gif_with_transparency():
    """An interlaced GIF89a whose index 0 is transparent, with a comment."""
    palette = [(0, 0, 0), (255, 0, 0), (0, 160, 0), (0, 0, 255)]
    indices = [1, 2, 3, 0, 1, 2]
    data = imagefile._lzw(indices, 2)
    out = bytearray(b"GIF89a") + struct.pack("<HHBBB", W, H, 0x81, 0, 0)
    for colour in palette:
        out += bytes(colour)
    out += b"!\xfe\x04seed\x00"                             # comment
    out += b"!\xf9\x04" + struct.pack("<BHB", 1, 0, 0) + b"\x00"  # index 0 clear
    out += b"," + struct.pack("<HHHHB", 0, 0, W, H, 0x40)   # interlaced
    out += bytes([2, len(data)]) + data + b"\x00;"
    return bytes(out)


def bmp(bits):
    """Bottom-up BMP of PIXELS: 24 bits, 32 bits in bit fields with a
    124-byte header (alpha 255), or 8 bits with a palette."""
    rows = []
    for y in reversed(range(H)):
        row = bytearray()
        for x in range(W):
            r, g, b = PIXELS[y * W + x]
            if bits == 24:
                row += bytes((b, g, r))
            elif bits == 32:
                row += bytes((b, g, r, 255))
            else:
                row.append(y * W + x)
        while len(row) % 4:
            row.append(0)
        rows.append(bytes(row))
    extra = b""
    compression = 0
    colours = 0
    info_size = 40
    if bits == 32:
        compression = 3
        info_size = 124
        # The masks, the colour space "sRGB" and zeros to the end.
        extra = struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0xFF000000) + b"BGRs"
        extra += bytes(info_size - 40 - len(extra))
    elif bits == 8:
        colours = len(PIXELS)
        extra = b"".join(bytes((b, g, r, 0)) for r, g, b in PIXELS)
    offset = 14 + 40 + len(extra)
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", info_size, W, H, 1, bits, compression, len(pixels),
                       2835, 2835, colours, 0)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return header + info + extra + pixels


def tga(kind):
    """Top-down TGA of PIXELS: 24-bit plain, 32-bit run-length (the first
    pixel half clear) or colour-mapped with a 24-bit map."""
    descriptor = 0x20
    if kind == "mapped":
        head = struct.pack("<BBBHHBHHHHBB", 0, 1, 1, 0, len(PIXELS), 24, 0, 0, W, H, 8,
                           descriptor)
        colour_map = b"".join(bytes((b, g, r)) for r, g, b in PIXELS)
        return head + colour_map + bytes(range(len(PIXELS)))
    if kind == "plain":
        head = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, W, H, 24, descriptor)
        return head + b"".join(bytes((b, g, r)) for r, g, b in PIXELS)
    head = struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, W, H, 32, descriptor | 8)
    body = bytearray()
    # Row 0: one raw pixel, then a run of two blue; row 1: three raw.
    r, g, b = PIXELS[0]
    body += bytes((0, b, g, r, 128))
    body += bytes((0x81, 255, 0, 0, 255))
    body += bytes((2,))
    for r, g, b in PIXELS[3:]:
        body += bytes((b, g, r, 255))
    return head + bytes(body)


def png_chunk_head(length, kind, data=b""):
    """A PNG chunk's length and type, then data, with no CRC."""
    return struct.pack(">I", length) + kind + data


def le32_at(data, offset, value):
    return data[:offset] + struct.pack("<I", value) + data[offset + 4:]


def damaged(intact):
    """Files whose header declares more than they hold, or that end early,
    made from the intact seeds."""
    png = intact["opaque.png"]
    start = png[:33]   # the signature and IHDR
    idat_length = struct.unpack(">I", png[33:37])[0]
    pixel_data = png[41:41 + idat_length]
    rgb24 = intact["rgb24.bmp"]
    plain = intact["plain24.tga"]
    rle = intact["rle32.tga"]
    mapped = intact["mapped8.tga"]
    gif = intact["opaque.gif"]
    return {
        # 45 bytes: IHDR, then a text chunk that says 1000 bytes.
        "png_chunk_past_end.png": start + png_chunk_head(1000, b"tEXt", b"ab=c"),
        "png_data_past_end.png": start + png_chunk_head(1000, b"IDAT", b"\x78\x01\x01\x00"),
        "png_chunk_2g.png": start + png_chunk_head(0x80000000, b"tEXt") + png[33:],
        "png_chunk_near_2g.png": start + png_chunk_head(0x7FFFFFFF, b"tEXt") + png[33:],
        "png_cut_in_data.png": png[:33 + 8 + idat_length // 2],
        "png_without_iend.png": png[:-12],
        "png_short_data.png": start + imagefile._chunk(b"IDAT", pixel_data[:len(pixel_data) // 2])
        + imagefile._chunk(b"IEND", b""),
        "bmp_offset_past_end.bmp": le32_at(rgb24, 10, len(rgb24) + 100),
        "bmp_size_past_end.bmp": le32_at(rgb24, 2, len(rgb24) + 1),
        "bmp_pixel_size_past_end.bmp": le32_at(rgb24, 34, len(rgb24)),
        "bmp_cut_in_pixels.bmp": rgb24[:-5],
        "tga_map_past_end.tga": mapped[:5] + struct.pack("<H", 256) + mapped[7:],
        "tga_data_past_end.tga": plain[:-1],
        "tga_mapped_data_past_end.tga": mapped[:-2],
        "tga_rle_past_end.tga": rle[:-3],
        "gif_cut_in_data.gif": gif[:len(gif) - 6],
    }


def seeds():
    intact = {
        "opaque.gif": imagefile.gif_bytes(canvas(), "opaque.gif"),
        "transparent.gif": gif_with_transparency(),
        "opaque.png": imagefile.png_bytes(canvas(), "opaque.png"),
        "alpha.png": imagefile.png_bytes(canvas(opaque=False), "alpha.png"),
        "rgb24.bmp": bmp(24),
        "fields32.bmp": bmp(32),
        "palette8.bmp": bmp(8),
        "plain24.tga": tga("plain"),
        "rle32.tga": tga("rle"),
        "mapped8.tga": tga("mapped"),
    }
    return {**intact, **damaged(intact)}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in sorted(seeds().items()):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())

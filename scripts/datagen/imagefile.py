"""Image file writers on the standard library alone: PNG (zlib + struct) and
GIF (our own LZW coder). Both take a Canvas (canvas.py) and return bytes."""

import struct
import zlib

# The engine keys every loaded image with this colour; no picture may use it.
COLOUR_KEY = (255, 0, 255)


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filtered_rows(raw, stride, height, bpp):
    """Each row with the filter byte (none, sub or up) that leaves the
    smallest sum of byte magnitudes, the usual cheap choice."""
    out = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        sub = bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 255 for i in range(stride))
        up = bytes((a - b) & 255 for a, b in zip(row, previous))
        best, best_cost = 0, None
        for kind, data in ((0, row), (1, sub), (2, up)):
            cost = sum(b if b < 128 else 256 - b for b in data)
            if best_cost is None or cost < best_cost:
                best, best_cost = kind, cost
        out.append(best)
        out += (row, sub, up)[best]
        previous = row
    return bytes(out)


def check_no_colour_key(canvas, name):
    """Raises when a visible pixel is exactly the engine's colour key."""
    px = canvas.px
    for i in range(0, len(px), 4):
        if px[i + 3] and (px[i], px[i + 1], px[i + 2]) == COLOUR_KEY:
            raise ValueError("%s: pixel %d is the colour key" % (name, i // 4))


def png_bytes(canvas, name="image"):
    """RGBA PNG, or RGB when every pixel is opaque. Fully transparent pixels
    are written as transparent black."""
    check_no_colour_key(canvas, name)
    w, h = canvas.width, canvas.height
    px = bytearray(canvas.px)
    opaque = True
    for i in range(3, len(px), 4):
        if px[i] == 0:
            px[i - 3] = px[i - 2] = px[i - 1] = 0
            opaque = False
        elif px[i] != 255:
            opaque = False
    if opaque:
        raw = bytearray(w * h * 3)
        raw[0::3] = px[0::4]
        raw[1::3] = px[1::4]
        raw[2::3] = px[2::4]
        colour_type, bpp = 2, 3
    else:
        raw = px
        colour_type, bpp = 6, 4
    data = _filtered_rows(bytes(raw), w * bpp, h, bpp)
    header = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(data, 9)) + _chunk(b"IEND", b""))


def _lzw(indices, min_code_size):
    """GIF LZW: variable code width up to 12 bits, a clear code when the
    table is full."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bits = 0
    nbits = 0

    def emit(code, width):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 255)
            bits >>= 8
            nbits -= 8

    width = min_code_size + 1
    table = {}
    next_code = end + 1
    emit(clear, width)
    current = None
    for index in indices:
        if current is None:
            current = (index,)
            continue
        key = current + (index,)
        if key in table or len(key) == 1:
            current = key
            continue
        emit(table[current] if len(current) > 1 else current[0], width)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table = {}
            next_code = end + 1
            width = min_code_size + 1
        current = (index,)
    if current is not None:
        emit(table[current] if len(current) > 1 else current[0], width)
    emit(end, width)
    if nbits:
        out.append(bits & 255)
    return bytes(out)


def gif_bytes(canvas, name="image"):
    """An opaque GIF of at most 256 colours (the canvas must not hold more)."""
    check_no_colour_key(canvas, name)
    px = canvas.px
    palette = []
    lookup = {}
    indices = []
    for i in range(0, len(px), 4):
        colour = (px[i], px[i + 1], px[i + 2])
        if colour not in lookup:
            if len(palette) == 256:
                raise ValueError("%s: more than 256 colours" % name)
            lookup[colour] = len(palette)
            palette.append(colour)
        indices.append(lookup[colour])
    size_bits = 1
    while (1 << size_bits) < len(palette):
        size_bits += 1
    palette += [(0, 0, 0)] * ((1 << size_bits) - len(palette))
    min_code_size = max(2, size_bits)
    data = _lzw(indices, min_code_size)
    blocks = bytearray()
    for start in range(0, len(data), 255):
        piece = data[start:start + 255]
        blocks.append(len(piece))
        blocks += piece
    blocks.append(0)
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", canvas.width, canvas.height, 0x80 | (size_bits - 1), 0, 0)
    for colour in palette:
        out += bytes(colour)
    out += b"," + struct.pack("<HHHHB", 0, 0, canvas.width, canvas.height, 0)
    out.append(min_code_size)
    out += blocks
    out += b";"
    return bytes(out)

#!/usr/bin/env python3
"""Writes the seed files of the sound loaders' fuzz target to
fuzz/corpus/sound/: tiny PCM WAV files in the forms the engine plays (mono
and stereo, 8 and 16 bits, with the chunks a writer may add), and short
files of the other types SDL_mixer knows by their first bytes. Standard
library only; every run gives the same bytes.

    scripts/gen_sound_seeds.py
"""

import math
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "corpus", "sound")


def chunk(name, body):
    return name + struct.pack("<I", len(body)) + body


def samples(channels, bits, count):
    data = bytearray()
    for i in range(count):
        value = math.sin(i / 3.0)
        for _ in range(channels):
            if bits == 8:
                data.append(int(128 + 100 * value))
            else:
                data += struct.pack("<h", int(9000 * value))
    return bytes(data)


def wave(channels, bits, rate, before=b"", between=b"", count=24):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    body = b"WAVE" + before + chunk(b"fmt ", fmt) + between
    body += chunk(b"data", samples(channels, bits, count))
    return b"RIFF" + struct.pack("<I", len(body)) + body


SEEDS = {
    "mono16.wav": wave(1, 16, 22050),
    "stereo8.wav": wave(2, 8, 11025),
    "low_rate.wav": wave(1, 8, 4000, count=8),
    "high_rate.wav": wave(2, 16, 192000, count=8),
    "with_list.wav": wave(1, 16, 22050, before=chunk(b"LIST", b"INFOtest"),
                          between=chunk(b"fact", struct.pack("<I", 24))),
    "empty_data.wav": wave(1, 16, 22050, count=0),
    "aiff.aif": b"FORM" + struct.pack(">I", 4) + b"AIFF",
    "ogg.ogg": b"OggS" + bytes(24),
    "midi.mid": b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in sorted(SEEDS.items()):
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()

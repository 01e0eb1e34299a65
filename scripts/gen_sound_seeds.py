#!/usr/bin/env python3
"""Writes the seed files of the sound loaders' fuzz target to
fuzz/corpus/sound/: tiny PCM WAV files in the forms the engine plays (mono
and stereo, 8 and 16 bits, with the chunks a writer may add), music of each
sampled type SDL_mixer decodes (AIFF, Ogg Vorbis, FLAC, MP3: short, silent,
complete streams the mixer plays), and short files of the other types it
knows by their first bytes. Standard library only; every run gives the same
bytes.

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


def aiff(channels, bits, rate_exponent, rate_mantissa, frames=16):
    """An AIFF file whose 80-bit rate is given by its exponent field and
    64-bit mantissa (22050 Hz: 0x400D, 0xAC44 << 48)."""
    comm = struct.pack(">hIh", channels, frames, bits)
    comm += struct.pack(">HQ", rate_exponent, rate_mantissa)
    ssnd = struct.pack(">II", 0, 0) + bytes(frames * channels * bits // 8)
    body = b"AIFF" + b"COMM" + struct.pack(">I", len(comm)) + comm
    body += b"SSND" + struct.pack(">I", len(ssnd)) + ssnd
    return b"FORM" + struct.pack(">I", len(body)) + body


def ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def ogg_page(packets, flags, granule, sequence):
    lacing = bytes(len(p) for p in packets)
    header = b"OggS" + bytes([0, flags]) + struct.pack("<QIII", granule, 0x5EED, sequence, 0)
    page = header + bytes([len(packets)]) + lacing + b"".join(packets)
    return page[:22] + struct.pack("<I", ogg_crc(page)) + page[26:]


class LowFirstBits:
    def __init__(self):
        self.value, self.count = 0, 0

    def put(self, value, count):
        self.value |= value << self.count
        self.count += count

    def bytes(self):
        return self.value.to_bytes((self.count + 7) // 8, "little")


def vorbis_setup():
    """One two-entry codebook, a floor 1 without partitions, a residue 0,
    a mapping and a mode of short blocks."""
    bits = LowFirstBits()
    for value, count in [(0, 8), (0x564342, 24), (1, 16), (2, 24), (0, 1), (0, 1),
                         (0, 5), (0, 5), (0, 4), (0, 6), (0, 16), (0, 6), (1, 16),
                         (0, 5), (0, 2), (8, 4), (0, 6), (0, 16), (0, 24), (0, 24),
                         (0, 24), (0, 6), (0, 8), (0, 3), (0, 1), (0, 6), (0, 16),
                         (0, 1), (0, 1), (0, 2), (0, 8), (0, 8), (0, 8), (0, 6),
                         (0, 1), (0, 16), (0, 16), (0, 8), (1, 1)]:
        bits.put(value, count)
    return b"\x05vorbis" + bits.bytes()


def ogg_vorbis(channels, rate, packets=12):
    ident = b"\x01vorbis" + struct.pack("<IBIiii", 0, channels, rate, 0, 0, 0) + b"\x88\x01"
    comment = b"\x03vorbis" + struct.pack("<I", 4) + b"velk" + struct.pack("<I", 0) + b"\x01"
    return (ogg_page([ident], 0x02, 0, 0) + ogg_page([comment, vorbis_setup()], 0, 0, 1)
            + ogg_page([b"\0"] * packets, 0x04, (packets - 1) * 128, 2))


def crc8(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x8005) & 0xFFFF if crc & 0x8000 else (crc << 1) & 0xFFFF
    return crc


def flac(channels, rate, frames=4, block=256):
    """STREAMINFO, then frames of constant 16-bit subframes of silence."""
    packed = (rate << 44) | ((channels - 1) << 41) | (15 << 36) | (frames * block)
    info = struct.pack(">HH", block, block) + bytes(6) + struct.pack(">Q", packed) + bytes(16)
    data = b"fLaC" + bytes([0x80]) + len(info).to_bytes(3, "big") + info
    for number in range(frames):
        frame = bytes([0xFF, 0xF8, 0x60, ((channels - 1) << 4) | 0x08, number, block - 1])
        frame += bytes([crc8(frame)]) + bytes(3 * channels)
        data += frame + struct.pack(">H", crc16(frame))
    return data


MP3_BITRATES = {  # kbit/s by bitrate index
    (1, 1): [0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448],
    (1, 2): [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384],
    (1, 3): [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
    (2, 1): [0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256],
    (2, 2): [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
    (2, 3): [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
}


def mp3_frame(version, layer, rate, mono, bitrate_index=1, free_length=0):
    """One MP3 frame of silence: MPEG version 1, 2 or 25 (2.5), a header
    without checksum, then zeros to the frame's length (or free_length for
    a free-format frame, bitrate index 0)."""
    divisor = {1: 1, 2: 2, 25: 4}[version]
    rate_index = [r // divisor for r in (44100, 48000, 32000)].index(rate)
    bitrate = 1000 * MP3_BITRATES[(1 if version == 1 else 2, layer)][bitrate_index]
    if bitrate_index == 0:
        length = free_length
    elif layer == 1:
        length = 12 * bitrate // rate * 4
    else:
        length = (72 if layer == 3 and version != 1 else 144) * bitrate // rate
    version_bits = {1: 3, 2: 2, 25: 0}[version]
    header = bytes([0xFF, 0xE1 | (version_bits << 3) | ((4 - layer) << 1),
                    (bitrate_index << 4) | (rate_index << 2), 0xC0 if mono else 0x00])
    return header + bytes(length - 4)


def id3(body):
    """An ID3v2 tag holding body."""
    size = len(body)
    return (b"ID3\x03\x00\x00" + bytes((size >> shift) & 0x7F for shift in (21, 14, 7, 0))
            + body)


def voc(rate_code, count=16):
    """A Creative voice file: one block of 8-bit sound data."""
    header = b"Creative Voice File\x1a" + struct.pack("<HHH", 26, 0x010A, 0x1129)
    block = bytes([rate_code, 0]) + bytes([128] * count)
    return header + b"\x01" + len(block).to_bytes(3, "little") + block + b"\x00"


SEEDS = {
    "mono16.wav": wave(1, 16, 22050),
    "stereo8.wav": wave(2, 8, 11025),
    "low_rate.wav": wave(1, 8, 4000, count=8),
    "high_rate.wav": wave(2, 16, 192000, count=8),
    "with_list.wav": wave(1, 16, 22050, before=chunk(b"LIST", b"INFOtest"),
                          between=chunk(b"fact", struct.pack("<I", 24))),
    "empty_data.wav": wave(1, 16, 22050, count=0),
    "aiff.aif": b"FORM" + struct.pack(">I", 4) + b"AIFF",
    "aiff_mono8.aif": aiff(1, 8, 0x400B, 0xFA << 56),            # 8000 Hz
    "aiff_stereo16.aif": aiff(2, 16, 0x400D, 0xAC44 << 48),      # 22050 Hz
    "aiff_low_rate.aif": aiff(1, 16, 0x400A, 0xFA << 56),        # 4000 Hz
    "aifc.aif": b"FORM" + struct.pack(">I", 4) + b"AIFC",
    "ogg.ogg": b"OggS" + bytes(24),
    "vorbis_stereo.ogg": ogg_vorbis(2, 22050),
    "vorbis_mono.ogg": ogg_vorbis(1, 44100),
    "vorbis_chained.ogg": ogg_vorbis(2, 22050) + ogg_vorbis(1, 8000),
    "flac_stereo.flac": flac(2, 22050),
    "flac_mono.flac": flac(1, 48000),
    "voice.voc": voc(256 - 1000000 // 11025),
    "midi.mid": b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96),
    "mp3_stereo.mp3": mp3_frame(1, 3, 44100, False) * 4,
    "mp3_layer2.mp3": mp3_frame(1, 2, 48000, False) * 3,
    "mp3_layer1_low.mp3": mp3_frame(2, 1, 16000, True) * 3,
    "mp3_mono_low.mp3": mp3_frame(25, 3, 8000, True) * 4,
    "mp3_tagged.mp3": id3(b"TIT2" + bytes([0, 0, 0, 5, 0, 0, 0]) + b"velk") +
                      mp3_frame(2, 3, 22050, False) * 3,
    "mp3_free_format.mp3": mp3_frame(1, 3, 44100, False, 0, 104) * 3,
    "mp3_turning.mp3": mp3_frame(2, 2, 22050, True) + mp3_frame(2, 2, 22050, False) * 2,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in sorted(SEEDS.items()):
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()

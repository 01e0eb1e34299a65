"""Sound effects synthesised from sines and seeded noise: five kitten mews
and the whoosh of a kitten in the fire. Mono, 16 bits, 22050 Hz (the audio
task's default rate), written with the wave module."""

import io
import math
import wave

RATE = 22050


def _noise(seed):
    """A repeatable white-noise source (xorshift), values -1..1."""
    state = seed & 0xFFFFFFFF or 1

    def next_value():
        nonlocal state
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        return (state / 2147483647.5) - 1.0
    return next_value


def wav_bytes(samples):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for s in samples:
            v = int(round(max(-1.0, min(1.0, s)) * 32000))
            frames += (v & 0xFFFF).to_bytes(2, "little")
        w.writeframes(bytes(frames))
    return out.getvalue()


def mew(pitch, length, rise, seed):
    """A kitten's mew: a voiced tone that bends up and falls, with a little
    vibrato, the "m" opening and a breathy edge."""
    n = int(RATE * length)
    noise = _noise(seed)
    phase = 0.0
    samples = []
    for i in range(n):
        t = i / float(n)
        bend = 1.0 + rise * math.sin(math.pi * min(1.0, t * 1.3)) - 0.25 * t * t
        vibrato = 1.0 + 0.02 * math.sin(2 * math.pi * 7.0 * i / RATE)
        phase += 2 * math.pi * pitch * bend * vibrato / RATE
        envelope = min(1.0, t * 14) * (1.0 - t) ** 1.5
        mouth = 0.35 + 0.65 * min(1.0, t * 5)     # the "m" opens into "ew"
        voice = (math.sin(phase) + mouth * 0.5 * math.sin(2 * phase)
                 + mouth * 0.3 * math.sin(3 * phase) + 0.12 * math.sin(5 * phase))
        samples.append(0.85 * envelope * (voice + 0.08 * noise()))
    return wav_bytes(samples)


MEWS = [  # pitch Hz, length s, rise, seed
    (620, 0.34, 0.35, 1),
    (720, 0.26, 0.45, 2),
    (540, 0.42, 0.30, 3),
    (820, 0.22, 0.55, 4),
    (660, 0.30, 0.25, 5),
]


def burn():
    """A fiery whoosh with crackles, 0.9 s."""
    n = int(RATE * 0.9)
    noise = _noise(99)
    crackle = _noise(7)
    low = 0.0
    band = 0.0
    samples = []
    for i in range(n):
        t = i / float(n)
        white = noise()
        cutoff = 0.04 + 0.25 * math.sin(math.pi * min(1.0, t * 1.6))
        low += cutoff * (white - low)
        band += 0.5 * (low - band)
        envelope = min(1.0, t * 8) * (1.0 - t) ** 1.2
        pop = crackle()
        snap = pop * 0.5 if abs(pop) > 0.985 else 0.0
        roar = 0.25 * math.sin(2 * math.pi * (70 + 40 * t) * i / RATE)
        samples.append(envelope * (1.6 * band + roar * 0.6) + snap * (1.0 - t))
    return wav_bytes(samples)

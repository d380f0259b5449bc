"""A small additive synthesiser in plain Python: tones, noise, envelopes, filters, mixing and WAV output.

Buffers are lists of floats at RATE samples per second, mono. Mixing can wrap round the end
of the buffer so that a piece rendered into a fixed-length buffer loops without a seam.
"""

import math
import random
import struct
import wave

RATE = 44100
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def midi_hz(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def envelope(n, attack, decay, sustain=0.0, hold=None, release=0.05):
    """Gain curve of n samples: linear attack, exponential decay toward sustain, then a release.

    decay is the time constant in seconds; hold (seconds from the start) is where the
    release begins, by default the end minus the release time.
    """
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    h = n - r if hold is None else min(n, int(hold * RATE))
    out = []
    level = 0.0
    for i in range(n):
        if i < a:
            level = i / a
        elif i < h:
            t = (i - a) / RATE
            level = sustain + (1.0 - sustain) * math.exp(-t / decay)
        else:
            level = out[h - 1] * max(0.0, 1.0 - (i - h) / r) if h > 0 else 0.0
        out.append(level)
    return out


def tone(freq, seconds, partials=((1, 1.0),), env=None, vibrato=(0.0, 0.0), sweep_to=None, sweep_time=None):
    """A sum of harmonic or inharmonic partials [(ratio, gain), ...] with an optional pitch glide.

    sweep_to glides the fundamental exponentially from freq to that frequency over sweep_time.
    """
    n = int(round(seconds * RATE))
    env = env or envelope(n, 0.005, seconds / 3)
    rate, depth = vibrato
    phase = 0.0
    out = []
    glide = sweep_time or seconds
    for i in range(n):
        t = i / RATE
        f = freq
        if sweep_to is not None:
            u = min(1.0, t / glide)
            f = freq * (sweep_to / freq) ** u
        if depth:
            f *= 1.0 + depth * math.sin(TAU * rate * t)
        phase += TAU * f / RATE
        s = 0.0
        for ratio, gain in partials:
            s += gain * math.sin(phase * ratio)
        out.append(s * env[i])
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(samples, cutoff):
    """One-pole low-pass filter."""
    k = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def shaped(samples, env):
    return [x * g for x, g in zip(samples, env)]


def mix_into(buf, samples, at_seconds, gain=1.0, wrap=False):
    """Adds samples into buf from at_seconds; with wrap the part past the end continues at the start."""
    start = int(round(at_seconds * RATE))
    n = len(buf)
    for i, x in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += gain * x


def echo(buf, taps, wrap=False):
    """Adds delayed copies [(seconds, gain), ...] of the dry buffer."""
    dry = list(buf)
    for delay, gain in taps:
        mix_into(buf, dry, delay, gain, wrap)
    return buf


def fade_edges(samples, fade_in=0.002, fade_out=0.01):
    """Short fades so a one-shot starts and ends on silence without a click."""
    n = len(samples)
    a = min(n, int(fade_in * RATE))
    b = min(n, int(fade_out * RATE))
    for i in range(a):
        samples[i] *= i / a
    for i in range(b):
        samples[n - 1 - i] *= i / b
    return samples


def normalise(samples, peak=0.89):
    """Scales so the largest absolute sample is peak (0.89 is about -1 dBFS)."""
    top = max(abs(x) for x in samples) or 1.0
    return [x * peak / top for x in samples]


def write_wav(path, samples):
    """16-bit mono PCM."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, x)) * 32767))) for x in samples))

"""The game's five sounds, each a function returning mono samples (see synth.py)."""

from . import synth as S

# Soft mallet: strong fundamental, a little octave and twelfth.
MALLET = ((1, 1.0), (2, 0.28), (3, 0.08))
# Bell: inharmonic partials give the chime its shimmer.
BELL = ((1, 1.0), (2.76, 0.45), (5.4, 0.2), (8.93, 0.08))
# Rounded square-ish pluck for the cheerful arpeggio.
PLUCK = ((1, 1.0), (3, 0.3), (5, 0.12), (2, 0.2))


def _note(midi, seconds, partials, attack=0.004, decay=0.25, release=0.05, sustain=0.0):
    n = int(round(seconds * S.RATE))
    env = S.envelope(n, attack, decay, sustain=sustain, release=release)
    return S.tone(S.midi_hz(midi), seconds, partials, env)


def button():
    """Soft click: a short woody blip with a tiny filtered tick."""
    n = int(0.07 * S.RATE)
    blip = S.tone(1400, 0.07, ((1, 1.0), (2, 0.15)), S.envelope(n, 0.001, 0.012, release=0.01),
                  sweep_to=700, sweep_time=0.05)
    tick = S.shaped(S.lowpass(S.noise(0.07, seed=11), 3500), S.envelope(n, 0.0005, 0.004, release=0.01))
    out = S.silence(0.07)
    S.mix_into(out, blip, 0.0, 0.8)
    S.mix_into(out, tick, 0.0, 0.35)
    return S.normalise(S.fade_edges(out, 0.0005, 0.01))


def explode():
    """Short bubbly pop: a fast downward glide over a soft noise puff."""
    length = 0.15
    n = int(length * S.RATE)
    pop = S.tone(900, length, ((1, 1.0), (2, 0.25)), S.envelope(n, 0.001, 0.035, release=0.03),
                 sweep_to=180, sweep_time=0.09)
    puff = S.shaped(S.lowpass(S.highpass(S.noise(length, seed=23), 300), 2400),
                    S.envelope(n, 0.001, 0.02, release=0.03))
    out = S.silence(length)
    S.mix_into(out, pop, 0.0, 0.85)
    S.mix_into(out, puff, 0.0, 0.45)
    return S.normalise(S.fade_edges(out, 0.0005, 0.02))


def bonus():
    """Bright chime: two bell strikes a fifth apart and a sparkle run above them."""
    out = S.silence(1.3)
    for at, midi, gain in ((0.0, 88, 0.7), (0.09, 95, 0.6)):  # E6, B6
        S.mix_into(out, _note(midi, 1.2, BELL, decay=0.35, release=0.2), at, gain)
    for k, midi in enumerate((100, 103, 107, 112)):  # E7 G7 B7 E8
        S.mix_into(out, _note(midi, 0.35, ((1, 1.0), (2, 0.2)), decay=0.06, release=0.05), 0.18 + 0.045 * k, 0.22)
    S.echo(out, ((0.11, 0.25), (0.23, 0.12)))
    return S.normalise(S.fade_edges(out, 0.001, 0.08))


def praise():
    """Happy arpeggio up a major chord, ending on a ringing chord."""
    out = S.silence(1.5)
    steps = (72, 76, 79, 84, 88)  # C5 E5 G5 C6 E6
    for k, midi in enumerate(steps):
        S.mix_into(out, _note(midi, 0.45, PLUCK, decay=0.12, release=0.08), 0.075 * k, 0.5)
    for midi in (72, 76, 79, 84):
        S.mix_into(out, _note(midi, 1.1, MALLET, attack=0.01, decay=0.4, release=0.25), 0.4, 0.28)
    S.mix_into(out, _note(96, 0.8, BELL, decay=0.25, release=0.2), 0.4, 0.18)  # C7 sparkle on top
    S.echo(out, ((0.15, 0.2),))
    return S.normalise(S.fade_edges(out, 0.001, 0.1))


# ---- background music --------------------------------------------------------------------

BPM = 120
BEAT = 60.0 / BPM
BAR = 4 * BEAT

# Sixteen bars, one chord each (root MIDI note, chord tones as semitones above the root).
MAJOR = (0, 4, 7)
MINOR = (0, 3, 7)
PROGRESSION = [
    (48, MAJOR), (43, MAJOR), (45, MINOR), (41, MAJOR),  # C G Am F
    (48, MAJOR), (43, MAJOR), (41, MAJOR), (43, MAJOR),  # C G F G
    (45, MINOR), (40, MINOR), (41, MAJOR), (48, MAJOR),  # Am Em F C
    (50, MINOR), (41, MAJOR), (43, MAJOR), (43, MAJOR),  # Dm F G G
]

# Melody per bar: (beat in bar, MIDI note, length in beats).
E5, F5, G5, A5, B5, C5, D5 = 76, 77, 79, 81, 83, 72, 74
C6, D6 = 84, 86
MELODY = [
    [(0, E5, 1), (1, G5, 1), (2, C6, 1.5), (3.5, B5, 0.5)],
    [(0, A5, 1), (1, G5, 1), (2, D5, 2)],
    [(0, E5, 1), (1, A5, 1), (2, C6, 1), (3, B5, 0.5), (3.5, A5, 0.5)],
    [(0, G5, 1.5), (1.5, F5, 0.5), (2, E5, 1), (3, C5, 1)],
    [(0, E5, 0.5), (0.5, G5, 0.5), (1, C6, 1), (2, D6, 1), (3, C6, 1)],
    [(0, B5, 1), (1, G5, 1), (2, D6, 2)],
    [(0, C6, 1), (1, A5, 1), (2, F5, 1), (3, A5, 1)],
    [(0, G5, 1.5), (1.5, A5, 0.5), (2, B5, 1), (3, D6, 1)],
    [(0, C6, 1), (1, B5, 0.5), (1.5, A5, 0.5), (2, E5, 2)],
    [(0, G5, 1), (1, E5, 1), (2, B5, 2)],
    [(0, A5, 1), (1, C6, 1), (2, A5, 0.5), (2.5, G5, 0.5), (3, F5, 1)],
    [(0, E5, 1), (1, G5, 1), (2, C6, 2)],
    [(0, D6, 1), (1, C6, 1), (2, A5, 1), (3, F5, 1)],
    [(0, A5, 1.5), (1.5, G5, 0.5), (2, F5, 1), (3, A5, 1)],
    [(0, B5, 1), (1, D6, 1), (2, G5, 1), (3, B5, 1)],
    [(0, D6, 2), (2, B5, 1), (3, G5, 1)],
]

# Broken-chord pattern in eighths: indexes into (root, third, fifth, octave).
ARPEGGIO = (0, 2, 1, 2, 3, 2, 1, 2)


def _kick():
    n = int(0.22 * S.RATE)
    return S.tone(130, 0.22, ((1, 1.0),), S.envelope(n, 0.001, 0.07, release=0.05), sweep_to=45, sweep_time=0.12)


def _hat(seed):
    n = int(0.05 * S.RATE)
    return S.shaped(S.highpass(S.noise(0.05, seed), 6000), S.envelope(n, 0.0005, 0.012, release=0.01))


def _snap(seed):
    n = int(0.16 * S.RATE)
    body = S.lowpass(S.highpass(S.noise(0.16, seed), 900), 5000)
    return S.shaped(body, S.envelope(n, 0.001, 0.04, release=0.04))


def bgm():
    """A light 32-second tune (16 bars at 120 bpm) rendered round a loop: every tail that runs past
    the end sounds again at the start, so the file loops without a seam."""
    out = S.silence(len(PROGRESSION) * BAR)
    melody_bus = S.silence(len(PROGRESSION) * BAR)
    kick = _kick()
    for bar, ((root, chord), line) in enumerate(zip(PROGRESSION, MELODY)):
        t0 = bar * BAR
        tones = [root + 12 + chord[0], root + 12 + chord[1], root + 12 + chord[2], root + 24]
        # Pad: the chord held softly through the bar.
        for midi in tones[:3]:
            S.mix_into(out, _note(midi, BAR + 0.3, MALLET, attack=0.12, decay=1.2, sustain=0.5, release=0.3), t0, 0.05, wrap=True)
        # Broken chord in eighths.
        for k, idx in enumerate(ARPEGGIO):
            S.mix_into(out, _note(tones[idx] + 12, 0.4, MALLET, decay=0.12, release=0.08), t0 + k * BEAT / 2, 0.09, wrap=True)
        # Bass on beats 1 and 3, a pickup on the last eighth.
        for beat, length, gain in ((0, 1.6, 0.36), (2, 1.2, 0.3), (3.5, 0.45, 0.2)):
            S.mix_into(out, _note(root, length * BEAT, ((1, 1.0), (2, 0.35)), attack=0.006, decay=0.35, release=0.08),
                       t0 + beat * BEAT, gain, wrap=True)
        for beat, midi, length in line:
            S.mix_into(melody_bus, _note(midi, length * BEAT + 0.25, MALLET, attack=0.005, decay=0.35, release=0.12),
                       t0 + beat * BEAT, 0.3, wrap=True)
        # Drums: kick on 1 and 3, snap on 2 and 4, hats on the off-beats.
        for beat in range(4):
            if beat % 2 == 0:
                S.mix_into(out, kick, t0 + beat * BEAT, 0.3, wrap=True)
            else:
                S.mix_into(out, _snap(1000 + bar * 4 + beat), t0 + beat * BEAT, 0.1, wrap=True)
            S.mix_into(out, _hat(2000 + bar * 4 + beat), t0 + (beat + 0.5) * BEAT, 0.05, wrap=True)
    S.echo(melody_bus, ((0.75 * BEAT, 0.22), (1.5 * BEAT, 0.1)), wrap=True)
    S.mix_into(out, melody_bus, 0.0, 1.0)
    return S.normalise(out, peak=0.8)


SOUNDS = {
    "BGM": bgm,
    "Bonus": bonus,
    "Button": button,
    "Explode": explode,
    "Praise": praise,
}

# What each sound is for, with the sound-table id the game plays it by.
PURPOSES = {
    "BGM": "Background music, loops seamlessly (16 bars at 120 bpm); sound id 1, group Music.",
    "Bonus": "Bright chime: bonus icon appears, bonus claim starts, level passed; sound id 2.",
    "Button": "Soft click for buttons; sound id 3.",
    "Explode": "Short pop of a removed block; sound id 4.",
    "Praise": "Happy arpeggio with the praise text for a group of 6 or more; sound id 5.",
}

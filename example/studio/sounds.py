"""A music box and the sea. Every sound is a list of samples between -1 and 1."""

import functools
import math
from random import Random

RATE = 22050

# A waltz, bar by bar: the three beats of the tune ("-" holds a note), and the chord that is broken under it.
LULLABY = [
    ("E5 G5 C6", "C4 G4 E4"), ("B5 - G5", "B3 G4 E4"), ("A5 C6 A5", "F3 C4 A4"), ("G5 - -", "C4 G4 E4"),
    ("F5 A5 D6", "D4 A4 F4"), ("C6 - E5", "A3 E4 C5"), ("F5 E5 C5", "F3 C4 A4"), ("D5 - -", "G3 D4 B4"),
    ("E5 G5 C6", "C4 G4 E4"), ("E6 - D6", "G#3 E4 B4"), ("C6 B5 A5", "A3 E4 C5"), ("A5 - G#5", "F3 C4 F4"),
    ("G5 C6 E5", "G3 E4 C5"), ("F5 A5 B4", "G3 D4 F4"), ("D5 - C5", "C4 G4 E4"), ("- - -", "C3 G3 E4"),
]


@functools.cache
def tine(note):
    """One tooth of the music box's comb. Its overtones are the first to die away."""
    semitones = "C D EF G A B".index(note[0]) + ("#" in note) + 12 * int(note[-1])
    pitch = 440 * 2 ** ((semitones - 57) / 12)
    partials = [p for p in [(1, 1, 2.4), (2, 0.25, 4), (4, 0.08, 8), (6.27, 0.05, 18)] if p[0] * pitch < RATE / 2]
    return [min(t * 400, 1) * sum(level * math.exp(-decay * t) * math.sin(math.tau * pitch * ratio * t)
                                  for ratio, level, decay in partials)
            for t in (i / RATE for i in range(3 * RATE))]


def scaled(samples, peak):
    gain = peak / max(map(abs, samples))
    return [sample * gain for sample in samples]


def played(notes, seconds, looping=False):
    """Plays (time, note, loudness) with some echo. What rings past the end of a loop is heard at its start."""
    length = round(seconds * RATE)
    mix = [0.0] * length
    for time, note, loudness in notes:
        for delay, echo in [(0, 1), (0.21, 0.25), (0.43, 0.1)]:
            for i, sample in enumerate(tine(note), round((time + delay) * RATE)):
                if looping or i < length:
                    mix[i % length] += sample * loudness * echo
    return scaled(mix if looping else [s * min((1 - i / length) * 3, 1) for i, s in enumerate(mix)], 0.5)


def run(notes, gap, seconds):
    return played([(i * gap, note, 1) for i, note in enumerate(notes.split())], seconds)


def lullaby():
    beat = 0.6
    notes = [((3 * bar + i) * beat, note, loudness)
             for bar, voices in enumerate(LULLABY)
             for voice, loudness in zip(voices, (1, 0.45))
             for i, note in enumerate(voice.split()) if note != "-"]
    return played(notes, 3 * beat * len(LULLABY), looping=True)


def waves():
    """One wave that swells and draws back: noise that grows brighter as it grows louder."""
    dice, length, level, samples = Random(1), 6 * RATE, 0, []
    for i in range(length):
        swell = math.sin(math.pi * (i / length) ** 0.7) ** 2
        level += (dice.uniform(-1, 1) - level) * (0.04 + 0.12 * swell)
        samples.append(level * (0.3 + swell))
    return scaled(samples, 0.2)


def star_voice():
    return run("G6 E6 C7", 0.09, 1.2)


def fall():
    return run("C7 A6 G6 E6 D6 C6 A5 G5 E5 C4", 0.07, 2)


def choose():
    return run("C6 G6", 0.05, 0.5)


def ascent(seconds):
    return run("C4 G4 C5 D5 E5 G5 C5 E5 G5 A5 C6 D6 E6 G6 A6 C7", 0.2, seconds)

#!/usr/bin/env python3
"""Writes the game's music as Standard MIDI files in content/music/.

Only the standard library is used and the output is the same on every run: melodies come from a
small seeded generator of our own (not the random module, whose algorithms may change), so the
committed .mid files can be checked against a fresh run.

    python3 content/src/music/compose.py [--out DIR]

Each track is a few sections of chords, bass, drums and a melody built from motifs that repeat
and answer each other, voiced for a General MIDI SoundFont.
"""
import argparse
import os
import struct

TICKS = 480  # per quarter note

# General MIDI programs (0-based) and drum keys used below.
PIANO, EPIANO, CLAV, VIBES, ORGAN = 0, 4, 7, 11, 16
NYLON, CLEAN_GTR, MUTED_GTR, OVERDRIVE = 24, 27, 28, 29
UPRIGHT, FINGER_BASS, FRETLESS, SLAP, SYNTH_BASS = 32, 33, 35, 36, 38
STRINGS, SLOW_STRINGS, TREMOLO, CELLO, TIMPANI = 48, 49, 44, 42, 47
TRUMPET, MUTED_TRUMPET, HORN, BRASS = 56, 59, 60, 61
FLUTE, SQUARE_LEAD, SAW_LEAD, WARM_PAD, CHOIR_PAD, BOWED_PAD = 73, 80, 81, 89, 91, 92
KICK, RIM, SNARE, CLAP, HAT, PEDAL_HAT, OPEN_HAT, LOW_TOM, MID_TOM, HIGH_TOM = 36, 37, 38, 39, 42, 44, 46, 45, 47, 50
CRASH, RIDE, TAMBOURINE, SHAKER = 49, 51, 54, 70

CHORDS = {
    "maj": (0, 4, 7), "min": (0, 3, 7), "maj7": (0, 4, 7, 11), "min7": (0, 3, 7, 10), "7": (0, 4, 7, 10),
    "sus4": (0, 5, 7), "sus2": (0, 2, 7), "add9": (0, 4, 7, 14), "min9": (0, 3, 7, 10, 14), "dim": (0, 3, 6),
}
NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "Ab": 8, "A": 9,
        "Bb": 10, "B": 11}
MAJOR, MINOR, DORIAN = (0, 2, 4, 5, 7, 9, 11), (0, 2, 3, 5, 7, 8, 10), (0, 2, 3, 5, 7, 9, 10)


class Rng:
    """xorshift32: tiny, fast and the same everywhere."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def choice(self, items):
        return items[self.below(len(items))]

    def chance(self, percent):
        return self.below(100) < percent


def chord(name):
    """'Am7' -> (root pitch class, intervals)."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    rest = name[len(root):]
    quality = {"": "maj", "m": "min", "m7": "min7", "m9": "min9"}.get(rest, rest)
    return NOTE[root], CHORDS[quality]


class Part:
    def __init__(self, name, channel, program, volume, pan, reverb, chorus):
        self.name, self.channel, self.program = name, channel, program
        self.volume, self.pan, self.reverb, self.chorus = volume, pan, reverb, chorus
        self.notes = []  # (start beat, length in beats, pitch, velocity)

    def note(self, start, length, pitch, velocity):
        self.notes.append((start, length, int(pitch), max(1, min(127, int(velocity)))))


class Song:
    def __init__(self, name, bpm, seed, gain_db=0.0):
        self.name, self.bpm, self.rng = name, bpm, Rng(seed)
        self.gain_db = gain_db  # evens out loudness between tracks (channel volume is about 40 dB per decade)
        self.parts = []
        self.length = 0.0  # beats

    def part(self, name, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        p = Part(name, channel, program, volume, pan, reverb, chorus)
        self.parts.append(p)
        return p

    def write(self, path):
        tracks = [self._conductor()] + [self._track(p) for p in self.parts]
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS))
            for body in tracks:
                f.write(b"MTrk" + struct.pack(">I", len(body)) + body)

    def _conductor(self):
        tempo = round(60_000_000 / self.bpm)
        events = [(0, meta(0x03, self.name.encode())), (0, meta(0x58, bytes([4, 2, 24, 8]))),
                  (0, meta(0x51, tempo.to_bytes(3, "big")))]
        return encode(events, ticks(self.length))

    def _track(self, p):
        ch = p.channel
        events = [(0, meta(0x03, p.name.encode()))]
        if ch != 9 or p.program:  # on the drum channel the program picks the kit
            events.append((0, bytes([0xC0 | ch, p.program])))
        volume = max(1, min(127, round(p.volume * 10 ** (self.gain_db / 40.0))))
        events += [(0, bytes([0xB0 | ch, 7, volume])), (0, bytes([0xB0 | ch, 10, p.pan])),
                   (0, bytes([0xB0 | ch, 91, p.reverb])), (0, bytes([0xB0 | ch, 93, p.chorus]))]
        timed = []
        for start, length, pitch, velocity in p.notes:
            on, off = ticks(start), ticks(start + length)
            timed.append((on, 1, bytes([0x90 | ch, pitch, velocity])))
            timed.append((max(on + 1, off - 2), 0, bytes([0x80 | ch, pitch, 0])))  # offs first at a tie
        timed.sort(key=lambda e: (e[0], e[1], e[2]))
        events += [(t, data) for t, _, data in timed]
        return encode(events, ticks(self.length))


def ticks(beats):
    return int(round(beats * TICKS))


def meta(kind, data):
    return bytes([0xFF, kind]) + vlq(len(data)) + data


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def encode(events, end_tick):
    body, now = bytearray(), 0
    for tick, data in events:
        body += vlq(tick - now) + data
        now = tick
    body += vlq(max(0, end_tick - now)) + meta(0x2F, b"")
    return bytes(body)


# ---- building blocks -------------------------------------------------------------------------


def voicing(name, center, previous):
    """Chord tones near `center`, moving as little as possible from the previous voicing."""
    root, intervals = chord(name)
    best, best_cost = None, None
    for inversion in range(len(intervals)):
        notes = sorted(((root + i) % 12) + 12 * ((center - 7) // 12) for i in intervals)
        notes = [n + 12 if k < inversion else n for k, n in enumerate(notes)]
        notes = sorted(notes)
        while notes[0] < center - 7:
            notes = [n + 12 for n in notes]
        cost = sum(abs(a - b) for a, b in zip(notes, previous)) if previous else abs(sum(notes) / len(notes) - center)
        if best_cost is None or cost < best_cost:
            best, best_cost = notes, cost
    return best


def pads(part, progression, start, beats_per_chord, center, velocity, rng, restrike=None):
    previous = None
    for k, name in enumerate(progression):
        notes = voicing(name, center, previous)
        previous = notes
        at = start + k * beats_per_chord
        hits = restrike or [(0, beats_per_chord)]
        for offset, length in hits:
            for n in notes:
                part.note(at + offset, length, n, velocity + rng.below(6))


def arpeggio(part, progression, start, beats_per_chord, center, velocity, rng, pattern, step=0.5):
    previous = None
    for k, name in enumerate(progression):
        notes = voicing(name, center, previous)
        previous = notes
        tones = notes + [notes[0] + 12, notes[1] + 12]
        at = start + k * beats_per_chord
        for i in range(int(beats_per_chord / step)):
            index = pattern[i % len(pattern)]
            accent = 8 if i % 4 == 0 else 0
            part.note(at + i * step, step * 1.6, tones[index % len(tones)], velocity + accent + rng.below(6))


def bassline(part, progression, start, beats_per_chord, octave_root, velocity, rng, pattern):
    """pattern: (offset, length, interval) steps within one chord; interval 12 is the octave."""
    for k, name in enumerate(progression):
        root, intervals = chord(name)
        pitch = octave_root + ((root - octave_root) % 12)
        at = start + k * beats_per_chord
        for offset, length, interval in pattern:
            if offset < beats_per_chord:
                part.note(at + offset, length, pitch + interval, velocity + (6 if offset == 0 else 0) + rng.below(5))


def drums(part, bars, start, grid, velocity, rng, fill_every=4, fill=None):
    """grid: {key: string of one char per step}, 'x' hit, 'o' soft, '.' rest; 16 steps a bar."""
    for bar in range(bars):
        last = fill and (bar % fill_every == fill_every - 1)
        pattern = fill if last else grid
        for key, steps in pattern.items():
            per = 4.0 / len(steps)
            for i, c in enumerate(steps):
                if c in "xo":
                    v = velocity if c == "x" else velocity * 0.6
                    part.note(start + bar * 4 + i * per, per * 0.9, key, v + rng.below(8) - 4)


def melody(part, progression, start, beats_per_chord, scale_root, scale, low, high, velocity, rng, rhythms, phrase_bars=4):
    """A melody in phrases of motifs: phrase A, its answer, A again, a closing answer on the tonic."""
    def chord_tones(name):
        root, intervals = chord(name)
        return {(root + i) % 12 for i in intervals}

    def scale_pitches():
        return [p for p in range(low, high + 1) if (p - scale_root) % 12 in scale]

    pitches = scale_pitches()
    bars = int(len(progression) * beats_per_chord / 4)

    def make_phrase(first_bar, seed_pitch, closing):
        notes, current = [], seed_pitch
        for b in range(phrase_bars):
            bar = first_bar + b
            rhythm = rhythms[rng.below(len(rhythms))] if b < phrase_bars - 1 else rhythms[0]
            for offset, length in rhythm:
                beat = bar * 4 + offset
                name = progression[min(len(progression) - 1, int(beat // beats_per_chord))]
                tones = chord_tones(name)
                strong = offset in (0, 2)
                index = pitches.index(min(pitches, key=lambda p: abs(p - current)))
                move = rng.choice([-2, -1, -1, 1, 1, 2, 0, 3, -3])
                index = max(0, min(len(pitches) - 1, index + move))
                candidate = pitches[index]
                if strong:  # land on a chord tone on strong beats
                    candidate = min((p for p in pitches if p % 12 in tones), key=lambda p: abs(p - candidate))
                if closing and b == phrase_bars - 1 and offset == rhythm[-1][0]:
                    candidate = min((p for p in pitches if (p - scale_root) % 12 == 0), key=lambda p: abs(p - candidate))
                current = candidate
                notes.append((beat, length, candidate))
        return notes

    middle = pitches[len(pitches) // 2]
    phrases = max(1, bars // phrase_bars)
    first = make_phrase(0, middle, False)
    for ph in range(phrases):
        if ph % 2 == 0 and ph > 0:
            # Repeat the opening phrase, its strong notes fitted to the chords underneath.
            notes = []
            for beat, length, pitch in first:
                beat += ph * phrase_bars * 4
                name = progression[min(len(progression) - 1, int(beat // beats_per_chord))]
                tones = chord_tones(name)
                if (beat % 4) in (0, 2) and pitch % 12 not in tones:
                    pitch = min((p for p in pitches if p % 12 in tones), key=lambda p: abs(p - pitch))
                notes.append((beat, length, pitch))
        elif ph == 0:
            notes = first
        else:
            notes = make_phrase(ph * phrase_bars, first[-1][2], ph == phrases - 1)
        for beat, length, pitch in notes:
            accent = 10 if beat % 4 == 0 else (4 if beat % 2 == 0 else 0)
            part.note(start + beat, length, pitch, velocity + accent + rng.below(8))


def crash(part, at, velocity=96):
    part.note(at, 2, CRASH, velocity)


# ---- the tracks --------------------------------------------------------------------------------


def open_road():
    """Upbeat driving: bright major rock-pop, four on the floor in the chorus."""
    s = Song("Open Road", 126, 1, gain_db=-3.6)
    rng = s.rng
    dr = s.part("Drums", 9, 0, 110, 64, 30)
    bass = s.part("Bass", 1, FINGER_BASS, 105, 64, 10)
    gtr = s.part("Guitar", 2, OVERDRIVE, 72, 40, 40, 30)
    keys = s.part("Keys", 3, EPIANO, 80, 88, 50, 40)
    lead = s.part("Lead", 4, SAW_LEAD, 82, 70, 50, 20)
    pad = s.part("Pad", 5, WARM_PAD, 64, 64, 70, 60)
    verse = ["A", "E", "F#m", "D"] * 2
    chorus = ["D", "E", "C#m", "F#m", "D", "E", "A", "A"]
    rock = {KICK: "x.....x.x.......", SNARE: "....x.......x...", HAT: "x.x.x.x.x.x.x.x."}
    drive = {KICK: "x...x...x...x...", SNARE: "....x.......x...", HAT: "..x...x...x...x.", OPEN_HAT: "..............o."}
    fill = {KICK: "x.......x.......", SNARE: "....x...x.xxxxxx", HAT: "x.x.x.x........."}
    eighths = [(i * 0.5, 0.45, 0) for i in range(8)]
    octaves = [(0, 0.45, 0), (0.5, 0.45, 12), (1, 0.45, 0), (1.5, 0.45, 12), (2, 0.45, 0), (2.5, 0.45, 12),
               (3, 0.45, 0), (3.5, 0.45, 7)]
    rhythms = [[(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)], [(0, 0.5), (0.5, 0.5), (1, 1), (2, 1.5), (3.5, 0.5)],
               [(0, 1), (1, 0.5), (1.5, 1.5), (3, 0.5), (3.5, 0.5)], [(0, 2), (2, 0.5), (2.5, 0.5), (3, 1)]]
    t = 0
    # Intro: drums and bass, then keys.
    drums(dr, 4, t, rock, 92, rng, 4, fill)
    bassline(bass, verse[:4], t, 4, 33, 92, rng, eighths)
    arpeggio(keys, verse[:4], t, 4, 64, 62, rng, [0, 1, 2, 1, 3, 2, 1, 2])
    t += 16
    for section in range(2):
        crash(dr, t)
        drums(dr, 8, t, rock, 96, rng, 4, fill)
        bassline(bass, verse, t, 4, 33, 96, rng, eighths)
        arpeggio(keys, verse, t, 4, 64, 60, rng, [0, 1, 2, 1, 3, 2, 1, 2])
        melody(lead, verse, t, 4, NOTE["A"], MAJOR, 64, 81, 84, rng, rhythms)
        t += 32
        crash(dr, t)
        drums(dr, 8, t, drive, 100, rng, 8, fill)
        bassline(bass, chorus, t, 4, 33, 100, rng, octaves)
        pads(gtr, chorus, t, 4, 57, 84, rng, [(0, 1.5), (1.5, 1), (2.5, 1.5)])
        pads(pad, chorus, t, 4, 67, 58, rng)
        melody(lead, chorus, t, 4, NOTE["A"], MAJOR, 66, 84, 90, rng, rhythms)
        t += 32
    crash(dr, t)
    drums(dr, 2, t, rock, 90, rng)
    pads(pad, ["A", "A"], t, 4, 67, 60, rng)
    bass.note(t, 8, 33, 96)
    gtr.note(t, 6, 45, 90)
    gtr.note(t, 6, 52, 90)
    s.length = t + 8
    return s


def harbour_lights():
    """Calm menu: warm electric piano, soft pad and fretless bass in slow major-seventh chords."""
    s = Song("Harbour Lights", 78, 2, gain_db=4.5)
    rng = s.rng
    ep = s.part("Electric Piano", 0, EPIANO, 92, 56, 70, 50)
    pad = s.part("Pad", 1, WARM_PAD, 70, 72, 80, 70)
    bass = s.part("Bass", 2, FRETLESS, 90, 64, 40)
    lead = s.part("Vibraphone", 3, VIBES, 84, 80, 80, 30)
    dr = s.part("Brushes", 9, 40, 70, 64, 50)
    a = ["Fmaj7", "Dm7", "Bbmaj7", "Csus4"] * 2
    b = ["Gm7", "Am7", "Bbmaj7", "C7", "Dm7", "Am7", "Bbmaj7", "Csus4"]
    soft = {KICK: "x.........x.....", RIM: "........o.......", SHAKER: "o.o.o.o.o.o.o.o."}
    rhythms = [[(0, 2), (2, 1), (3, 1)], [(0, 1.5), (1.5, 0.5), (2, 2)], [(0, 3), (3, 1)], [(0.5, 1), (1.5, 1), (2.5, 1.5)]]
    t = 0
    arpeggio(ep, a[:4], t, 4, 62, 58, rng, [0, 2, 1, 3, 2, 1, 0, 1])
    pads(pad, a[:4], t, 4, 65, 50, rng)
    bassline(bass, a[:4], t, 4, 29, 80, rng, [(0, 3.5, 0)])
    t += 16
    for section in range(2):
        arpeggio(ep, a, t, 4, 62, 56, rng, [0, 2, 1, 3, 2, 1, 0, 1])
        pads(pad, a, t, 4, 65, 48, rng)
        bassline(bass, a, t, 4, 29, 82, rng, [(0, 2.5, 0), (2.5, 1.5, 7)])
        melody(lead, a, t, 4, NOTE["F"], MAJOR, 65, 82, 72, rng, rhythms)
        drums(dr, 8, t, soft, 60, rng)
        t += 32
        arpeggio(ep, b, t, 4, 62, 56, rng, [0, 1, 2, 3, 2, 1, 2, 3])
        pads(pad, b, t, 4, 65, 50, rng)
        bassline(bass, b, t, 4, 29, 82, rng, [(0, 2.5, 0), (2.5, 1.5, 7)])
        melody(lead, b, t, 4, NOTE["F"], MAJOR, 67, 84, 70, rng, rhythms)
        drums(dr, 8, t, soft, 62, rng)
        t += 32
    pads(ep, ["Fmaj7"], t, 8, 62, 60, rng)
    pads(pad, ["Fmaj7"], t, 8, 65, 50, rng)
    bass.note(t, 8, 29, 80)
    s.length = t + 8
    return s


def rising_tide():
    """Tense water: minor ostinato in strings over low pedals, timpani swells and a horn line."""
    s = Song("Rising Tide", 100, 3, gain_db=4.1)
    rng = s.rng
    ost = s.part("Strings Ostinato", 0, STRINGS, 92, 50, 60)
    low = s.part("Low Strings", 1, CELLO, 96, 70, 60)
    horn = s.part("Horns", 2, HORN, 88, 64, 70)
    timp = s.part("Timpani", 3, TIMPANI, 100, 64, 60)
    synth = s.part("Pulse", 4, SYNTH_BASS, 70, 64, 30)
    pad = s.part("Choir", 5, CHOIR_PAD, 62, 64, 90, 40)
    dr = s.part("Drums", 9, 0, 90, 64, 40)
    a = ["Dm", "Dm", "Bb", "Bb", "Gm", "Gm", "A", "A"]
    b = ["Dm", "C", "Bb", "A", "Gm", "Bb", "A7", "A7"]
    toms = {LOW_TOM: "x..x..x.....x...", KICK: "x.......x.......", MID_TOM: "..........x...x."}
    drive = {KICK: "x..x..x.x..x..x.", SNARE: "....x.......x...", HAT: "x.xxx.xxx.xxx.xx", LOW_TOM: "..............xx"}
    rhythms = [[(0, 3), (3, 1)], [(0, 1.5), (1.5, 0.5), (2, 2)], [(0, 2), (2, 1), (3, 1)]]
    t = 0
    arpeggio(ost, a[:4], t, 4, 62, 60, rng, [0, 1, 2, 1], 0.25)
    bassline(low, a[:4], t, 4, 38, 80, rng, [(0, 4, 0)])
    timp.note(t, 2, 38, 80)
    timp.note(t + 8, 2, 34, 84)
    t += 16
    for section in range(2):
        arpeggio(ost, a, t, 4, 62, 62, rng, [0, 1, 2, 1], 0.25)
        bassline(low, a, t, 4, 38, 86, rng, [(0, 1.5, 0), (1.5, 0.5, 0), (2, 2, 0)])
        bassline(synth, a, t, 4, 26, 74, rng, [(i * 0.5, 0.4, 0) for i in range(8)])
        drums(dr, 8, t, toms, 84, rng)
        melody(horn, a, t, 4, NOTE["D"], MINOR, 57, 74, 80, rng, rhythms)
        for k in range(0, 8, 2):
            timp.note(t + k * 4, 1, 38 if a[k] == "Dm" else 33, 90)
        t += 32
        arpeggio(ost, b, t, 4, 64, 66, rng, [0, 2, 1, 2], 0.25)
        bassline(low, b, t, 4, 38, 90, rng, [(0, 1.5, 0), (1.5, 0.5, 0), (2, 2, 0)])
        bassline(synth, b, t, 4, 26, 78, rng, [(i * 0.5, 0.4, 0) for i in range(8)])
        pads(pad, b, t, 4, 62, 56, rng)
        drums(dr, 8, t, drive, 92, rng)
        crash(dr, t, 100)
        melody(horn, b, t, 4, NOTE["D"], MINOR, 60, 77, 88, rng, rhythms)
        t += 32
    timp.note(t, 4, 38, 100)
    for n in (50, 53, 57):
        ost.note(t, 6, n, 70)
        pad.note(t, 6, n + 12, 56)
    low.note(t, 6, 38, 90)
    s.length = t + 8
    return s


def coastal_sprint():
    """Funky and quick: slap bass, clavinet and brass stabs on a dorian vamp."""
    s = Song("Coastal Sprint", 112, 4, gain_db=1.1)
    rng = s.rng
    dr = s.part("Drums", 9, 0, 108, 64, 30)
    bass = s.part("Slap Bass", 1, SLAP, 100, 64, 10)
    clav = s.part("Clavinet", 2, CLAV, 76, 40, 30)
    brass = s.part("Brass", 3, BRASS, 84, 84, 50)
    lead = s.part("Lead", 4, SQUARE_LEAD, 70, 64, 50, 30)
    organ = s.part("Organ", 5, ORGAN, 58, 64, 50, 40)
    a = ["Em7", "Em7", "A7", "A7"] * 2
    b = ["Cmaj7", "D", "Bm7", "Em7", "Cmaj7", "D", "Bm7", "A7"]
    funk = {KICK: "x..x..x...x..x..", SNARE: "....x..o.o..x...", HAT: "xxxxxxxxxxxxxxxx", OPEN_HAT: "......o........."}
    fill = {KICK: "x..x..x.........", SNARE: "....x...xoxoxxxx", HAT: "xxxxxxxx........"}
    slap = [(0, 0.4, 0), (0.75, 0.25, 12), (1.5, 0.25, 0), (2, 0.4, 0), (2.5, 0.25, 10), (3, 0.25, 12), (3.5, 0.4, 7)]
    rhythms = [[(0, 0.5), (0.5, 0.5), (1.5, 1), (3, 0.5), (3.5, 0.5)], [(0, 1), (1.5, 0.5), (2, 1.5), (3.5, 0.5)],
               [(0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 2)]]
    t = 0
    drums(dr, 4, t, funk, 96, rng, 4, fill)
    bassline(bass, a[:4], t, 4, 28, 96, rng, slap)
    t += 16
    for section in range(2):
        crash(dr, t)
        drums(dr, 8, t, funk, 98, rng, 4, fill)
        bassline(bass, a, t, 4, 28, 98, rng, slap)
        pads(clav, a, t, 4, 64, 70, rng, [(0.5, 0.2), (1.25, 0.2), (2.5, 0.2), (3.25, 0.2)])
        melody(lead, a, t, 4, NOTE["E"], DORIAN, 64, 81, 82, rng, rhythms)
        t += 32
        crash(dr, t)
        drums(dr, 8, t, funk, 102, rng, 4, fill)
        bassline(bass, b, t, 4, 28, 100, rng, slap)
        pads(brass, b, t, 4, 64, 92, rng, [(0, 0.4), (1.5, 0.4), (3, 0.8)])
        pads(organ, b, t, 4, 60, 60, rng)
        melody(lead, b, t, 4, NOTE["E"], DORIAN, 66, 84, 86, rng, rhythms)
        t += 32
    crash(dr, t)
    pads(brass, ["Em7"], t, 4, 64, 96, rng, [(0, 3)])
    bass.note(t, 3, 28, 100)
    s.length = t + 6
    return s


def sunset_garage():
    """Laid back: swung Rhodes, upright bass, brushes and a muted trumpet, for the garage."""
    s = Song("Sunset Garage", 86, 5, gain_db=2.8)
    rng = s.rng
    keys = s.part("Rhodes", 0, EPIANO, 90, 50, 60, 50)
    bass = s.part("Upright Bass", 1, UPRIGHT, 100, 64, 30)
    gtr = s.part("Nylon Guitar", 2, NYLON, 80, 90, 50)
    tp = s.part("Muted Trumpet", 3, MUTED_TRUMPET, 86, 70, 60)
    dr = s.part("Drums", 9, 40, 88, 64, 40)
    a = ["Bbmaj7", "Gm7", "Cm7", "F7"] * 2
    b = ["Ebmaj7", "Dm7", "Gm7", "C7", "Cm7", "F7", "Bbmaj7", "F7"]
    swing = {KICK: "x.....x...x.....", SNARE: "....o.......o...", RIDE: "x..xx..xx..xx..x", PEDAL_HAT: "....x.......x..."}
    walk = [(0, 0.9, 0), (1, 0.9, 7), (2, 0.9, 12), (3, 0.9, 10)]
    rhythms = [[(0, 1.5), (1.67, 0.33), (2, 2)], [(0.67, 0.33), (1, 1), (2, 1), (3, 1)], [(0, 3), (3.33, 0.67)]]
    t = 0
    pads(keys, a[:4], t, 4, 62, 58, rng, [(0, 1.5), (2.67, 1.33)])
    bassline(bass, a[:4], t, 4, 34, 88, rng, [(0, 1.9, 0), (2, 1.9, 7)])
    t += 16
    for section in range(2):
        pads(keys, a, t, 4, 62, 60, rng, [(0, 1.5), (2.67, 1.33)])
        bassline(bass, a, t, 4, 34, 90, rng, walk)
        arpeggio(gtr, a, t, 4, 60, 52, rng, [0, 2, 1, 3], 1.0)
        drums(dr, 8, t, swing, 72, rng)
        melody(tp, a, t, 4, NOTE["Bb"], MAJOR, 62, 79, 76, rng, rhythms)
        t += 32
        pads(keys, b, t, 4, 62, 62, rng, [(0, 1.5), (2.67, 1.33)])
        bassline(bass, b, t, 4, 34, 92, rng, walk)
        arpeggio(gtr, b, t, 4, 60, 54, rng, [0, 2, 1, 3], 1.0)
        drums(dr, 8, t, swing, 74, rng)
        melody(tp, b, t, 4, NOTE["Bb"], MAJOR, 63, 81, 80, rng, rhythms)
        t += 32
    pads(keys, ["Bbmaj7"], t, 8, 62, 60, rng)
    bass.note(t, 6, 34, 90)
    s.length = t + 8
    return s


TRACKS = {
    "open_road": open_road,
    "harbour_lights": harbour_lights,
    "rising_tide": rising_tide,
    "coastal_sprint": coastal_sprint,
    "sunset_garage": sunset_garage,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "music")))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, build in TRACKS.items():
        song = build()
        path = os.path.join(args.out, name + ".mid")
        song.write(path)
        seconds = song.length * 60.0 / song.bpm
        print(f"{path}: {song.name}, {song.bpm} bpm, {seconds:.0f} s")


if __name__ == "__main__":
    main()

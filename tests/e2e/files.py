"""The files a user keeps: default.mid, Sonabrix.ini and SONABRIX.SCR, read as they lie on disk."""

import os
import re
import struct
from dataclasses import dataclass

TICKS_PER_QUARTER = 120

# The fifteen keys in the order the program writes them, with a first start's values.
FIRST_START_PROFILE = [
    ("HarmonicIntervals", 0), ("ArpeggioChords", 0), ("Tempo", 0), ("MaxInterval", 13),
    ("LowestNote", 48), ("HighestNote", 61), ("Volume", 100), ("Duration", 120),
    ("Instrument", 57), ("LearningMode", 2107), ("ScaleMode", 0), ("Tones", 3),
    ("Inversion", 0), ("ScaleDirection", 0), ("ScaleNotes", 8),
]


@dataclass(frozen=True)
class Note:
    key: int
    start_seconds: float
    end_seconds: float


@dataclass(frozen=True)
class MidiSong:
    microseconds_per_quarter: int
    notes: tuple

    @property
    def keys(self):
        return [note.key for note in self.notes]


def _variable_length(data, position):
    value = 0
    while True:
        byte = data[position]
        position += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, position


def read_song(path):
    """The tempo and the notes of a Standard MIDI File, in the order they start."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:4] != b"MThd":
        raise AssertionError(f"{path} is no MIDI file")
    header_length = struct.unpack(">I", data[4:8])[0]
    division = struct.unpack(">H", data[12:14])[0]
    if division != TICKS_PER_QUARTER:
        raise AssertionError(f"{path} has {division} ticks per quarter")
    position = 8 + header_length
    tempo = 500000
    starts = []  # (tick, key), with the tick it ends added when its note-off comes
    while position < len(data):
        chunk, length = data[position:position + 4], struct.unpack(">I", data[position + 4:position + 8])[0]
        track, position = data[position + 8:position + 8 + length], position + 8 + length
        if chunk != b"MTrk":
            continue
        tick, at, status, sounding = 0, 0, 0, {}
        while at < len(track):
            delta, at = _variable_length(track, at)
            tick += delta
            if track[at] & 0x80:
                status, at = track[at], at + 1
            if status == 0xFF:
                kind, (length_, at) = track[at], _variable_length(track, at + 1)
                if kind == 0x51:
                    tempo = int.from_bytes(track[at:at + 3], "big")
                at += length_
                if kind == 0x2F:
                    break
            elif status in (0xF0, 0xF7):
                length_, at = _variable_length(track, at)
                at += length_
            elif status & 0xF0 in (0xC0, 0xD0):
                at += 1
            else:
                first, second = track[at], track[at + 1]
                at += 2
                if status & 0xF0 == 0x90 and second > 0:
                    sounding.setdefault(first, []).append(len(starts))
                    starts.append([tick, first, None])
                elif status & 0xF0 in (0x80, 0x90) and sounding.get(first):
                    starts[sounding[first].pop(0)][2] = tick
    seconds = tempo / 1e6 / TICKS_PER_QUARTER
    notes = tuple(Note(key, start * seconds, (end if end is not None else start) * seconds)
                  for start, key, end in sorted(starts, key=lambda item: (item[0], item[1])))
    return MidiSong(tempo, notes)


def encode_value(value):
    """A setting as the profile keeps it: 4 bytes, least significant first, in hex."""
    return struct.pack("<i", value).hex().upper()


def write_profile(directory, **changes):
    """A complete profile: a first start's values with the given ones changed."""
    values = dict(FIRST_START_PROFILE)
    for key, value in changes.items():
        if key not in values:
            raise KeyError(key)
        values[key] = value
    lines = ["[Sonabrix]"] + [f"{key}={encode_value(value)}" for key, value in values.items()]
    with open(os.path.join(directory, "Sonabrix.ini"), "w", encoding="ascii") as file:
        file.write("\n".join(lines) + "\n")


def read_profile(directory):
    """The keys of the [Sonabrix] group in file order, each checked to be 8 hex digits."""
    with open(os.path.join(directory, "Sonabrix.ini"), encoding="ascii") as file:
        text = file.read()
    group, entries = None, []
    for line in text.splitlines():
        line = line.strip()
        if not line:
            continue
        if line.startswith("["):
            group = line
            continue
        key, _, value = line.partition("=")
        if group != "[Sonabrix]" or not re.fullmatch(r"[0-9A-F]{8}", value):
            raise AssertionError(f"unexpected profile line {line!r} in {group}")
        entries.append((key, struct.unpack("<i", bytes.fromhex(value))[0]))
    return entries


@dataclass
class Scores:
    pairs: list        # 17 (correct, tries)
    intervals: list    # 17 x 17 [asked][answered]
    chords: list       # 5 x 5
    scales: list       # 5 x 5

    def total(self):
        return (sum(c + t for c, t in self.pairs) + sum(map(sum, self.intervals))
                + sum(map(sum, self.chords)) + sum(map(sum, self.scales)))


def score_file_bytes(scores):
    """The file the program writes for these counts: a blank after every number, CR LF lines."""
    lines = [[c, t, *row] for (c, t), row in zip(scores.pairs, scores.intervals)]
    lines += scores.chords + scores.scales
    return b"".join(("".join(f"{n} " for n in line) + "\r\n").encode() for line in lines)


def zero_scores():
    return Scores([(0, 0)] * 17, [[0] * 17 for _ in range(17)], [[0] * 5 for _ in range(5)],
                  [[0] * 5 for _ in range(5)])


def read_scores(directory, name="SONABRIX.SCR"):
    with open(os.path.join(directory, name), "rb") as file:
        numbers = [int(token) for token in file.read().split()]
    if len(numbers) != 373:
        raise AssertionError(f"{name} holds {len(numbers)} numbers, not 373")
    pairs, intervals = [], []
    for k in range(17):
        line = numbers[19 * k:19 * k + 19]
        pairs.append((line[0], line[1]))
        intervals.append(line[2:])
    rest = numbers[17 * 19:]
    return Scores(pairs, intervals, [rest[5 * n:5 * n + 5] for n in range(5)],
                  [rest[25 + 5 * n:25 + 5 * n + 5] for n in range(5)])

"""What the journeys hear: the null sink's monitor, recorded by parec as raw 16-bit mono samples
at 44100 Hz. Positions are sample counts of the recording itself, never wall-clock times: a key
press is placed at the number of samples recorded when it was sent."""

import math
import os
import subprocess
import time
from array import array

RATE = 44100
AUDIO_TOOL = os.environ.get("SONABRIX_E2E_AUDIO", "sonabrix_e2e_audio")

AUDIBLE_DBFS = -60.0   # the first sample this loud is where a sound begins
SILENT_DBFS = -70.0    # below this over a tenth of a second, the last sound has died away
# Where in a note its pitch is measured: past the attack and the previous note's release.
NOTE_WINDOW = (0.3, 0.9)
# A stream that runs dry leaves gaps of exact zeros. The pitch is judged from what arrived (the
# benchmarks count the gaps); only a note of which almost nothing arrived can't be judged.
MOST_GAPS = 0.7


class Damaged(Exception):
    """Almost nothing of a note arrived: the sound server or the machine, not a wrong note."""


def _wait(condition, timeout, what, interval=0.02):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value is not None and value is not False:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout} s in vain for {what}")
        time.sleep(interval)


def _tool(*arguments):
    result = subprocess.run([AUDIO_TOOL, *map(str, arguments)], capture_output=True, text=True, timeout=30)
    return result.stdout.strip()


class Recording:
    def __init__(self, path):
        self.path = path

    def position(self):
        """Samples recorded so far."""
        return os.stat(self.path).st_size // 2

    def wait_flowing(self, timeout=20):
        """The sound server stalls a fresh monitor for a while: wait until samples arrive."""
        first = _wait(lambda: self.position() or None, timeout, "the recording to start")
        _wait(lambda: self.position() > first + RATE // 20 or None, timeout, "the recording to flow")

    def samples(self, start, end=None):
        """Samples from start up to end (or all recorded so far)."""
        with open(self.path, "rb") as file:
            file.seek(2 * start)
            data = file.read() if end is None else file.read(2 * max(0, end - start))
        values = array("h")
        values.frombytes(data[:len(data) // 2 * 2])
        return values

    def onset(self, start, threshold=AUDIBLE_DBFS):
        """The first audible sample at or after start, or None."""
        return self._first_loud(start, self.samples(start), threshold)

    @staticmethod
    def _first_loud(start, values, threshold):
        limit = int(32768 * 10 ** (threshold / 20))
        if not values or (max(values) < limit and min(values) > -limit):
            return None
        return start + next(i for i, value in enumerate(values) if abs(value) >= limit)

    def wait_onset(self, start, timeout=15, threshold=AUDIBLE_DBFS):
        """Reads on as the recording grows until a sound begins at or after start."""
        scanned = [start]

        def found():
            values = self.samples(scanned[0])
            onset = self._first_loud(scanned[0], values, threshold)
            scanned[0] += len(values)
            return onset
        return _wait(found, timeout, f"a sound after sample {start}", interval=0.005)

    def peak(self, start, end):
        """The loudest sample between start and end, in dBFS."""
        values = self.samples(start, end)
        loudest = max(max(values), -min(values)) if values else 0
        return 20 * math.log10(loudest / 32768) if loudest else -200.0

    def wait_silence(self, timeout=15, span=RATE // 10):
        """Waits until the last tenth of a second was silent; gives the position then."""
        def silent():
            end = self.position()
            return end if end > span and self.peak(end - span, end) < SILENT_DBFS else None
        return _wait(silent, timeout, "silence", interval=0.02)

    def gap_share(self, start, end):
        """The share of the samples between start and end that the stream's underruns left out."""
        return float(_tool("gaps", self.path, start, end))

    def stays_silent(self, start, seconds):
        """True when nothing sounds for the given time after start."""
        end = start + int(seconds * RATE)
        _wait(lambda: self.position() >= end or None, seconds + 10, "the recording to go on")
        return self.onset(start) is None or self.onset(start) >= end

    def key_level(self, start, end, key):
        """How loud a key sounds between start and end, in dBFS."""
        return float(_tool("level", self.path, start, end, key))

    def pitch(self, start, end):
        text = _tool("pitch", self.path, start, end)
        if not text or text == "none":
            return None
        return int(text.split()[0])

    def levels_of_chord(self, onset, song):
        """For a song whose notes all sound together: the peak level while they sound, and the
        peak level where a second note would sound if they were played one after the other."""
        length = song.notes[0].end_seconds - song.notes[0].start_seconds
        end = onset + int(2 * length * RATE)
        _wait(lambda: self.position() >= end or None, 2 * length + 15, "the whole chord")
        during = self.peak(onset + int(NOTE_WINDOW[0] * length * RATE), onset + int(NOTE_WINDOW[1] * length * RATE))
        after = self.peak(onset + int(1.4 * length * RATE), onset + int(1.9 * length * RATE))
        return during, after

    def heard(self, onset, song):
        """The keys heard from onset on, one per note of the song (a MidiSong), in its order,
        each judged from the parts of it that arrived. Raises Damaged when gaps leave a note
        too little to judge."""
        last_end = max(note.end_seconds for note in song.notes)
        end = onset + int(last_end * RATE)
        _wait(lambda: self.position() >= end or None, last_end + 15, "the whole song")
        keys = []
        for note in song.notes:
            length = note.end_seconds - note.start_seconds
            start = onset + int((note.start_seconds + NOTE_WINDOW[0] * length) * RATE)
            stop = onset + int((note.start_seconds + NOTE_WINDOW[1] * length) * RATE)
            share = self.gap_share(start, stop)
            if share > MOST_GAPS:
                raise Damaged(f"{share:.0%} of note {note.key} was lost to underruns")
            keys.append(self.pitch(start, stop))
        return keys

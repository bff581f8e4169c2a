"""What the sound path benchmark measures with: the journeys' desktop with a recorder that can be
stopped, one note followed from the press to its last audible sample, and idle CPU shares."""

import os
import subprocess
import sys
import time
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desktop import Desktop, stop_process, wait_for  # noqa: E402
from recording import AUDIBLE_DBFS, AUDIO_TOOL, RATE  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# Nothing audible for this long after a note's onset: the note, its reverb included, is over.
NOTE_OVER_SECONDS = 1.0
RECORDER_NICE = -10
# An onset this far before the press (in seconds) is no answer to it: the harness lost its clock.
UNPLACED = -0.02
# A press that brought no sound in this many seconds brought none.
SILENT_AFTER = 10


def log(text):
    print(time.strftime("%H:%M:%S"), text, file=sys.stderr, flush=True)


class BenchDesktop(Desktop):
    """The journeys' desktop, whose recorder can be stopped for the idle figures."""

    def __init__(self, name, keep=False, **arguments):
        super().__init__(name, **arguments)
        self.keep = keep
        self.stopped_recordings = 0
        self.recorder_nice = 0

    def __exit__(self, kind, value, traceback):
        self.stop(keep=self.keep or kind is not None)
        return False

    def _process(self, name):
        return next(p for p in self._processes if os.path.basename(p.args[0]) == name)

    @property
    def server_pid(self):
        return self._process("pulseaudio").pid

    def stop_recorder(self):
        recorder = self._process("parec")
        stop_process(recorder)
        self._processes.remove(recorder)
        # The next recorder starts a new file; the old one is kept for a look afterwards.
        self.stopped_recordings += 1
        os.rename(self.recording.path, f"{self.recording.path}.{self.stopped_recordings}")
        self.recording = None

    def start_recorder(self):
        self._start_recorder()

    def end(self, process, timeout=20):
        """Waits for a child that was asked to end; stops it if it does not."""
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            stop_process(process)
        self._processes.remove(process)

    def _start_recorder(self):
        super()._start_recorder()
        # The recorder is the instrument, not what is measured: a busy machine must not delay its
        # delivery, or the recording's clock slips against the presses.
        try:
            os.setpriority(os.PRIO_PROCESS, self._process("parec").pid, RECORDER_NICE)
            self.recorder_nice = RECORDER_NICE
        except OSError:
            self.recorder_nice = 0

    def own_pids(self):
        """The harness's own processes: this one, the display, the sound server, the recorder and
        what it started."""
        return [os.getpid()] + [process.pid for process in self._processes]

    def streams(self):
        """The sound server's playback streams, as it lists them, for a report on silence."""
        return subprocess.run(["pactl", "list", "sink-inputs"], env=self.base_env(), capture_output=True,
                              text=True, timeout=20).stdout

    def pixels(self, x, y, width, height):
        """The screen's pixels in a region, as rows of (red, green, blue)."""
        rows = self.x11("pixels", str(x), str(y), str(width), str(height)).split()
        return [[tuple(int(row[i + j:i + j + 2], 16) for j in (0, 2, 4)) for i in range(0, len(row), 6)]
                for row in rows]


def process_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


POLICIES = {0: "other", 1: "FIFO", 2: "RR", 3: "batch", 5: "idle", 6: "deadline"}


def thread_schedules(pid):
    """A process's threads that run at realtime priority, as "name policy priority" (ps -L's comm,
    cls and rtprio), and how many run as ordinary threads."""
    realtime, ordinary = [], 0
    try:
        tasks = sorted(os.listdir(f"/proc/{pid}/task"), key=int)
    except OSError:
        return realtime, ordinary
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/stat") as stat:
                name, rest = stat.read().split(" (", 1)[1].rsplit(")", 1)
        except OSError:
            continue
        fields = rest.split()
        # Fields 40 and 41 of the stat line: rt_priority and policy; rest starts at field 3.
        priority, policy = int(fields[37]), int(fields[38])
        if policy in (1, 2):
            realtime.append(f"{name} {POLICIES[policy]} {priority}")
        else:
            ordinary += 1
    return realtime, ordinary


@dataclass
class Note:
    latency: float   # seconds from the press (or the reference's write) to the first audible sample
    share: float     # share of the note's samples lost in gaps
    gaps: int
    longest: int     # samples in the longest gap
    seconds: float   # the note's length, first to last audible sample


def losses(path, start, end):
    result = subprocess.run([AUDIO_TOOL, "losses", path, str(start), str(end), str(AUDIBLE_DBFS)],
                            capture_output=True, text=True, timeout=30)
    fields = result.stdout.split()
    if len(fields) != 5:
        raise AssertionError(f"sonabrix_e2e_audio losses: {result.stdout.strip()} {result.stderr.strip()}")
    return int(fields[0]), int(fields[1]), float(fields[2]), int(fields[3]), int(fields[4])


def recording_clock(recording, seconds=0.15):
    """The offset from monotonic seconds to recorded seconds: the most advanced reading of the
    recording's size against the clock, as parec writes each chunk the moment it has it. A reading
    that took long (the process was preempted) says nothing and is left out."""
    offset = None
    end = time.monotonic() + seconds
    while time.monotonic() < end or offset is None:
        before = time.monotonic()
        size = recording.position()
        after = time.monotonic()
        if after - before < 0.0005:
            candidate = size / RATE - (before + after) / 2
            offset = candidate if offset is None else max(offset, candidate)
        time.sleep(0.001)
    return offset


def wait_note_over(recording, onset, timeout=60):
    """Waits until nothing was audible for NOTE_OVER_SECONDS after a sound began at onset; a
    stream that stalls leaves gaps of silence in a note, which wait_silence would take for its end.
    Gives the recording's position then."""
    span = int(NOTE_OVER_SECONDS * RATE)

    def over():
        end = recording.position()
        return end if end - onset > span and recording.peak(end - span, end) < AUDIBLE_DBFS else None
    return wait_for(over, timeout, "the sound to die away")


def measure_note(desktop, act, timeout=60):
    """Waits for silence, acts (act gives the monotonic seconds it acted at), and follows the
    sound until nothing was audible for a second. Gives None when nothing sounded within
    SILENT_AFTER seconds."""
    recording = desktop.recording
    recording.wait_silence(timeout=30)
    offset = recording_clock(recording)
    # What was recorded before the act sounded before it, whatever the clock says.
    searched_from = recording.position()
    moment = act()
    try:
        onset = recording.wait_onset(searched_from, timeout=SILENT_AFTER)
    except AssertionError:
        return None
    end = wait_note_over(recording, onset, timeout)
    first, last, share, gaps, longest = losses(recording.path, onset, end)
    return Note((onset - (moment + offset) * RATE) / RATE, share, gaps, longest, (last - first) / RATE)


def idle_cpu(desktop, subject_pid, settle, seconds):
    """Per-second shares of a core of the program and the sound server, the recorder stopped,
    from settle seconds after the sound died away."""
    desktop.recording.wait_silence(timeout=30)
    silent_at = time.monotonic()
    desktop.stop_recorder()
    time.sleep(max(0.0, silent_at + settle - time.monotonic()))
    pids = {"program": subject_pid, "server": desktop.server_pid}
    shares = {key: [] for key in pids}
    previous = {key: process_ticks(pid) for key, pid in pids.items()}
    previous_time = time.monotonic()
    for _ in range(seconds):
        time.sleep(1.0)
        now = {key: process_ticks(pid) for key, pid in pids.items()}
        now_time = time.monotonic()
        for key in pids:
            shares[key].append((now[key] - previous[key]) / CLOCK_TICKS / (now_time - previous_time))
        previous, previous_time = now, now_time
    desktop.start_recorder()
    return shares


def recorder_facts(desktop):
    """What the sound server says of the recorder's stream, and how parec delivers: the sizes and
    intervals of the recording's growth."""
    text = subprocess.run(["pactl", "list", "source-outputs"], env=desktop.base_env(), capture_output=True,
                          text=True).stdout
    reported = [line.strip() for line in text.splitlines() if "Latency" in line]
    recording = desktop.recording
    steps, intervals = [], []
    size, since = recording.position(), time.monotonic()
    end = since + 2.0
    while time.monotonic() < end:
        now_size = recording.position()
        if now_size != size:
            now = time.monotonic()
            steps.append((now_size - size) / RATE)
            intervals.append(now - since)
            size, since = now_size, now
        time.sleep(0.0002)
    return reported, steps[1:], intervals[1:]

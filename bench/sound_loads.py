"""The machine's load in the sound path benchmark: what runs beside the measurement (nothing, busy
processes, a build of this repository in a loop), and how busy the machine was."""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desktop import _die_with_parent, stop_process, wait_for  # noqa: E402
from sound_measure import log, process_ticks  # noqa: E402


def machine_ticks():
    """(busy, total) jiffies of all cores together."""
    with open("/proc/stat") as stat:
        values = [int(v) for v in stat.readline().split()[1:]]
    idle = values[3] + values[4]
    total = sum(values[:8])
    return total - idle, total


class MachineLoad:
    """How many cores were busy between its start and now: all processes together, and those
    other than the given ones (the harness's own)."""

    def __init__(self, own=()):
        self.own = list(own)
        self.busy, self.total = machine_ticks()
        self.own_ticks = own_ticks(self.own)

    def cores(self):
        busy, total = machine_ticks()
        return (busy - self.busy) / max(1, total - self.total) * os.cpu_count()

    def others(self):
        busy, total = machine_ticks()
        own = own_ticks(self.own) - self.own_ticks
        return max(0, busy - self.busy - own) / max(1, total - self.total) * os.cpu_count()


def own_ticks(pids):
    total = 0
    for pid in pids:
        try:
            total += process_ticks(pid)
        except OSError:
            pass
    return total


def wait_quiet(most_cores, longest, own=(), window=5.0):
    """Waits until work other than the processes own keeps at most most_cores busy over window
    seconds; gives the cores that work kept busy last, and whether that was quiet."""
    deadline = time.monotonic() + longest
    told = 0.0
    while True:
        load = MachineLoad(own)
        time.sleep(window)
        cores = load.others()
        if cores <= most_cores:
            return cores, True
        if time.monotonic() > deadline:
            log(f"the machine stayed busy ({cores:.1f} cores): measuring all the same")
            return cores, False
        if time.monotonic() - told > 60:
            log(f"the machine is busy with other work ({cores:.1f} cores busy): waiting")
            told = time.monotonic()


def load_average():
    with open("/proc/loadavg") as loadavg:
        return loadavg.read().split()[0]


class Quiet:
    name = "quiet"

    def __enter__(self):
        return self

    def __exit__(self, *_):
        return False

    def describe(self):
        return "nothing started beside the measurement"

    def pids(self):
        return []


class Busy:
    def __init__(self, processes):
        self.count = processes
        self.name = f"{processes} busy"
        self.processes = []

    def __enter__(self):
        for _ in range(self.count):
            self.processes.append(subprocess.Popen(["yes"], stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                                   preexec_fn=_die_with_parent))
        wait_for(lambda: all(process_ticks(p.pid) > 0 for p in self.processes), 20, "the busy processes to run")
        return self

    def __exit__(self, *_):
        for process in self.processes:
            stop_process(process)
        return False

    def describe(self):
        return f"{self.count} processes of `yes > /dev/null`"

    def pids(self):
        return [process.pid for process in self.processes]


class Building:
    """This repository built from clean in a scratch directory, again and again."""
    name = "build"

    def __init__(self, source, scratch, jobs):
        self.source, self.scratch, self.jobs = source, scratch, jobs
        self.loop = None
        self.rounds_file = os.path.join(scratch, "rounds")

    def __enter__(self):
        os.makedirs(self.scratch, exist_ok=True)
        log(f"configuring the scratch build in {self.scratch}")
        subprocess.run(["cmake", "-S", self.source, "-B", self.scratch], check=True,
                       stdout=subprocess.DEVNULL)
        script = ('while :; do cmake --build "$1" --clean-first --parallel "$2" >/dev/null 2>&1; '
                  'echo round >> "$3"; done')
        # A session of its own: the compilers it starts are stopped with it, by its group.
        self.loop = subprocess.Popen(["bash", "-c", script, "build-loop", self.scratch, str(self.jobs),
                                      self.rounds_file], stdin=subprocess.DEVNULL, start_new_session=True)
        wait_for(lambda: self.compilers() >= max(2, self.jobs // 2), 120, "the build's compilers to run",
                 interval=0.1)
        return self

    def compilers(self):
        running = 0
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    head, tail = stat.read().rsplit(")", 1)
            except OSError:
                continue
            if int(tail.split()[3]) == self.loop.pid and head.split("(", 1)[1] in ("cc1plus", "cc1", "ld", "as"):
                running += 1
        return running

    def rounds(self):
        try:
            with open(self.rounds_file) as rounds:
                return len(rounds.readlines())
        except OSError:
            return 0

    def __exit__(self, *_):
        try:
            os.killpg(self.loop.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.loop.wait(30)
        wait_for(lambda: self.compilers() == 0, 60, "the build to stop")
        return False

    def pids(self):
        # Compilers come and go; their time can't be told apart from other work's.
        return []

    def describe(self):
        return (f"`cmake --build --clean-first --parallel {self.jobs}` of this repository in a loop "
                f"({self.rounds()} full builds finished while measuring)")

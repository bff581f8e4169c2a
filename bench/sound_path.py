"""The sound path of Sonabrix beside KDE Minuet 22.12, both measured in one run by one harness.

Both programs run in turn on the same private Xvfb display and PulseAudio server (a null sink
whose monitor parec records), as the end-to-end journeys do. Every figure comes from what the
recording heard:

  1. Play to the first audible sample: Sonabrix's Play key (Ctrl+P), and its answer key (a new
     question), against a click on Minuet's "Play Question" button. The press or click is timed
     when the X server has it (sonabrix_e2e_x11). A plain PulseAudio client (pacat), handed a tone
     at a timed moment, gives the floor the harness can't see below: the figures include the
     sound server's mixing and the recorder's own delivery delay.
  2. Notes lost to underruns: in every note (all that one Play sounds, from its first to its last
     audible sample) a gap is a run of 16 or more exact zeros, which the sound server puts where a
     stream ran dry. Quiet, with busy processes (`yes`), and under a parallel build of this
     repository in a loop.
  3. Idle: from 2 s after the last note died away, over 10 s, the share of one core that the
     program and the sound server use (utime + stime from /proc). The recorder is stopped then,
     since the server would work for it.
  4. Start (Sonabrix): launch to the main window, and to the first question heard, on second
     starts, quiet (bench/e2e_speed.py's figures).

Minuet draws with QML, so it is driven by points on its window (placed at (0, 0), 1280x1024),
each step checked by the screen's pixels before the next click.
"""

import argparse
import datetime
import os
import platform
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, HERE)

from e2e_speed import start_figures  # noqa: E402
from recording import AUDIBLE_DBFS, RATE  # noqa: E402
from sound_loads import Building, Busy, MachineLoad, Quiet, load_average, wait_quiet  # noqa: E402
from sound_measure import (SILENT_AFTER, UNPLACED, BenchDesktop, idle_cpu, log, measure_note,  # noqa: E402
                           recorder_facts, thread_schedules)
from sound_players import Minuet, Reference, Sonabrix  # noqa: E402


def ms(value):
    return f"{1000 * value:.1f}"


def pct(value):
    return f"{100 * value:.2f}%"


def table(title, header, rows):
    lines = [f"### {title}", "", "| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines) + "\n"


def spread(values, form):
    return [form(statistics.median(values)), form(min(values)), form(max(values)), len(values)]


def parse_options():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", choices=("sonabrix", "minuet"), help="measure one program only")
    parser.add_argument("--notes", type=int, default=50, help="notes per program and condition (50)")
    parser.add_argument("--answers", type=int, default=20,
                        help="Sonabrix's answer-key presses (new questions), quiet (20)")
    parser.add_argument("--reference-notes", type=int, default=20,
                        help="tones of the plain reference client per condition (20)")
    parser.add_argument("--reference-latency", type=int, default=200,
                        help="the reference client's buffer in ms (200)")
    parser.add_argument("--starts", type=int, default=10, help="second starts of Sonabrix (10)")
    parser.add_argument("--busy", type=int, default=10, help="busy processes of the busy condition (10)")
    parser.add_argument("--conditions", default="quiet,busy,build",
                        help="comma-separated, of quiet, busy, build (all three)")
    parser.add_argument("--idle-seconds", type=int, default=10)
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds from the sound dying away to the idle window (2)")
    parser.add_argument("--recorder-latency", type=int, default=5, help="parec's latency in ms (5)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="the build condition's jobs (nproc)")
    parser.add_argument("--quiet-cores", type=float, default=1.0,
                        help="before each part, wait until other work keeps at most this many cores busy (1)")
    parser.add_argument("--quiet-wait", type=float, default=900,
                        help="wait at most this many seconds for that, then measure all the same (900)")
    parser.add_argument("--keep", action="store_true", help="keep the recordings and logs")
    parser.add_argument("--source", default=os.path.join(HERE, ".."), help="the repository the build load builds")
    options = parser.parse_args()
    options.conditions = [c.strip() for c in options.conditions.split(",") if c.strip()]
    for condition in options.conditions:
        if condition not in ("quiet", "busy", "build"):
            parser.error(f"no condition {condition}")
    options.programs = [name for name in ("sonabrix", "minuet") if options.only in (None, name)]
    return options


# A program silent for this many presses in a row has gone mute.
SILENT_IN_A_ROW = 3
# Quiet, the longest wait before a note for the machine's other work to calm down.
NOTE_WAIT = 30


class Run:
    """One run of the benchmark on one desktop, filling the report."""

    def __init__(self, desktop, options, report):
        self.desktop, self.options, self.report = desktop, options, report
        self.load = Quiet()

    def settle(self, part):
        """Waits for the machine's other work to calm down before a part begins."""
        options = self.options
        cores, quiet = wait_quiet(options.quiet_cores, options.quiet_wait, self.desktop.own_pids())
        if not quiet:
            self.report.notes.append(f"{part}: other work kept {cores:.1f} cores busy when it began "
                                     f"(waited {options.quiet_wait:g} s for at most {options.quiet_cores:g})")

    def notes(self, who, condition, act, count, pid=None):
        """Plays count notes; a program that stays silent for SILENT_IN_A_ROW presses in a row is
        given up on, and the sound server's streams then are kept beside the report. Quiet, each
        note waits for the machine's other work to calm down."""
        if count <= 0:
            return
        own = [pid] if pid else []
        load = MachineLoad(self.desktop.own_pids() + own + self.load.pids())
        notes, silent, in_a_row, unsettled = [], 0, 0, 0
        for number in range(count):
            if self.load.name == "quiet":
                _, quiet = wait_quiet(self.options.quiet_cores, min(self.options.quiet_wait, NOTE_WAIT),
                                      self.desktop.own_pids() + own, window=2.0)
                unsettled += 0 if quiet else 1
            note = measure_note(self.desktop, act)
            if note is not None:
                notes.append(note)
                in_a_row = 0
                continue
            silent += 1
            in_a_row += 1
            log(f"  press {number + 1} brought no sound")
            if in_a_row == SILENT_IN_A_ROW:
                alive = pid is None or os.path.exists(f"/proc/{pid}")
                name = f"silent-{len(self.report.notes)}"
                path = os.path.join(self.desktop.root, name + "-streams.txt")
                with open(path, "w") as streams:
                    streams.write(self.desktop.streams())
                shot = self.desktop.shot("root", name)
                self.report.notes.append(
                    f"{who}, {condition}: silent for {in_a_row} presses in a row after {len(notes)} notes that "
                    f"sounded; given up on for the rest of its {count} ({'still running' if alive else 'ended'}; "
                    f"the server's streams then are in {path}, the screen in {shot})")
                break
        if unsettled:
            self.report.notes.append(f"{who}, {condition}: {unsettled} of its notes began while others kept more "
                                     f"than {self.options.quiet_cores:g} cores busy (waited {NOTE_WAIT} s each)")
        self.report.add_notes(who, condition, notes, silent, load.cores(), load.others())

    def idle(self, who, pid):
        shares = idle_cpu(self.desktop, pid, self.options.settle, self.options.idle_seconds)
        self.report.add_idle(who, shares)

    def starts(self):
        self.settle("start figures")
        log(f"Sonabrix: {self.options.starts} second starts")
        load = MachineLoad()
        to_window, to_sound = start_figures(self.desktop, self.options.starts)
        cores = f"{load.cores():.1f}"
        self.report.start_rows.append(["Sonabrix", "launch → main window shown", *spread(to_window, ms), cores])
        self.report.start_rows.append(["Sonabrix", "launch → first question audible", *spread(to_sound, ms),
                                       cores])

    def condition(self, name):
        options = self.options
        if name == "quiet":
            condition = Quiet()
        elif name == "busy":
            condition = Busy(options.busy)
        else:
            condition = Building(os.path.abspath(options.source), os.path.join(self.desktop.root, "scratch-build"),
                                 options.jobs)
        self.settle(f"condition {condition.name}")
        log(f"condition: {condition.name}")
        self.load = condition
        with condition:
            load_before = load_average()
            reference = Reference(self.desktop, options.reference_latency)
            reference.start(condition.name)
            self.notes(reference.name, condition.name, reference.play, options.reference_notes)
            reference.stop()
            for program in options.programs:
                if name == "quiet":
                    self.settle(f"{program}, quiet")
                self.program(program, condition.name, quiet=name == "quiet")
            self.report.condition_rows.append([condition.name, condition.describe(), load_before, load_average()])

    def program(self, name, condition, quiet):
        options = self.options
        subject = Sonabrix(self.desktop) if name == "sonabrix" else Minuet(self.desktop)
        log(f"  {subject.name}: starting")
        subject.start(condition)
        if isinstance(subject, Minuet) and quiet:
            self.report.start_rows.append(["Minuet", "launch → side menu painted (one start, for comparison)",
                                           ms(subject.launch_to_menu), "", "", 1, ""])
        realtime, ordinary = thread_schedules(subject.pid)
        self.report.thread_rows.append([subject.name, condition, ", ".join(realtime) or "none", ordinary])
        log(f"  {subject.name}: {options.notes} notes")
        what = "Play key (Ctrl+P)" if name == "sonabrix" else "Play Question click"
        self.notes(f"{subject.name}, {what}", condition, subject.play, options.notes, subject.pid)
        if name == "sonabrix" and quiet and options.answers > 0:
            log(f"  {subject.name}: {options.answers} answers")
            self.notes(f"{subject.name}, answer key (new question)", condition, subject.answer, options.answers,
                       subject.pid)
        if quiet:
            log(f"  {subject.name}: idle")
            self.idle(subject.name, subject.pid)
        subject.stop()


def main():
    options = parse_options()
    report = Report(options)
    with BenchDesktop("bench", keep=options.keep, recorder_latency_ms=options.recorder_latency) as desktop:
        run = Run(desktop, options, report)
        report.recorder = recorder_facts(desktop)
        report.recorder_nice = desktop.recorder_nice
        try:
            run.settle("idle of the sound server alone")
            log("the sound server alone, idle")
            alone = idle_cpu(desktop, desktop.server_pid, options.settle, options.idle_seconds)
            report.idle_rows.append(["sound server alone, no client", "-",
                                     pct(statistics.fmean(alone["server"])), pct(statistics.fmean(alone["server"]))])
            if "sonabrix" in options.programs and options.starts > 0:
                run.starts()
            for condition in options.conditions:
                run.condition(condition)
        except BaseException as error:
            report.notes.append(f"the run broke off: {error!r}; the tables hold what was measured before")
            raise
        finally:
            report.print()


class Report:
    def __init__(self, options):
        self.options = options
        self.recorder = ([], [], [])
        self.recorder_nice = 0
        self.latency_rows, self.loss_rows, self.idle_rows, self.start_rows = [], [], [], []
        self.condition_rows, self.notes = [], []
        self.thread_rows = []

    def add_notes(self, who, condition, notes, silent, cores, others):
        busy = f"{cores:.1f} / {others:.1f}"
        if not notes:
            self.latency_rows.append([who, condition, "-", "-", "-", 0, silent, 0, busy])
            self.loss_rows.append([who, condition, "no note sounded", "", "", "", "", "", busy])
            return
        latencies = [n.latency for n in notes]
        unplaced = sum(1 for latency in latencies if latency < UNPLACED)
        self.latency_rows.append([who, condition, *spread(latencies, ms), silent, unplaced, busy])
        shares = [n.share for n in notes]
        lossy = sum(1 for share in shares if share > 0)
        self.loss_rows.append([who, condition, f"{lossy} of {len(notes)}", pct(statistics.median(shares)),
                               pct(max(shares)), max(n.gaps for n in notes),
                               ms(max(n.longest for n in notes) / RATE),
                               f"{statistics.median(n.seconds for n in notes):.2f}", busy])

    def add_idle(self, who, shares):
        program = statistics.fmean(shares["program"])
        server = statistics.fmean(shares["server"])
        together = [a + b for a, b in zip(shares["program"], shares["server"])]
        self.idle_rows.append([who, pct(program), pct(server),
                               f"{pct(program + server)} (each second {pct(min(together))}–{pct(max(together))})"])

    def print(self):
        options = self.options
        commit = subprocess.run(["git", "-C", options.source, "rev-parse", "--short", "HEAD"],
                                capture_output=True, text=True).stdout.strip()
        minuet = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "minuet"], capture_output=True,
                                text=True).stdout.strip()
        reported, steps, intervals = self.recorder
        print(f"# Sound path, {datetime.datetime.now().isoformat(timespec='seconds')}\n")
        print(f"- Sonabrix: {os.environ.get('SONABRIX_E2E_PROGRAM', 'sonabrix')} (commit {commit or '?'}); "
              f"Minuet: Debian package {minuet or 'not installed'}")
        print(f"- machine: {os.cpu_count()} cores, Linux {platform.release()}")
        print(f"- recorder: parec --latency-msec={options.recorder_latency} on the null sink's monitor, "
              f"{RATE} Hz mono s16le, at nice {self.recorder_nice}")
        print(f"- a note: all that one Play sounds, from its first to its last sample at or above "
              f"{AUDIBLE_DBFS:.0f} dBFS; a gap: 16 or more exact zeros in a row within it")
        print("- cores busy while a row was measured: all the machine's processes together, and others: all "
              "but the harness, the program measured and the busy processes (a build's compilers count as "
              "others)")
        print(f"- before each part, and quiet before each note, the benchmark waited until others kept at most "
              f"{options.quiet_cores:g} cores busy (over 5 s, before a note 2 s; for at most {options.quiet_wait:g} s)"
              "\n")
        print(table("1. Play to the first audible sample (ms)",
                    ["who", "condition", "median", "min", "max", "notes", "silent presses", "unplaced",
                     "cores busy: all / others"],
                    self.latency_rows))
        print("A key press is timed when its key went down, a click when its button went up, each as the X "
              "server had it; the plain client's moment is when its tone was written to pacat. Every figure "
              "includes the sound server's mixing and the recorder's delivery: the plain client's row is the "
              "floor below which this harness can't resolve. \"unplaced\": notes whose sound began more than "
              f"{-1000 * UNPLACED:.0f} ms before the press as the recording's clock placed it (the machine "
              "starved the harness); they are in the figures all the same. \"silent presses\": presses "
              f"after which nothing sounded within {SILENT_AFTER} s; they are in no figure.\n")
        print(f"Recorder: the server reports for parec's stream: {'; '.join(reported) or 'nothing'}. parec "
              f"delivered the recording in steps of median {ms(statistics.median(steps)) if steps else '?'} ms "
              f"of sound, every median {ms(statistics.median(intervals)) if intervals else '?'} ms "
              f"(max {ms(max(intervals)) if intervals else '?'} ms).\n")
        print(table("2. Notes lost to underruns",
                    ["who", "condition", "notes with any loss", "median share lost", "worst share lost",
                     "most gaps in a note", "longest gap (ms)", "note length (s)", "cores busy: all / others"],
                    self.loss_rows))
        print(f"Machine: {os.cpu_count()} cores.\n")
        print(table("Threads at realtime priority, read once the program was started (ps -L's comm, cls, rtprio)",
                    ["who", "condition", "realtime threads", "ordinary threads"], self.thread_rows))
        print(table("Conditions", ["condition", "what ran beside", "load average before", "after"],
                    self.condition_rows))
        print(table(f"3. Idle: share of one core, from {options.settle:g} s after the sound died away, over "
                    f"{options.idle_seconds} s", ["who", "program", "sound server", "together"], self.idle_rows))
        print("The recorder (parec) is stopped during the idle window: the server would work for it, and "
              "that would count.\n")
        if self.start_rows:
            print(table("4. Start, second starts, quiet (ms)",
                        ["who", "from → to", "median", "min", "max", "starts", "cores busy"], self.start_rows))
        for note in self.notes:
            print(f"Note: {note}")


if __name__ == "__main__":
    main()

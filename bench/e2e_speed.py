"""Speed of the real program as a user meets it, measured from its recorded sound.

  - key press (an answer's accelerator) to the first audible sample, over 20 presses;
  - Play click to the first audible sample, over 20 clicks;
  - start to the main window, and start to the first audible sample, on second starts
    (the profile is there, so no message box waits for a key);
  - resident memory after 100 answered questions;
  - how much of the sound the program's stream lost to underruns (gaps of zeros that the sound
    server puts where the stream ran dry) while it played the songs above.

A key press or click is sent through XTEST by sonabrix_e2e_x11, which prints the monotonic time
at which the X server had it. The recording's position at that time is found from the growth of
the recording just before: parec (at 5 ms latency) writes the monitor's samples as they come, so
the most advanced (samples, time) pair gives the position. The figures thus include the
recorder's own delivery delay of a few milliseconds.
"""

import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desktop import Desktop, wait_for  # noqa: E402
from files import read_song, write_profile  # noqa: E402
from program import ANSWER_KEYS, PLAY, Program, workdir  # noqa: E402
from recording import RATE  # noqa: E402

TEMPO = 300  # short notes: the silence before every press comes sooner


def recording_clock(recording, seconds=0.15):
    """The offset from monotonic seconds to recorded seconds, from the recording's growth."""
    offset = None
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        before = time.monotonic()
        size = recording.position()
        candidate = size / RATE - before
        offset = candidate if offset is None else max(offset, candidate)
        time.sleep(0.001)
    return offset


def latency_after(desktop, work, act, lost):
    """Waits for silence, acts at a known moment and gives seconds to the first audible sample.
    Adds to lost the share of the song's samples that the stream's underruns left out."""
    recording = desktop.recording
    recording.wait_silence()
    searched_from = recording.position()
    offset = recording_clock(recording)
    moment = act()
    onset = recording.wait_onset(searched_from)
    length = max(note.end_seconds for note in read_song(os.path.join(work, "default.mid")).notes)
    end = onset + int(length * RATE)
    wait_for(lambda: recording.position() >= end, length + 10, "the whole song")
    lost.append(recording.gap_share(onset, end))
    return (onset - (moment + offset) * RATE) / RATE


def asked(workdir_path):
    keys = read_song(os.path.join(workdir_path, "default.mid")).keys
    return abs(keys[1] - keys[0])


def press_latencies(desktop, count, lost):
    work = workdir(desktop, "presses")
    write_profile(work, Tempo=TEMPO)
    program = Program(desktop, work).start()
    main = program.wait_main_window()
    desktop.recording.wait_onset(program.start_position)
    figures = [latency_after(desktop, work, lambda: float(desktop.x11("press", ANSWER_KEYS[asked(work)])),
                             lost) for _ in range(count)]
    desktop.close(main)
    program.wait_exit()
    return figures


def click_latencies(desktop, count, lost):
    work = workdir(desktop, "clicks")
    write_profile(work, Tempo=TEMPO)
    program = Program(desktop, work, native_windows=True).start()
    main = program.wait_main_window()
    desktop.recording.wait_onset(program.start_position)
    x, y = program.buttons(main)[PLAY].centre()
    figures = [latency_after(desktop, work, lambda: float(desktop.x11("click", str(x), str(y), "1")),
                             lost) for _ in range(count)]
    desktop.close(main)
    program.wait_exit()
    return figures


def start_figures(desktop, count):
    work = workdir(desktop, "starts")
    write_profile(work, Tempo=TEMPO)
    to_window, to_sound = [], []
    for _ in range(count):
        recording = desktop.recording
        recording.wait_silence()
        searched_from = recording.position()
        offset = recording_clock(recording)
        program = Program(desktop, work)
        started = time.monotonic()
        program.start()
        main = program.wait_window(lambda w: not w.is_dialog, "the main window", 30)
        to_window.append(time.monotonic() - started)
        onset = recording.wait_onset(searched_from)
        to_sound.append((onset - (started + offset) * RATE) / RATE)
        desktop.close(main)
        program.wait_exit()
    return to_window, to_sound


def memory_after_answers(desktop, count):
    work = workdir(desktop, "memory")
    write_profile(work, Tempo=TEMPO)
    program = Program(desktop, work).start()
    main = program.wait_main_window()
    desktop.recording.wait_onset(program.start_position)
    song = os.path.join(work, "default.mid")
    at_start = resident_kib(program.pid)
    for _ in range(count):
        written = os.stat(song).st_mtime_ns
        desktop.x11("press", ANSWER_KEYS[asked(work)])
        wait_for(lambda: os.stat(song).st_mtime_ns != written, 10, "the next question")
    after = resident_kib(program.pid)
    peak = resident_kib(program.pid, "VmHWM")
    desktop.close(main)
    program.wait_exit()
    return at_start, after, peak


def resident_kib(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise AssertionError(f"no {field} for process {pid}")


def summary(name, seconds):
    ms = [1000 * s for s in seconds]
    print(f"{name:<44} median {statistics.median(ms):7.1f} ms   min {min(ms):7.1f} ms   "
          f"max {max(ms):7.1f} ms   (n={len(ms)})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--presses", type=int, default=20)
    parser.add_argument("--starts", type=int, default=10)
    parser.add_argument("--answers", type=int, default=100)
    options = parser.parse_args()
    lost = []
    with Desktop("speed", recorder_latency_ms=5) as desktop:
        summary("answer key press to first audible sample", press_latencies(desktop, options.presses, lost))
        summary("Play click to first audible sample", click_latencies(desktop, options.presses, lost))
        print(f"{'share of the sound lost to underruns':<44} median {100 * statistics.median(lost):6.1f} %    "
              f"max {100 * max(lost):6.1f} %    (over the {len(lost)} songs above)")
        to_window, to_sound = start_figures(desktop, options.starts)
        summary("second start to main window shown", to_window)
        summary("second start to first audible sample", to_sound)
        at_start, after, peak = memory_after_answers(desktop, options.answers)
        print(f"{'resident memory':<44} {at_start / 1024:.1f} MiB after start, "
              f"{after / 1024:.1f} MiB after {options.answers} answers (peak {peak / 1024:.1f} MiB)")


if __name__ == "__main__":
    main()

"""What plays in the sound path benchmark: Sonabrix, KDE Minuet 22.12 driven by points on its
window and checked by its pixels, and a plain PulseAudio client as the harness's floor."""

import fcntl
import math
import os
import signal
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desktop import _die_with_parent, stop_process, wait_for  # noqa: E402
from files import read_song, write_profile  # noqa: E402
from program import ANSWER_KEYS, Program, workdir  # noqa: E402
from recording import RATE  # noqa: E402
from sound_measure import log, measure_note, wait_note_over  # noqa: E402


class Sonabrix:
    name = "Sonabrix"

    def __init__(self, desktop):
        self.desktop = desktop
        self.program = None
        self.main = None
        self.work = None

    def start(self, label):
        self.work = workdir(self.desktop, "sonabrix-" + label)
        write_profile(self.work)
        self.program = Program(self.desktop, self.work).start()
        self.main = self.program.wait_main_window()
        # The first question sounds by itself; it must be over before the first press.
        recording = self.desktop.recording
        wait_note_over(recording, recording.wait_onset(self.program.start_position))
        self.desktop.focus(self.main)

    @property
    def pid(self):
        return self.program.pid

    def play(self):
        return float(self.desktop.x11("press", "ctrl+p"))

    def answer(self):
        keys = read_song(os.path.join(self.work, "default.mid")).keys
        return float(self.desktop.x11("press", ANSWER_KEYS[abs(keys[1] - keys[0])]))

    def stop(self):
        try:
            self.desktop.close(self.main)
        except AssertionError as error:
            # Its window is gone or no longer takes a close: end the process all the same.
            log(f"  Sonabrix could not be closed ({error}); stopping it")
            self.program.terminate(signal.SIGTERM)
        self.program.wait_exit()


# Minuet 22.12 at 1280x1024, window-relative points.
MINUET_SIZE = (1280, 1024)
INTERVALS = (67, 223)
ASCENDING = (100, 223)
SECONDS = (60, 223)
QUESTION_BUTTON = (649, 139)
# Two clicks closer than Qt's double-click interval (400 ms) would make one double click.
CLICK_SPACING = 0.5


def dark(pixel):
    return max(pixel) < 120


def count(region, predicate):
    return sum(1 for row in region for pixel in row if predicate(pixel))


class Minuet:
    name = "Minuet"

    def __init__(self, desktop):
        self.desktop = desktop
        self.process = None
        self.window = None
        self.launch_to_menu = None
        self.last_click = 0.0

    def start(self, label):
        desktop = self.desktop
        env = desktop.base_env()
        env.update(LANG="C.UTF-8", QT_SCALE_FACTOR="1")
        work = workdir(desktop, "minuet-" + label)
        launched = time.monotonic()
        # Its own session bus, as a desktop session would give it.
        self.process = desktop.spawn(["dbus-run-session", "--", "minuet"], env, cwd=work,
                                     log_name=f"minuet-{label}.log")

        def window():
            if self.process.poll() is not None:
                raise AssertionError(f"Minuet ended (status {self.process.returncode}); see "
                                     f"minuet-{label}.log in {desktop.root}")
            return next((w for w in desktop.windows()
                         if w.viewable and w.title == "Minuet" and w.width > 100), None)
        self.window = wait_for(window, 60, "Minuet's window")
        desktop.xdotool("windowmove", self.window.id, "0", "0")
        desktop.xdotool("windowsize", self.window.id, *map(str, MINUET_SIZE))
        self.window = wait_for(lambda: next((w for w in desktop.windows() if w.id == self.window.id and
                                             (w.x, w.y, w.width, w.height) == (0, 0, *MINUET_SIZE)), None),
                               20, "Minuet's window at (0, 0), 1280x1024")
        self._step("the side menu", lambda: self._text_at(30, 110, 223) and not self._text_at(140, 250, 223),
                   label)
        self.launch_to_menu = time.monotonic() - launched
        self._click(INTERVALS)
        # "Ascending Melodic Intervals" is wider than any first-level item.
        self._step("the intervals menu", lambda: self._text_at(150, 190, 223), label)
        self._click(ASCENDING)
        # A long list of exercises, "Seconds" first.
        self._step("the exercises", lambda: self._text_at(10, 80, 922) and not self._text_at(100, 250, 223),
                   label)
        self._click(SECONDS)
        self._step("the New Question button", lambda: self._button_shown(), label)
        before = self._button_pixels()
        # The first question sounds, and the button now says "Play Question".
        note = measure_note(desktop, lambda: self._click(QUESTION_BUTTON))
        self._step("the Play Question button", lambda: self._button_pixels() != before, label)
        return note

    @property
    def pid(self):
        return self.window.pid

    def play(self):
        return self._click(QUESTION_BUTTON)

    def stop(self):
        try:
            self.desktop.close(self.window)
        except AssertionError as error:
            log(f"  Minuet could not be closed ({error}); stopping it")
            self.process.send_signal(signal.SIGTERM)
        self.desktop.end(self.process)

    # -- its screen ----------------------------------------------------------------------------

    def _click(self, point):
        time.sleep(max(0.0, self.last_click + CLICK_SPACING - time.monotonic()))
        self.last_click = time.monotonic()
        return float(self.desktop.x11("click", str(self.window.x + point[0]), str(self.window.y + point[1]), "1"))

    def _region(self, left, right, top, bottom):
        return self.desktop.pixels(self.window.x + left, self.window.y + top, right - left, bottom - top)

    def _text_at(self, left, right, y):
        """Dark text on a line of the side menu between left and right."""
        return count(self._region(left, right, y - 9, y + 9), dark) >= 10

    def _button_pixels(self):
        x, y = QUESTION_BUTTON
        return self._region(x - 60, x + 60, y - 12, y + 12)

    def _button_shown(self):
        region = self._button_pixels()
        grey = count(region, lambda p: 200 <= min(p) and max(p) <= 240 and max(p) - min(p) < 10)
        return grey > len(region) * len(region[0]) // 2 and count(region, dark) >= 20

    def _still(self):
        """The side menu and the buttons above the answers look the same twice in a row: no
        page is sliding in any more."""
        def look():
            return (self.desktop.x11("pixels", str(self.window.x), str(self.window.y + 150), "270", "800") +
                    self.desktop.x11("pixels", str(self.window.x + 270), str(self.window.y + 100), "1000", "80"))
        first = look()
        time.sleep(0.1)
        return look() == first

    def _step(self, what, condition, label):
        try:
            wait_for(lambda: condition() and self._still(), 20, what, interval=0.05)
        except AssertionError:
            shot = self.desktop.shot("root", f"minuet-{label}-no-{what.replace(' ', '-')}")
            raise AssertionError(f"Minuet did not show {what}; the screen is in {shot}") from None


class Reference:
    """A plain PulseAudio client writing ahead: pacat with a buffer of latency_ms, handed a whole
    tone at once, followed by silence so that it holds more than the stream's prebuffer."""

    def __init__(self, desktop, latency_ms):
        self.desktop = desktop
        self.latency_ms = latency_ms
        self.name = f"plain client (pacat, {latency_ms} ms buffer, written ahead)"
        self.process = None
        # 0.25 s of 1 kHz at -12 dBFS, starting at its peak so the first sample is audible.
        tone = [int(8192 * math.cos(2 * math.pi * 1000 * i / RATE)) for i in range(RATE // 4)]
        silence = [0] * int(RATE * (latency_ms / 1000 + 0.1))
        self.tone = struct.pack(f"<{len(tone) + len(silence)}h", *tone, *silence)

    def start(self, label):
        self.process = subprocess.Popen(
            ["pacat", "--playback", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
             f"--latency-msec={self.latency_ms}", "--client-name=reference"],
            env=self.desktop.base_env(), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        # The whole tone fits in the pipe: writing it never waits for pacat.
        fcntl.fcntl(self.process.stdin.fileno(), fcntl.F_SETPIPE_SZ, 1 << 20)

    def play(self):
        written = os.write(self.process.stdin.fileno(), self.tone)
        if written != len(self.tone):
            raise AssertionError("the reference's pipe took only part of the tone")
        return time.monotonic()

    def stop(self):
        self.process.stdin.close()
        stop_process(self.process)

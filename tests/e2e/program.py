"""The program as a user meets it: a process with windows, driven by real X keys and clicks."""

import os
import subprocess
import time

from desktop import PROGRAM, Desktop, stop_process, wait_for

TITLE = "Sonabrix"

# Accelerator table 100 as typed on a US keyboard: interval k answered by these keys.
ANSWER_KEYS = {
    0: "ctrl+u", 1: "ctrl+shift+2", 2: "ctrl+2", 3: "ctrl+shift+3", 4: "ctrl+3", 5: "ctrl+4",
    6: "ctrl+shift+5", 7: "ctrl+5", 8: "ctrl+shift+6", 9: "ctrl+6", 10: "ctrl+shift+7",
    11: "ctrl+7", 12: "ctrl+o", 13: "ctrl+shift+9", 14: "ctrl+9", 15: "ctrl+shift+1", 16: "ctrl+1",
}

PLAY, SHOW, NEXT, SCALE = 1017, 1018, 1019, 1020
INTERVAL_BUTTONS = list(range(1000, 1017)) + [SCALE]   # three rows of six, in child order
CATEGORY_BUTTONS = list(range(1021, 1026))
CONTROL_BUTTONS = [PLAY, NEXT, SHOW]


class Program:
    def __init__(self, desktop: Desktop, workdir, native_windows=False, env=None):
        self.desktop = desktop
        self.workdir = workdir
        self.native_windows = native_windows
        self.extra_env = env or {}
        self.process = None
        self.start_position = None

    @property
    def pid(self):
        return self.process.pid

    def start(self):
        env = self.desktop.base_env()
        env["QT_QPA_PLATFORM"] = "xcb"
        if self.native_windows:
            # Every widget becomes an X window of its own, so a test can find a button's place
            # on the screen; the program's code runs the same.
            env["QT_USE_NATIVE_WINDOWS"] = "1"
        env.update(self.extra_env)
        if self.desktop.recording is not None:
            self.start_position = self.desktop.recording.position()
        self.started = time.monotonic()
        self.process = self.desktop.spawn([PROGRAM], env, cwd=self.workdir, log_name="sonabrix.log")
        return self

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            stop_process(self.process)
            raise AssertionError(f"the program did not end within {timeout} s")

    def terminate(self, signal_number):
        self.process.send_signal(signal_number)

    def windows(self):
        """Its viewable top-level windows, bottom to top."""
        return [w for w in self.desktop.windows() if w.pid == self.pid and w.viewable]

    def wait_window(self, predicate, what, timeout=30):
        def found():
            if not self.running():
                raise AssertionError(f"the program ended (status {self.process.returncode}) "
                                     f"while a test waited for {what}")
            return next((w for w in reversed(self.windows()) if predicate(w)), None)
        return wait_for(found, timeout, what)

    def wait_main_window(self, timeout=30):
        return self.wait_window(lambda w: not w.is_dialog and w.type == "NORMAL", "the main window",
                                timeout)

    def wait_dialog(self, owner, timeout=20):
        return self.wait_window(lambda w: w.is_dialog and w.transient_for == owner.id,
                                "a window owned by the main window", timeout)

    def wait_no_dialog(self, timeout=20):
        wait_for(lambda: not any(w.is_dialog for w in self.windows()), timeout,
                 "the dialog to close")

    def buttons(self, main):
        """The buttons' X windows by command id (needs native windows): the groups are told
        apart by their button counts and the buttons by their place in the group's rows."""
        children = self.desktop.children(main.id)
        by_parent = {}
        for child in children:
            by_parent.setdefault(child[1], []).append(child)
        intervals = [kids for kids in by_parent.values() if len(kids) == len(INTERVAL_BUTTONS)]
        if len(intervals) != 1:
            raise AssertionError("no group of 18 buttons in the main window")
        group = next(c for c in children if c[0] == intervals[0][0][1])
        siblings = [c for c in children if c[1] == group[1]]
        groups = {len(by_parent.get(s[0], [])): by_parent.get(s[0], []) for s in siblings}
        result = {}
        for ids, size in ((INTERVAL_BUTTONS, 18), (CATEGORY_BUTTONS, 5), (CONTROL_BUTTONS, 3)):
            kids = sorted(groups.get(size, []), key=lambda c: (c[4], c[3]))
            if len(kids) != len(ids):
                raise AssertionError(f"no group of {size} buttons beside the intervals")
            for command_id, (window_id, _, _, x, y, width, height) in zip(ids, kids):
                result[command_id] = ButtonWindow(window_id, x, y, width, height)
        return result

    def click_button(self, button, mouse_button=1):
        self.desktop.click(*button.centre(), button=mouse_button)


class ButtonWindow:
    def __init__(self, window_id, x, y, width, height):
        self.id, self.x, self.y, self.width, self.height = window_id, x, y, width, height

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2


def workdir(desktop, name="work"):
    path = os.path.join(desktop.root, name)
    os.makedirs(path, exist_ok=True)
    return path

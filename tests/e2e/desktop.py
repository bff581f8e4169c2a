"""A private desktop for one journey: an Xvfb display, a PulseAudio server with a null sink whose
monitor is recorded from the start, and the program as a real process in a fresh directory.

Every process started here is a child of the test, started with a parent-death signal and
stopped by its process id; the display number is the first free one (Xvfb -displayfd) and the
sound server's socket lives in the journey's own temporary directory, so journeys never meet.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass

from recording import Recording

PROGRAM = os.environ.get("SONABRIX_E2E_PROGRAM", "sonabrix")
X11_TOOL = os.environ.get("SONABRIX_E2E_X11", "sonabrix_e2e_x11")
SHOTS = os.environ.get("SONABRIX_E2E_SHOTS", os.path.join(tempfile.gettempdir(), "sonabrix-e2e-shots"))
SINK = "sonabrix_e2e"
SCREEN = "1280x1024x24"


def _die_with_parent():
    # PR_SET_PDEATHSIG: a test killed by CTest's timeout takes its display and server along.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)


def wait_for(condition, timeout, what, interval=0.02):
    """Polls condition until it gives a true value, which is returned; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout} s in vain for {what}")
        time.sleep(interval)


@dataclass(frozen=True)
class Window:
    id: str
    pid: int
    viewable: bool
    x: int
    y: int
    width: int
    height: int
    transient_for: str
    type: str
    title: str

    @property
    def is_dialog(self):
        return self.type == "DIALOG" or self.transient_for != "0x0"

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2


class Desktop:
    """Display, sound server and recorder; use it as a context manager."""

    def __init__(self, name, sound=True, recorder_latency_ms=20):
        self.name = name
        self.sound = sound
        self.recorder_latency_ms = recorder_latency_ms
        self.root = tempfile.mkdtemp(prefix=f"sonabrix-e2e-{name}-")
        self.runtime_dir = os.path.join(self.root, "xdg")
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.runtime_dir, mode=0o700)
        os.makedirs(self.home)
        self.socket = os.path.join(self.runtime_dir, "pulse-native")
        self.display = None
        self.recording = None
        self._processes = []
        self._server = None
        self._recorder = None
        self._recordings = 0

    def __enter__(self):
        try:
            self._start_display()
            if self.sound:
                self._start_sound_server()
                self._start_recorder()
        except BaseException:
            self.stop(keep=True)
            raise
        return self

    def __exit__(self, kind, value, traceback):
        self.stop(keep=kind is not None)
        return False

    # -- processes ---------------------------------------------------------------------------

    def spawn(self, command, env, cwd=None, log_name=None, stdout=None, pass_fds=()):
        log = open(os.path.join(self.root, log_name or os.path.basename(command[0]) + ".log"), "wb")
        process = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                   stdout=stdout if stdout is not None else log, stderr=log,
                                   preexec_fn=_die_with_parent, pass_fds=pass_fds)
        log.close()
        self._processes.append(process)
        return process

    def stop_sound_server(self):
        """Ends the sound server as a crash would, and its recorder with it."""
        for process in (self._recorder, self._server):
            if process is not None:
                process.kill()
                process.wait(10)
                self._processes.remove(process)
        self._server = self._recorder = self.recording = None

    def freeze_sound_server(self):
        """SIGSTOP: the server's socket still takes connections, but nothing answers them, as a
        hung server does."""
        self._server.send_signal(signal.SIGSTOP)

    def resume_sound_server(self):
        self._server.send_signal(signal.SIGCONT)

    def start_sound_server(self):
        """A sound server on the same socket as before, recorded from the start."""
        self._start_sound_server()
        self._start_recorder()

    def stop(self, keep=False):
        for process in reversed(self._processes):
            stop_process(process)
        self._processes.clear()
        if keep:
            print(f"journey files kept in {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def base_env(self):
        """The environment of every child: only what a desktop session would give."""
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "PULSE_", "ALSA_", "JACK_", "PIPEWIRE_", "XDG_", "WAYLAND"))
               and key not in ("DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS")}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime_dir, LC_ALL="C.UTF-8",
                   JACK_NO_START_SERVER="1")
        if self.display is not None:
            env["DISPLAY"] = self.display
        if self.sound:
            env["PULSE_SERVER"] = "unix:" + self.socket
        return env

    def _start_display(self):
        reader, writer = os.pipe()
        try:
            self.spawn(["Xvfb", "-displayfd", str(writer), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                       self.base_env(), log_name="xvfb.log", pass_fds=(writer,))
        finally:
            os.close(writer)
        # Xvfb writes its display number once it takes connections.
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([reader], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(reader, 16) if ready else b""
            if not chunk:
                os.close(reader)
                raise AssertionError("Xvfb did not start; see xvfb.log in " + self.root)
            number += chunk
        os.close(reader)
        self.display = ":" + number.decode().strip()

    def _start_sound_server(self):
        env = self.base_env()
        env.pop("DISPLAY", None)
        env.pop("PULSE_SERVER", None)
        self._server = self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                    "--realtime=no", "--high-priority=no", "--log-target=stderr",
                    f"--load=module-null-sink sink_name={SINK}",
                    f"--load=module-native-protocol-unix auth-anonymous=1 socket={self.socket}"],
                   env, log_name="pulseaudio.log")
        wait_for(lambda: subprocess.run(["pactl", "info"], env=self.base_env(), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL).returncode == 0,
                 20, "the sound server to answer", interval=0.05)

    def _start_recorder(self):
        self._recordings += 1
        path = os.path.join(self.root, f"recording-{self._recordings}.raw")
        with open(path, "wb") as output:
            # A low-latency client keeps the null sink running: new streams then start at once.
            self._recorder = self.spawn(["parec", f"--latency-msec={self.recorder_latency_ms}", "-d", SINK + ".monitor", "--format=s16le",
                        "--rate=44100", "--channels=1", "--raw"],
                       self.base_env(), log_name="parec.log", stdout=output)
        self.recording = Recording(path)
        self.recording.wait_flowing()

    # -- the display -------------------------------------------------------------------------

    def x11(self, *arguments, check=True):
        result = subprocess.run([X11_TOOL, *arguments], env=self.base_env(), capture_output=True,
                                text=True, timeout=20)
        if check and result.returncode != 0:
            raise AssertionError(f"sonabrix_e2e_x11 {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    def windows(self):
        """Top-level windows, in stacking order (the last one is on top)."""
        windows = []
        for line in self.x11("windows").splitlines():
            fields = line.split("\t")
            if len(fields) < 10:
                continue
            windows.append(Window(fields[0], int(fields[1]), fields[2] == "1", int(fields[3]),
                                  int(fields[4]), int(fields[5]), int(fields[6]), fields[7], fields[8],
                                  "\t".join(fields[9:])))
        return windows

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.base_env(), check=True, timeout=20,
                       stdout=subprocess.DEVNULL)

    def key(self, *combinations):
        self.xdotool("key", "--delay", "40", *combinations)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", str(button))

    def close(self, window):
        """A window manager's close button: the WM_DELETE_WINDOW client message."""
        self.x11("close", window.id)

    def focus(self, window):
        """What a window manager does when a dialog goes: the owner gets the keys again."""
        self.x11("focus", window.id)

    def shot(self, window_id, name):
        """Saves what the screen shows of a window under the build's screenshot folder."""
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, name + ".png")
        self.x11("shot", window_id, path)
        return path

    def names(self, window):
        """_NET_WM_NAME and WM_NAME as xprop reads them: the text, or None when the window has
        no such property."""
        result = {}
        for line in self.x11("names", window.id).splitlines():
            name, present, text = line.split("\t", 2)
            result[name] = text if present == "1" else None
        return result

    def children(self, window_id):
        """Every descendant of a window: (id, parent, viewable, x, y, width, height)."""
        result = []
        for line in self.x11("children", window_id).splitlines():
            fields = line.split("\t")
            result.append((fields[0], fields[1], fields[2] == "1", *map(int, fields[3:7])))
        return result


def stop_process(process, timeout=10):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout)

"""End-to-end journeys: the real program under Xvfb with real sound, as a user meets it.

Each test class is one journey, run by CTest as its own test with a private display, sound
server and working directory. Screenshots go to SONABRIX_E2E_SHOTS.
"""

import os
import signal
import time
import unittest

from desktop import Desktop, wait_for
from files import (FIRST_START_PROFILE, read_profile, read_scores, read_song, score_file_bytes,
                   write_profile, zero_scores)
from program import ANSWER_KEYS, NEXT, PLAY, SHOW, TITLE, Program, workdir
from recording import RATE, Damaged

# Journeys other than the first start play at a fixed tempo: two notes in one second.
TEMPO = 120
# How often the same notes are played when underruns damaged their recording.
DAMAGED_ATTEMPTS = 4
# Difficulty > Intervals > Harmonic intervals, by the menus' mnemonics.
HARMONIC_INTERVALS_KEYS = ("alt+d", "i", "h")


class Journey(unittest.TestCase):
    maxDiff = None

    def hear_after(self, desktop, program, action, what, replay=None):
        """Waits for silence, acts, and gives the onset and the song that sounded. When the
        machine's load damaged the recording, the same notes are played again to listen to
        them once more: by Ctrl+P, which plays the question that default.mid holds, or by the
        given replay action."""
        recording = desktop.recording
        for attempt in range(1, DAMAGED_ATTEMPTS + 1):
            recording.wait_silence()
            before = recording.position()
            action()
            onset = recording.wait_onset(before)
            song = read_song(os.path.join(program.workdir, "default.mid"))
            try:
                heard = recording.heard(onset, song)
            except Damaged as damage:
                if attempt == DAMAGED_ATTEMPTS:
                    raise AssertionError(f"{what}: the recording stayed damaged: {damage}")
                print(f"{what}: {damage}; listening again")
                action = replay or (lambda: desktop.key("ctrl+p"))
                continue
            self.assertEqual(heard, song.keys, f"{what}: the recording does not hold the notes of default.mid")
            return onset, song

    def start_with_profile(self, desktop, tempo=TEMPO, **program_options):
        """A working directory whose profile sets the tempo, and the program started there with its
        main window shown: the directory, the program and the window."""
        work = workdir(desktop)
        write_profile(work, Tempo=tempo)
        program = Program(desktop, work, **program_options).start()
        return work, program, program.wait_main_window()

    def hear_first_question(self, desktop, program):
        onset = desktop.recording.wait_onset(program.start_position)
        song = read_song(os.path.join(program.workdir, "default.mid"))
        self.assertEqual(len(song.keys), 2, "an interval question is two notes")
        try:
            heard = desktop.recording.heard(onset, song)
        except Damaged as damage:
            print(f"the first question: {damage}; listening again")
            _, played = self.hear_after(desktop, program, lambda: desktop.key("ctrl+p"), "Play")
            self.assertEqual(played, song)
            return song
        self.assertEqual(heard, song.keys, "the first question does not sound as default.mid names it")
        return song

    def close_and_wait(self, desktop, program, main):
        desktop.close(main)
        self.assertEqual(program.wait_exit(), 0)
        self.assertFalse([w for w in desktop.windows() if w.pid == program.pid and w.viewable])

    def assertProfile(self, directory, expected):
        self.assertEqual(read_profile(directory), expected)


def asked_interval(song):
    return abs(song.keys[1] - song.keys[0])


def profile_with(**changes):
    values = dict(FIRST_START_PROFILE)
    values.update(changes)
    return list(values.items())


class FirstStart(Journey):
    """An empty directory: the profile's message box, then the window and the first interval."""

    def test_first_start(self):
        with Desktop("first-start") as desktop:
            work = workdir(desktop)
            program = Program(desktop, work).start()

            box = program.wait_window(lambda w: True, "the first window")
            self.assertTrue(box.is_dialog, f"the first window is {box}, not the profile's message box")
            self.assertEqual(box.title, TITLE)
            self.assertFalse([w for w in program.windows() if not w.is_dialog],
                             "the main window shows before the profile's message box is answered")
            waited = (desktop.recording.position() - program.start_position) / RATE + 0.5
            self.assertTrue(desktop.recording.stays_silent(program.start_position, waited),
                            "a question sounds while the message box waits")
            desktop.shot(box.id, "first-start-profile-message")

            desktop.key("Escape")
            main = program.wait_main_window()
            self.assertEqual(main.title, TITLE)
            song = self.hear_first_question(desktop, program)
            self.assertEqual(song.microseconds_per_quarter, 1428540, "a first start plays at 42 beats a minute")
            self.assertLessEqual(song.keys[0], song.keys[1], "a first start plays intervals upwards")
            desktop.shot(main.id, "first-start-main-window")

            self.close_and_wait(desktop, program, main)
            self.assertProfile(work, FIRST_START_PROFILE)
            with open(os.path.join(work, "SONABRIX.SCR"), "rb") as file:
                data = file.read()
            self.assertEqual(len(data), 800)
            self.assertEqual(data, score_file_bytes(zero_scores()))


class Answers(Journey):
    """A wrong answer by Ctrl+Shift replays the question; the right one by its accelerator
    plays a new one; the score file keeps both."""

    def test_wrong_then_right_by_accelerators(self):
        with Desktop("answers") as desktop:
            work, program, main = self.start_with_profile(desktop)
            question = self.hear_first_question(desktop, program)
            asked = question.keys[1] - question.keys[0]

            wrong = 1 if asked != 1 else 3
            _, replayed = self.hear_after(desktop, program, lambda: desktop.key(ANSWER_KEYS[wrong]),
                                          f"the wrong answer {ANSWER_KEYS[wrong]}")
            self.assertEqual(replayed.keys, question.keys, "a wrong answer replays the same question")

            _, following = self.hear_after(desktop, program, lambda: desktop.key(ANSWER_KEYS[asked]),
                                           f"the right answer {ANSWER_KEYS[asked]}")
            self.assertEqual(len(following.keys), 2)
            desktop.shot(main.id, "answers-main-window")

            self.close_and_wait(desktop, program, main)
            scores = read_scores(work)
            expected = zero_scores()
            expected.pairs[asked] = (1, 2)
            expected.intervals[asked][wrong] = 1
            expected.intervals[asked][asked] = 1
            self.assertEqual(scores, expected)
            self.assertProfile(work, profile_with(Tempo=TEMPO))


class PlayShowNext(Journey):
    """Play, Show and Next by their buttons and by Ctrl+P, Ctrl+S and Ctrl+N."""

    def show_button_picture(self, desktop, button, name):
        """The Show button as the screen shows it, once it has stopped changing."""
        def steady():
            first = _read(desktop.shot(button.id, name))
            second = _read(desktop.shot(button.id, name))
            return first if first == second else None
        return wait_for(steady, 10, "the Show button to settle", interval=0.1)

    def test_controls(self):
        with Desktop("play-show-next") as desktop:
            work, program, main = self.start_with_profile(desktop, native_windows=True)
            question = self.hear_first_question(desktop, program)
            buttons = program.buttons(main)

            _, played = self.hear_after(desktop, program, lambda: program.click_button(buttons[PLAY]),
                                        "the Play button")
            self.assertEqual(played.keys, question.keys)
            _, played = self.hear_after(desktop, program, lambda: desktop.key("ctrl+p"), "Ctrl+P")
            self.assertEqual(played.keys, question.keys)

            # Ctrl+S: the focus stays where it is, so only the text can change the button.
            hidden = self.show_button_picture(desktop, buttons[SHOW], "show-button")
            silent_from = desktop.recording.wait_silence()
            desktop.key("ctrl+s")
            wait_for(lambda: self.show_button_picture(desktop, buttons[SHOW], "show-button") != hidden,
                     10, "Ctrl+S to reveal the answer on the Show button")
            desktop.shot(main.id, "play-show-next-answer-shown")
            self.assertTrue(desktop.recording.stays_silent(silent_from, 0.5), "Show made a sound")

            _, following = self.hear_after(desktop, program, lambda: desktop.key("ctrl+n"), "Ctrl+N")
            wait_for(lambda: self.show_button_picture(desktop, buttons[SHOW], "show-button") == hidden,
                     10, "Next to put back the Show button's text")
            _, following = self.hear_after(desktop, program, lambda: program.click_button(buttons[NEXT]),
                                           "the Next button")

            # The Show button by a click: it takes the focus, so compare it with itself after Next.
            program.click_button(buttons[SHOW])
            revealed = self.show_button_picture(desktop, buttons[SHOW], "show-button")
            self.hear_after(desktop, program, lambda: desktop.key("ctrl+n"), "Ctrl+N after Show")
            wait_for(lambda: self.show_button_picture(desktop, buttons[SHOW], "show-button") != revealed,
                     10, "Next to hide the answer that the Show button revealed")
            desktop.shot(main.id, "play-show-next-main-window")

            self.close_and_wait(desktop, program, main)
            self.assertEqual(read_scores(work), zero_scores(), "Play, Show and Next count no answers")


class RightClickPreview(Journey):
    """A right click on an interval button plays that interval from the question's root."""

    def test_preview(self):
        with Desktop("preview") as desktop:
            work, program, main = self.start_with_profile(desktop, native_windows=True)
            question = self.hear_first_question(desktop, program)
            buttons = program.buttons(main)
            root, asked = question.keys[0], asked_interval(question)

            previewed = 7 if asked != 7 else 4
            right_click = lambda: program.click_button(buttons[1000 + previewed], mouse_button=3)
            _, preview = self.hear_after(desktop, program, right_click,
                                         f"a right click on interval button {1000 + previewed}", replay=right_click)
            self.assertEqual(preview.keys, [root, root + previewed])
            desktop.shot(main.id, "preview-main-window")

            _, replayed = self.hear_after(desktop, program, lambda: desktop.key("ctrl+p"), "Ctrl+P")
            self.assertEqual(replayed.keys, question.keys, "a preview leaves the question as it was")

            self.close_and_wait(desktop, program, main)
            self.assertEqual(read_scores(work), zero_scores(), "a preview counts no answer")


class SecondStart(Journey):
    """A second start in the same directory: no message box, settings and scores back."""

    def test_second_start(self):
        with Desktop("second-start") as desktop:
            work = workdir(desktop)
            first = Program(desktop, work).start()
            box = first.wait_window(lambda w: w.is_dialog, "the profile's message box")
            self.assertEqual(box.title, TITLE)
            desktop.key("Escape")
            main = first.wait_main_window()
            question = self.hear_first_question(desktop, first)
            asked = asked_interval(question)
            self.hear_after(desktop, first, lambda: desktop.key(ANSWER_KEYS[asked]), "the right answer")
            desktop.key(*HARMONIC_INTERVALS_KEYS)
            first.wait_no_dialog()
            self.close_and_wait(desktop, first, main)
            self.assertProfile(work, profile_with(HarmonicIntervals=1))
            expected = zero_scores()
            expected.pairs[asked] = (1, 1)
            expected.intervals[asked][asked] = 1
            self.assertEqual(read_scores(work), expected)
            profile = _read(os.path.join(work, "Sonabrix.ini"))
            scores = _read(os.path.join(work, "SONABRIX.SCR"))

            second = Program(desktop, work).start()
            main = second.wait_window(lambda w: True, "the first window of the second start")
            self.assertFalse(main.is_dialog, "the second start shows a message box")
            onset = desktop.recording.wait_onset(second.start_position)
            song = read_song(os.path.join(work, "default.mid"))
            self.assertEqual(len({note.start_seconds for note in song.notes}), 1,
                             "harmonic intervals are back: both notes start together")
            during, after = desktop.recording.levels_of_chord(onset, song)
            self.assertGreater(during, -35.0, "the interval is not heard")
            self.assertLess(after, -35.0, "a second note follows the first: not harmonic")
            self.assertFalse([w for w in second.windows() if w.is_dialog])
            desktop.shot(main.id, "second-start-main-window")
            self.close_and_wait(desktop, second, main)
            self.assertEqual(_read(os.path.join(work, "Sonabrix.ini")), profile)
            self.assertEqual(_read(os.path.join(work, "SONABRIX.SCR")), scores)


class NoSound(Journey):
    """Neither a sound server nor a sound card: the crash log, status 1 and no window."""

    def test_no_audio_output(self):
        with Desktop("no-sound", sound=False) as desktop:
            work = workdir(desktop)
            empty_alsa_config = os.path.join(desktop.root, "asound.conf")
            open(empty_alsa_config, "w").close()
            program = Program(desktop, work, env={
                "PULSE_SERVER": "unix:" + os.path.join(desktop.root, "no-server", "native"),
                "ALSA_CONFIG_PATH": empty_alsa_config,
            }).start()
            self.assertEqual(program.wait_exit(), 1)
            self.assertFalse([w for w in desktop.windows() if w.viewable and w.pid != 0],
                             "a window is left on the display")
            desktop.shot("root", "no-sound-screen")

            log = _read(os.path.join(work, "Sonabrix.log"))
            self.assertTrue(log.startswith(b"critical error: "), log)
            lines = log.decode("utf-8", "replace").split("\r\n")
            self.assertRegex(lines[0], r"^critical error: \d+$")
            self.assertGreater(len(lines), 1, "the log carries no text of the device")
            self.assertTrue(any("pulseaudio" in line.lower() for line in lines[1:]),
                            f"the log does not say why the sound server failed: {lines}")
            self.assertFalse(log.endswith(b"\r\n"))
            self.assertEqual(sorted(os.listdir(work)), ["Sonabrix.log"],
                             "a start that failed wrote more than the crash log")


class Terminated(Journey):
    """SIGTERM while running saves the profile and the scores as a close does."""

    def test_sigterm(self):
        with Desktop("sigterm") as desktop:
            work, program, main = self.start_with_profile(desktop)
            question = self.hear_first_question(desktop, program)
            asked = asked_interval(question)
            self.hear_after(desktop, program, lambda: desktop.key(ANSWER_KEYS[asked]), "the right answer")
            desktop.key(*HARMONIC_INTERVALS_KEYS)
            program.wait_no_dialog()
            desktop.shot(main.id, "sigterm-main-window")

            program.terminate(signal.SIGTERM)
            self.assertEqual(program.wait_exit(), 0)
            self.assertProfile(work, profile_with(Tempo=TEMPO, HarmonicIntervals=1))
            expected = zero_scores()
            expected.pairs[asked] = (1, 1)
            expected.intervals[asked][asked] = 1
            self.assertEqual(read_scores(work), expected)


class Dialogs(Journey):
    """Each modal window opens from its menu item or key, owned by the main window, and its
    Cancel (Escape) changes nothing. The instrument dialog and the product information have
    empty title bars: both names empty, not the program's name."""

    OPENERS = [
        ("tempo", ("alt+d", "t")),
        ("instrument", ("ctrl+q",)),
        ("note-range", ("alt+d", "i", "z")),   # Difficulty > Intervals > Interval size...
        ("product-information", ("alt+h", "p")),
    ]
    UNTITLED = ("instrument", "product-information")

    def test_dialogs(self):
        with Desktop("dialogs") as desktop:
            work, program, main = self.start_with_profile(desktop)
            self.hear_first_question(desktop, program)
            for name, keys in self.OPENERS:
                with self.subTest(dialog=name):
                    desktop.focus(main)
                    desktop.key(*keys)
                    dialog = program.wait_dialog(main)
                    desktop.shot(dialog.id, f"dialog-{name}")
                    names = desktop.names(dialog)
                    desktop.key("Escape")
                    program.wait_no_dialog()
                    if name in self.UNTITLED:
                        self.assertEqual(names, {"_NET_WM_NAME": "", "WM_NAME": ""})
                        self.assertEqual(dialog.title, "")
            desktop.focus(main)
            self.close_and_wait(desktop, program, main)
            self.assertProfile(work, profile_with(Tempo=TEMPO))
            self.assertEqual(read_scores(work), zero_scores())


class MenuKeys(Journey):
    """Alt with a menu's mnemonic opens that menu, as Alt+F opens File."""

    def test_menus_open_by_their_mnemonics(self):
        with Desktop("menu-keys") as desktop:
            work, program, main = self.start_with_profile(desktop)
            for keys in ("alt+f", "alt+m", "alt+d", "alt+o", "alt+h"):
                with self.subTest(keys=keys):
                    desktop.focus(main)
                    desktop.key(keys)
                    menu = program.wait_window(lambda w: w.type == "DROPDOWN_MENU", f"{keys} to open a menu", 5)
                    desktop.shot(menu.id, f"menu-{keys.replace('+', '-')}")
                    desktop.key("Escape")
                    wait_for(lambda: not [w for w in program.windows() if w.type == "DROPDOWN_MENU"], 5,
                             "the menu to close")
            self.close_and_wait(desktop, program, main)


class SoundServerReturns(Journey):
    """The sound server stops while the program runs and comes back on the same socket: a Play
    in between says why nothing sounds, and a Play once it is back sounds, with no restart."""

    def test_server_restart(self):
        with Desktop("server-returns") as desktop:
            work, program, main = self.start_with_profile(desktop)
            question = self.hear_first_question(desktop, program)

            desktop.stop_sound_server()
            # The program learns of the server's end on its own; a key pressed before that
            # plays into the void, so Play is pressed again until the message shows.
            box = None
            for _ in range(10):
                desktop.focus(main)
                desktop.key("ctrl+p")
                try:
                    box = program.wait_dialog(main, timeout=2)
                    break
                except AssertionError:
                    continue
            self.assertIsNotNone(box, "Play without a sound server shows no message")
            desktop.shot(box.id, "server-gone-message")
            desktop.key("Escape")
            program.wait_no_dialog()
            self.assertTrue(program.running())

            # A server that takes the connection but never answers: the window doesn't wait for
            # it. A menu opens at once, and the box comes when the connection's time is up.
            desktop.start_sound_server()
            desktop.freeze_sound_server()
            try:
                desktop.focus(main)
                desktop.key("ctrl+p", "alt+f")
                program.wait_window(lambda w: w.type == "DROPDOWN_MENU",
                                    "the File menu while Play waits for the server", 10)
                self.assertFalse([w for w in program.windows() if w.type != "DROPDOWN_MENU" and w.is_dialog],
                                 "the window waited for the server before it opened its menu")
                box = program.wait_window(lambda w: w.type != "DROPDOWN_MENU" and w.is_dialog,
                                          "the box of a server that does not answer", 20)
                desktop.shot(box.id, "server-hung-message")
            finally:
                desktop.resume_sound_server()
            for _ in range(5):
                if not [w for w in program.windows() if w.type == "DROPDOWN_MENU" or w.is_dialog]:
                    break
                desktop.key("Escape")
                time.sleep(0.3)
            program.wait_no_dialog()

            desktop.focus(main)
            _, played = self.hear_after(desktop, program, lambda: desktop.key("ctrl+p"),
                                        "Play once the server is back")
            self.assertEqual(played.keys, question.keys)
            self.assertFalse([w for w in program.windows() if w.is_dialog])
            self.close_and_wait(desktop, program, main)
            self.assertEqual(read_scores(work), zero_scores())


class CutOff(Journey):
    """A new playback ends the one still sounding at once: Play pressed again, then a preview,
    each a second and a half into the last one, when the sound server already holds the start
    of the question's second note, due two seconds after its start. It is never heard."""

    SLOW = 30  # beats a minute: two seconds a note
    # Intervals whose keys share one of their first four harmonics: those can't be told apart.
    CLASHING = {0, 5, 7, 12}

    def test_new_playback_cuts_off_the_last(self):
        with Desktop("cut-off") as desktop:
            work, program, main = self.start_with_profile(desktop, self.SLOW, native_windows=True)
            buttons = program.buttons(main)
            song_path = os.path.join(work, "default.mid")
            wait_for(lambda: os.path.exists(song_path), 10, "the first question")
            for _ in range(50):
                question = read_song(song_path)
                if asked_interval(question) not in self.CLASHING:
                    break
                written = os.stat(song_path).st_mtime_ns
                desktop.key("ctrl+n")
                wait_for(lambda: os.stat(song_path).st_mtime_ns != written, 10, "the next question")
            root, asked = question.keys[0], asked_interval(question)
            self.assertNotIn(asked, self.CLASHING)
            previewed = next(b for b in range(1, 17)
                             if b not in self.CLASHING and abs(b - asked) not in self.CLASHING)

            recording = desktop.recording
            second = lambda start: (start + int(2.1 * RATE), start + int(2.45 * RATE))
            recording.wait_silence()
            start = recording.position()
            desktop.key("ctrl+p")
            onset = recording.wait_onset(start)
            wait_for(lambda: recording.position() >= onset + 1.5 * RATE, 10, "the question's first note")
            replayed = recording.position()
            desktop.key("ctrl+p")
            self.assert_only_root(recording, second(onset), root, asked, "Play pressed again")

            wait_for(lambda: recording.position() >= replayed + 1.5 * RATE, 10, "the replay's first note")
            previewed_at = recording.position()
            program.click_button(buttons[1000 + previewed], mouse_button=3)
            self.assert_only_root(recording, second(replayed), root, asked, "a preview")
            heard = (previewed_at + int(2.2 * RATE), previewed_at + int(2.8 * RATE))
            wait_for(lambda: recording.position() >= heard[1], 10, "the preview's second note")
            self.assertEqual(recording.pitch(*heard), root + previewed, "the preview's second note")
            self.close_and_wait(desktop, program, main)

    def assert_only_root(self, recording, window, root, asked, what):
        wait_for(lambda: recording.position() >= window[1], 10, "the stretch to listen to")
        root_level = recording.key_level(*window, root)
        cut_level = recording.key_level(*window, root + asked)
        self.assertGreater(root_level, -50.0, f"{what}: the new playback's first note is not heard")
        self.assertLess(cut_level, root_level - 25.0,
                        f"{what}: the question's second note sounds ({cut_level:.1f} dBFS "
                        f"against {root_level:.1f} dBFS)")


class UnwritableDirectory(Journey):
    """A working directory the program can't write its files in, here with directories in the
    place of default.mid and of the crash log: the question can't be played, the program ends
    with status 1, and the crash log's text goes to the error stream instead."""

    def test_crash_log_on_the_error_stream(self):
        with Desktop("unwritable") as desktop:
            work = workdir(desktop)
            write_profile(work, Tempo=TEMPO)
            for name in ("default.mid", "Sonabrix.log"):
                os.mkdir(os.path.join(work, name))
            program = Program(desktop, work).start()
            self.assertEqual(program.wait_exit(), 1)
            self.assertFalse([w for w in desktop.windows() if w.viewable and w.pid != 0],
                             "a window is left on the display")

            errors = _read(os.path.join(desktop.root, "sonabrix.log")).decode("utf-8", "replace")
            heading = "Sonabrix: the crash log Sonabrix.log could not be written (Is a directory). It reads:\n"
            self.assertIn(heading, errors)
            lines = errors[errors.index(heading) + len(heading):].split("\n")
            self.assertRegex(lines[0], r"^critical error: \d+$")
            self.assertTrue(any("default.mid" in line for line in lines[1:]),
                            f"the log does not say which file failed: {lines}")
            self.assertEqual(sorted(os.listdir(work)), ["Sonabrix.ini", "Sonabrix.log", "default.mid"])
            self.assertEqual(os.listdir(os.path.join(work, "Sonabrix.log")), [])


class UnsavedScoresAtExit(Journey):
    """A directory in the score file's place: closing names the file in a message box while the
    main window is still there; Cancel keeps the window, and once the place is free a close
    saves the session's answers."""

    def test_failed_save_at_close(self):
        with Desktop("unsaved-scores") as desktop:
            work, program, main = self.start_with_profile(desktop)
            # Sound is not the matter here: the question is read from default.mid, and the right
            # answer is known to have counted once the next question has been written.
            song_file = os.path.join(work, "default.mid")
            asked = asked_interval(read_song(song_file))
            written = os.stat(song_file).st_mtime_ns
            desktop.focus(main)
            desktop.key(ANSWER_KEYS[asked])
            wait_for(lambda: os.stat(song_file).st_mtime_ns != written, 10, "the next question")
            in_the_way = os.path.join(work, "SONABRIX.SCR")
            os.mkdir(in_the_way)

            desktop.close(main)
            box = program.wait_dialog(main)
            self.assertEqual(box.title, TITLE)
            self.assertIn(main.id, [w.id for w in program.windows()], "the main window went before the box")
            desktop.shot(box.id, "unsaved-scores-message")
            desktop.focus(box)
            desktop.key("Escape")
            program.wait_no_dialog()
            self.assertTrue(program.running(), "Cancel ended the program")
            self.assertIn(main.id, [w.id for w in program.windows()], "Cancel closed the main window")
            self.assertTrue(os.path.isdir(in_the_way))

            os.rmdir(in_the_way)
            self.close_and_wait(desktop, program, main)
            expected = zero_scores()
            expected.pairs[asked] = (1, 1)
            expected.intervals[asked][asked] = 1
            self.assertEqual(read_scores(work), expected)
            self.assertProfile(work, profile_with(Tempo=TEMPO))


def _read(path):
    with open(path, "rb") as file:
        return file.read()


if __name__ == "__main__":
    unittest.main()

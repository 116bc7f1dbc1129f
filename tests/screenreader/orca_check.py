#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Works Talvo with the keyboard, as a blind student does, and checks what
the screen reader Orca says after each key: the words come from Orca's
debug log ("SPEECH OUTPUT: '...'" for speech, "SAY ALL: ... '...'" for the
Say All command), so what is checked is what the student hears.

Each step names the lines Orca must say, word for word and in that order
(Orca's own words between them, such as the echo of a key, are allowed),
and patterns it must not say. A step waits until its lines have been said
and Orca has then been quiet, or until its time is up; it never waits a
fixed time, so the run holds on a busy machine, only slower. A failed step
is reported line by line (expected, then what was said) and the run goes
on, so the end of the run prints the whole transcript and every failure.

Run by orca_test.sh, which starts the desktop, the buses, the speech server
and Orca first. Arguments: the talvo program and Orca's debug log.
"""

import re
import signal
import subprocess
import sys
import tempfile
import time

STEP_SECONDS = 60  # the longest wait for the words of one step, on a busy machine
QUIET_SECONDS = 1.0  # a step's speech is over after this long without a word
RUN_SECONDS = 840  # within orca_test.sh's limit, so the transcript is printed


class OrcaLog:
    """What Orca has said so far, read from its debug log."""

    # The words stand in quotes, followed by the voice's settings, if any.
    SPEECH = re.compile(r"(?:SPEECH OUTPUT|SAY ALL): [^']*'(.*?)' ?(?:\{|voice=|\(|$)")

    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.said = []  # (time, words)
        self.rest = ""

    # Each entry of the log starts with its time; an utterance holding a
    # line feed continues on the next lines of the file.
    ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.MULTILINE)

    def read(self):
        self.rest += self.file.read()
        starts = [m.start() for m in self.ENTRY.finditer(self.rest)]
        if len(starts) < 2:
            return
        # The last entry may still be being written: keep it for later.
        complete, self.rest = self.rest[:starts[-1]], self.rest[starts[-1]:]
        for entry in self.ENTRY.split(complete):
            match = self.SPEECH.search(entry.replace("\n", " "))
            if match and match.group(1).strip():
                self.said.append((time.monotonic(), match.group(1).strip()))

    def mark(self):
        self.read()
        return len(self.said)

    def since(self, mark):
        self.read()
        return [words for _, words in self.said[mark:]]

    def wait(self, mark, done, seconds=STEP_SECONDS):
        """The words said since mark once done(words) holds and Orca has
        then been quiet for QUIET_SECONDS, or once seconds have passed."""
        start = time.monotonic()
        end = start + seconds
        while time.monotonic() < end and not done(self.since(mark)):
            time.sleep(0.05)
        quiet_end = time.monotonic() + seconds
        while time.monotonic() < quiet_end:
            self.read()
            last = self.said[-1][0] if len(self.said) > mark else start
            if time.monotonic() - last >= QUIET_SECONDS:
                break
            time.sleep(0.05)
        return self.since(mark)


def matches(expected, words):
    """An expected line: a string is compared whole, a compiled pattern
    must match the whole line."""
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(words) is not None
    return expected == words


def missing_lines(expected, said):
    """The expected lines not said in their order (each after the one
    before it)."""
    at = 0
    missing = []
    for line in expected:
        found = next((i for i in range(at, len(said)) if matches(line, said[i])), None)
        if found is None:
            missing.append(line)
        else:
            at = found + 1
    return missing


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names],
                   check=True, timeout=STEP_SECONDS)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True, timeout=STEP_SECONDS)


def wait_until(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if condition():
                return True
        except Exception:  # an object gone while it was read; ask again
            pass
        time.sleep(0.2)
    return False


def in_a_field():
    """the keyboard back in an entry field"""
    import pyatspi  # read only: the accessible tree, as Orca reads it
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "Talvo":
            continue
        # The main window's entry fields; another window may keep the focus
        # state of the control it had.
        stack = [window for window in app if window is not None and window.getRoleName() == "frame"]
        while stack:
            obj = stack.pop()
            state = obj.getState()
            if (state.contains(pyatspi.STATE_FOCUSED) and obj.getRoleName() == "text"
                    and state.contains(pyatspi.STATE_EDITABLE)
                    and not state.contains(pyatspi.STATE_MULTI_LINE)):
                return True
            stack.extend(obj.getChildAtIndex(i) for i in range(obj.childCount))
    return False


def leave_the_menus():
    """Escape closes the menu, Escape again leaves the menu bar. On a busy
    machine the second may reach the menu after it closed and go unheard:
    Escape again (at most three times) until the keyboard is in the field.
    Orca need not echo each Escape."""
    for _ in range(4):
        keys("Escape")
        if wait_until(in_a_field, 10):
            return


def shown(line):
    return line.pattern if isinstance(line, re.Pattern) else line


class Run:
    def __init__(self, log):
        self.log = log
        self.transcript = []  # (what was done, what Orca said)
        self.failures = []

    def step(self, what, act, expect=(), absent=(), seconds=STEP_SECONDS, until=None):
        """Does act, then checks that Orca said every line of expect in
        its order and nothing that matches a pattern of absent. With until,
        the step also waits until the program is in that state (Orca need
        not name a focus that comes back where it was)."""
        mark = self.log.mark()
        act()
        if until is not None and not wait_until(until, seconds):
            self.failures.append(f"{what}: {until.__doc__} not seen within {seconds}s")
        said = self.log.wait(mark, lambda words: not missing_lines(expect, words), seconds)
        self.transcript.append((what, said))
        missing = missing_lines(expect, said)
        wrong = [p for p in absent if any(re.search(p, words) for words in said)]
        if missing or wrong:
            report = [f"{what}:"]
            report += [f"    expected: {shown(line)!r}" for line in expect]
            report += [f"    not said: {shown(line)!r}" for line in missing]
            report += [f"    wrongly said: {p!r}" for p in wrong]
            report += [f"    Orca said: {words!r}" for words in said]
            self.failures.append("\n".join(report))
        return said

    def menu(self, letter, item, expect, what):
        """A menu of the menu bar, as a keyboard user opens it: Alt alone
        puts the focus on the menu bar (Orca names its first menu), the
        menu's letter opens it, the item's letter, if any, chooses."""
        self.step(f"{what}: Alt", lambda: keys("alt"), ["Filer."])
        self.step(f"{what}: {letter}" + (f", {item}" if item else ""),
                  lambda: keys(letter, *([item] if item else [])), expect)

    def down_until(self, what, line, absent=(), limit=40):
        """Down, line by line, until Orca says the line (a pattern). A
        paragraph wrapped on screen is one spoken line: the Down to its
        next line on screen says nothing, and no line is read twice."""
        before = None
        for _ in range(limit):
            said = self.step(f"{what}: Down", lambda: keys("Down"), [], absent)
            if said and said == before:
                self.failures.append(f"{what}: read again on Down: {said!r}")
            before = said or before
            for i, words in enumerate(said):
                if re.fullmatch(line, words):
                    # On a busy machine the next line's words may follow in
                    # the same wait: the caller takes them as said.
                    return said[i + 1:]
        self.failures.append(f"{what}: '{line}' not reached with {limit} x Down")
        return []


# What a number sounds like with a decimal point: a Danish voice reads
# "1.204" as a thousand two hundred and four.
DECIMAL_POINT = r"\d\.\d"
# The characters a voice names one by one instead of reading a formula.
RAISED_OR_LOWERED = r"[\u00b2\u00b3\u00b9\u2070-\u209f]|sænket|hævet"

KNOWN_HINT = ("Terminerne for det givne beløb: én termin (12), terminerne 1 til n (..12) "
              "eller et interval (13..24).")


def wait_for_the_window():
    """The window manager maximises the window and gives it the focus
    after Orca names it; keys go to it only after that, since a focus change
    arriving later closes a menu opened before it."""
    end = time.monotonic() + STEP_SECONDS
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "getactivewindow", "getwindowname",
                                "getwindowgeometry"], capture_output=True, text=True)
        size = re.search(r"Geometry: (\d+)x(\d+)", found.stdout)
        if found.stdout.strip().startswith("Talvo") and size and int(size.group(1)) >= 1200:
            return
        time.sleep(0.1)
    raise TimeoutError("the main window was not maximised and active in time")


def scenario(run):
    run.step("start", lambda: None, [re.compile(r"Talvo .* ramme\.")])
    wait_for_the_window()

    # The known rate, calculated by four entries and Enter.
    run.menu("r", "k", ["Rentefod pr. termin i procent tekst.",
                        "Den kendte rentefod pr. termin, i procent."], "Rentefod kendt")
    run.step("5 Enter", lambda: (type_text("5"), keys("Return")),
             ["5", "Inddata (Givet beløb), termin(er) tekst.", KNOWN_HINT])
    run.step("1..3 Enter", lambda: (type_text("1..3"), keys("Return")),
             ["Inddata (Givet beløb), beløb pr. termin tekst.", "Det givne beløb pr. termin."])
    run.step("100 Enter", lambda: (type_text("100"), keys("Return")),
             ["Uddata (Beregnet beløb), termin(er) tekst."])
    run.step("5 Enter (calculates)", lambda: (type_text("5"), keys("Return")),
             ["påmindelse Beløb pr. termin: 348."])
    run.step("Enter (the same again)", lambda: keys("Return"),
             ["påmindelse Beløb pr. termin: 348."])
    run.step("Ctrl+2 (two decimals)", lambda: keys("ctrl+2"),
             ["påmindelse Beløb pr. termin: 347,56."], [DECIMAL_POINT])
    run.step("Ctrl+2 (whole amount)", lambda: keys("ctrl+2"),
             ["påmindelse Beløb pr. termin: 348."])
    # The notice alone: not the copied report's lines.
    run.step("Ctrl+Shift+C (copy)", lambda: keys("ctrl+shift+c"),
             ["påmindelse Rapporten er kopieret til Klippebordet."],
             [r"Rentefod pr\. termin", r"Termin"])
    # The field is read whole when the focus comes back to it.
    run.step("Shift+Tab (back to the terms)", lambda: keys("shift+Tab"),
             ["Inddata (Givet beløb), beløb pr. termin tekst.", "100 markeret."], [r"^10 "])
    run.step("Tab (the last field again)", lambda: keys("Tab"),
             ["Uddata (Beregnet beløb), termin(er) tekst.", "5 markeret."])

    # The derivation: its step headings with their powers and indices in
    # words, each line once.
    run.step("Ctrl+U (Udregning)", lambda: keys("ctrl+u"),
             ["Udregning dialog.", "Formel sidefanebladsliste."])
    run.step("Tab (to the formula)", lambda: keys("Tab"),
             ["Formel og trin skrivebeskyttet tekst.", "Rente med kendt rentefod."])
    rest = run.down_until("to the steps", r"Trin\.?", [DECIMAL_POINT, RAISED_OR_LOWERED])
    for heading in ["1. t = (1 + r) opløftet i (o 2 minus i 2) gange A",
                    "= 1,05 opløftet i 2 gange 100 = 1,1025 gange 100"]:
        line = re.compile(re.escape(heading) + r"\.?")
        if rest and line.fullmatch(rest[0]):
            run.transcript.append(("(said after the Down before)", [rest.pop(0)]))
            continue
        rest = []
        run.step("Down (a step)", lambda: keys("Down"), [line], [DECIMAL_POINT, RAISED_OR_LOWERED])
    run.step("Escape (closes the derivation)", lambda: keys("Escape"),
             [re.compile(r"Talvo .* ramme\.")])

    # The toolbar's commands, found in the menus with their keys.
    run.menu("b", None, ["OK\tCtrl+Enter."], "Beregning")
    run.step("Down", lambda: keys("Down"), ["Beregnet beløb med 2 decimaler\tCtrl+2."])
    run.step("Down", lambda: keys("Down"), ["Rens\tCtrl+R."])
    run.step("Escape until back in the field", leave_the_menus, [], until=in_a_field)
    run.menu("f", None, ["Udskriv\tCtrl+P."], "Filer")
    run.step("Down", lambda: keys("Down"), ["Navn eller overskrift til udskrifter...\tCtrl+H."])
    run.step("Down", lambda: keys("Down"), ["Kopi til Klippebordet\tCtrl+Skift+C."])
    run.step("Escape until back in the field", leave_the_menus, [], until=in_a_field)

    # The clear command, then the refusals that the screen leaves silent.
    run.step("Ctrl+R (Rens)", lambda: keys("ctrl+r"),
             ["påmindelse Felterne er ryddet; fokus i Rentefod pr. termin i procent."])
    run.step("a (a letter in the rate field)", lambda: type_text("a"),
             ["påmindelse Tegnet a accepteres ikke: kun cifre, punktum og komma."])
    run.step("Enter (the field is empty)", lambda: keys("Return"), ["påmindelse Feltet er tomt."])
    run.step("1.2.3 Enter", lambda: (type_text("1.2.3"), keys("Return")),
             ["påmindelse Teksten kan ikke læses som et tal."])
    run.step("Ctrl+A, 20000 Enter (a rate above its limit)",
             lambda: (keys("ctrl+a"), type_text("20000"), keys("Return")),
             ["advarsel Ups", "Rentefoden er udenfor grænserne (0..10000)", "OK trykknap."])
    run.step("Enter (closes the box)", lambda: keys("Return"),
             ["Rentefod pr. termin i procent tekst.", re.compile(r"20000 markeret\.?")],
             [r"^2000 markeret"])

    # The unknown rate: a rate with decimals.
    run.menu("r", "u", ["Inddata Udbetaling, termin(er) tekst."], "Rentefod ukendt")
    for text in ["1..12", "100", "12..24"]:
        run.step(f"{text} Enter", lambda t=text: (type_text(t), keys("Return")), ["retur"])
    run.step("100 Enter (calculates)", lambda: (type_text("100"), keys("Return")),
             [re.compile(r"påmindelse Rentefod pr\. termin: 0,699 %\.?")], [DECIMAL_POINT])

    # The term table, row by row with the names of its columns.
    run.step("Tab, Tab (to the term table)", lambda: keys("Tab", "Tab"),
             ["Terminer og beløb tekst."])
    run.step("Down, Down, Down (a row of terms)", lambda: keys("Down", "Down", "Down"),
             ["Inddata 100, termin 1, Uddata tom; Inddata tom, termin 13, Uddata 100"])
    run.step("Down (the next row)", lambda: keys("Down"),
             ["Inddata 100, termin 2, Uddata tom; Inddata tom, termin 14, Uddata 100"])

    # The derivation of the unknown rate: Say All reads the formula with
    # its powers, with no decimal point and no raised or lowered character.
    # The window opens again where it was left: in the formula, at its top.
    run.step("Ctrl+U (Udregning)", lambda: keys("ctrl+u"),
             ["Udregning dialog.", "Formel og trin skrivebeskyttet tekst.",
              "Rente med ukendt rentefod."])
    run.step("KP_Add (Say All)", lambda: keys("KP_Add"),
             ["Rente med ukendt rentefod",
              "Beregningsart 4: en serie Inddata til en serie Uddata",
              re.compile(r".* opløftet i \(minus n ud\)\)\.")],
             [DECIMAL_POINT, RAISED_OR_LOWERED])
    run.step("Ctrl (stops Say All)", lambda: keys("ctrl"), [])
    run.step("Escape (closes the derivation)", lambda: keys("Escape"),
             [re.compile(r"Talvo .* ramme\.")])


def out_of_time(signum, frame):
    raise TimeoutError(f"the run took longer than {RUN_SECONDS}s")


def main():
    talvo, log_path = sys.argv[1], sys.argv[2]
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(RUN_SECONDS)
    log = OrcaLog(log_path)
    run = Run(log)
    messages = tempfile.TemporaryFile()
    process = subprocess.Popen([talvo], stdout=subprocess.DEVNULL, stderr=messages)
    try:
        scenario(run)
    except Exception as error:  # a key that could not be sent, the alarm
        run.failures.append(f"the run ended early: {error!r}")
    finally:
        signal.alarm(0)
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    print("Transcript (key -> what Orca said):")
    for what, said in run.transcript:
        print(f"  {what}")
        for words in said:
            print(f"      {words}")
    if run.failures:
        print("FAILED:", *run.failures, sep="\n  ")
        messages.seek(0)
        print("talvo's messages:", messages.read()[-2000:].decode(errors="replace"))
        return 1
    print("screen-reader checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

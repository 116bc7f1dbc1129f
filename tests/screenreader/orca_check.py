#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Works Talvo with the keyboard, as a blind student does, and checks what
the screen reader Orca says after each key: the words come from Orca's
debug log ("SPEECH OUTPUT: '...'" for speech, "SAY ALL: ... '...'" for the
Say All command), so what is checked is what the student hears.

Run by orca_test.sh, which starts the desktop, the buses, the speech server
and Orca first. Arguments: the talvo program and Orca's debug log. Each step
is checked; a failed step is reported and the run goes on, so the end of the
run prints the whole transcript (key, then what Orca said) and every
failure. Every wait is bounded.
"""

import re
import signal
import subprocess
import sys
import tempfile
import time

STEP_SECONDS = 8  # the longest wait for the words of one step
QUIET_SECONDS = 0.8  # a step's speech is over after this long without a word
RUN_SECONDS = 200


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

    def settle(self, mark, expected, seconds=STEP_SECONDS):
        """The words said since mark, once every expected pattern has been
        heard (or seconds have passed) and Orca has then been quiet."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            time.sleep(0.1)
            heard = " | ".join(self.since(mark))
            if all(re.search(p, heard) for p in expected):
                break
        while True:
            self.read()
            last = self.said[-1][0] if len(self.said) > mark else 0
            if time.monotonic() - last >= QUIET_SECONDS or time.monotonic() > end + 3:
                return self.since(mark)
            time.sleep(0.1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names],
                   check=True, timeout=STEP_SECONDS)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True, timeout=STEP_SECONDS)


def menu(letter, item):
    """Opens a menu of the menu bar as a keyboard user does: Alt alone
    puts the focus on the menu bar, the menu's letter opens it, and the
    item's letter, if any, chooses the item."""
    keys("alt")
    time.sleep(0.6)
    keys(letter)
    if item:
        time.sleep(0.6)
        keys(item)


class Run:
    def __init__(self, log):
        self.log = log
        self.transcript = []  # (what was done, what Orca said)
        self.failures = []

    def step(self, what, act, expect=(), absent=(), seconds=STEP_SECONDS, tries=1):
        """Does act, then checks that every pattern of expect was heard and
        none of absent. With tries, act is repeated (after Escape) while
        the words expected are not heard: a menu that the window manager's
        late focus change closed at once is opened again."""
        mark = self.log.mark()
        for attempt in range(tries):
            act()
            said = self.log.settle(mark, expect, seconds)
            heard = " | ".join(said)
            if all(re.search(p, heard) for p in expect):
                break
            if attempt + 1 < tries:
                print(f"   ({what} again: {expect} not heard)")
                keys("Escape")
        self.transcript.append((what, said))
        missing = [p for p in expect if not re.search(p, heard)]
        wrong = [p for p in absent if re.search(p, heard)]
        if missing or wrong:
            self.failures.append(f"{what}: not heard {missing}, wrongly heard {wrong}; "
                                 f"Orca said: {heard!r}")
        return heard


# What a number sounds like with a decimal point: a Danish voice reads
# "1.204" as a thousand two hundred and four.
DECIMAL_POINT = r"\d\.\d"


def scenario(run, talvo):
    run.step("start", lambda: None, [r"Talvo.*ramme"], seconds=20)
    # The window manager maximises the window and the splash picture goes:
    # keys only after that, since a focus change arriving later closes a
    # menu opened before it.
    time.sleep(4)
    # The known rate, calculated by four entries and Enter.
    run.step("Alt+R, K (Rentefod kendt)", lambda: menu("r", "k"),
             [r"Rentefod pr\. termin i procent"], seconds=4, tries=3)
    for text, heard in [("5", r"Inddata \(Givet beløb\), termin"),
                        ("1..3", r"Inddata \(Givet beløb\), beløb pr\. termin"),
                        ("100", r"Uddata \(Beregnet beløb\), termin")]:
        run.step(f"{text} Enter", lambda t=text: (type_text(t), keys("Return")), [heard])
    run.step("5 Enter (calculates)", lambda: (type_text("5"), keys("Return")),
             [r"Beløb pr\. termin: 348"])
    run.step("Enter (the same again)", lambda: keys("Return"), [r"Beløb pr\. termin: 348"])
    run.step("Ctrl+2 (two decimals)", lambda: keys("ctrl+2"), [r"Beløb pr\. termin: 347,56"],
             [DECIMAL_POINT])
    run.step("Ctrl+2 (whole amount)", lambda: keys("ctrl+2"), [r"Beløb pr\. termin: 348"])
    # The notice alone: not the copied report's lines.
    run.step("Ctrl+Shift+C (copy)", lambda: keys("ctrl+shift+c"),
             [r"Rapporten er kopieret til Klippebordet"], [r"Rentefod pr\. termin", r"Termin"])
    # The toolbar's commands, found in the menus with their keys.
    run.step("Alt+B (menu Beregning)", lambda: menu("b", None), [r"OK"], seconds=4, tries=3)
    run.step("Down", lambda: keys("Down"), [r"2 decimaler.*Ctrl\+2"])
    run.step("Down", lambda: keys("Down"), [r"Rens.*Ctrl\+R"])
    run.step("Escape", lambda: keys("Escape", "Escape"), [])
    run.step("Alt+F (menu Filer)", lambda: menu("f", None), [r"Udskriv"], seconds=4, tries=3)
    run.step("Down", lambda: keys("Down"), [r"Navn eller overskrift til udskrifter.*Ctrl\+H"])
    run.step("Down", lambda: keys("Down"), [r"Kopi til Klippebordet.*Ctrl\+Skift\+C"])
    run.step("Escape", lambda: keys("Escape", "Escape"), [])

    # The clear command, then the refusals that the screen leaves silent.
    run.step("Ctrl+R (Rens)", lambda: keys("ctrl+r"),
             [r"Felterne er ryddet.*Rentefod pr\. termin i procent"])
    run.step("a (a letter in the rate field)", lambda: type_text("a"), [r"a.*accepteres ikke"])
    run.step("Enter (the field is empty)", lambda: keys("Return"), [r"Feltet er tomt"])
    run.step("1.2.3 Enter", lambda: (type_text("1.2.3"), keys("Return")),
             [r"kan ikke læses som et tal"])
    run.step("20000 Enter (a rate above its limit)",
             lambda: (keys("ctrl+a"), type_text("20000"), keys("Return")),
             [r"Ups", r"Rentefoden er udenfor grænserne"])
    run.step("Enter (closes the box)", lambda: keys("Return"), [r"Rentefod pr\. termin i procent"])

    # The unknown rate: a rate with decimals.
    run.step("Alt+R, U (Rentefod ukendt)", lambda: menu("r", "u"),
             [r"Inddata Udbetaling, termin"], seconds=4, tries=3)
    for text in ["1..12", "100", "12..24"]:
        run.step(f"{text} Enter", lambda t=text: (type_text(t), keys("Return")), [])
    run.step("100 Enter (calculates)", lambda: (type_text("100"), keys("Return")),
             [r"Rentefod pr\. termin: 0,699 %"], [DECIMAL_POINT])

    # The term table, row by row with the names of its columns.
    run.step("Tab, Tab (to the term table)", lambda: keys("Tab", "Tab"), [r"Terminer og beløb"])
    run.step("Down, Down, Down (a row of terms)", lambda: keys("Down", "Down", "Down"),
             [r"Inddata 100, termin 1, Uddata tom"])
    run.step("Down (the next row)", lambda: keys("Down"), [r"termin 2"])

    # The derivation: Say All reads the formula with its powers; the arrow
    # keys step through it line by line.
    run.step("Ctrl+U (Udregning)", lambda: keys("ctrl+u"), [r"Udregning"])
    run.step("Tab (to the formula)", lambda: keys("Tab"), [r"Formel og trin"])
    run.step("KP_Add (Say All)", lambda: keys("KP_Add"),
             [r"opløftet i", r"\d,\d"], [DECIMAL_POINT], seconds=30)
    run.step("Ctrl (stops Say All), Ctrl+Home (the first line)",
             lambda: (keys("ctrl"), time.sleep(1), keys("ctrl+Home")), [])
    run.step("Down", lambda: keys("Down"), [r"Beregningsart 4"])
    run.step("Down x12 (to the formula and its steps)", lambda: keys(*["Down"] * 12),
             [r"opløftet i"], [DECIMAL_POINT])
    run.step("Escape (closes the derivation)", lambda: keys("Escape"), [])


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
        scenario(run, talvo)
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

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text Talvo hands the accessibility bus, read as a screen reader
reads it: the names, descriptions and texts of every object of every
window (the calculator, the derivation with its three pages, the list of
calculations, the message boxes), checked for what a Danish voice reads
wrong: a decimal point between digits ("1.164" is read as a thousand and
more), a raised or lowered character (read as "sænket 2" in place of a
power), a number in exponent form ("E-0007" is spelt out) and a slash
standing alone (skipped). And the entry fields: the whole text as the line
at every offset, the end included, where the caret stands, and as the
selection when all of it is selected.

Run by atspi_texts_test.sh on a private desktop with the accessibility
bus. Argument: the talvo program. Every wait is bounded; the run goes on
after a finding and prints them all at the end.
"""

import re
import signal
import subprocess
import sys
import tempfile

import pyatspi

import atspi_check
from atspi_check import (KNOWN, UNKNOWN, Events, Failure, Talvo, choose_mode, describe, keys,
                         poll, type_text, walk)

# Every wait up to a minute: the run reads many objects, and a busy machine
# makes each answer slow, not wrong.
atspi_check.poll.__defaults__ = (60, None)
atspi_check.Events.wait.__defaults__ = (60,)

RUN_SECONDS = 600
# How many rows of a long table are read: the texts of a row are made by
# the same rule for every row.
TABLE_ROWS = 60

WRONG = [
    (re.compile(r"\d\.\d"), "a decimal point between digits"),
    (re.compile(r"[\u00b2\u00b3\u00b9\u2070-\u209f]"), "a raised or lowered character"),
    (re.compile(r"\dE[-+]?\d"), "a number in exponent form"),
    (re.compile(r"(?<![\w)])/|/(?![\w(])"), "a lone slash"),
]


def texts_of(obj):
    """What the bus gives a screen reader of one object."""
    texts = [("name", obj.name or ""), ("description", obj.description or "")]
    try:
        text = obj.queryText()
    except NotImplementedError:
        return texts
    count = text.characterCount
    if 0 < count < 200000:
        texts.append(("text", text.getText(0, count)))
    return texts


def is_entry_field(obj):
    # The fields hold what the student typed, as typed; the term table, an
    # editable text of many lines, is read in its spoken form.
    state = obj.getState()
    return (obj.getRoleName() == "text" and state.contains(pyatspi.STATE_EDITABLE)
            and not state.contains(pyatspi.STATE_MULTI_LINE))


def check_texts(root, where, findings):
    """Every object under root; a table's first rows only."""
    checked = 0
    stack = [root]
    while stack:
        obj = stack.pop()
        if obj is None:
            continue
        checked += 1
        if not is_entry_field(obj):
            for kind, text in texts_of(obj):
                for pattern, what in WRONG:
                    found = pattern.search(text)
                    if found:
                        findings.append(f"{where}: {describe(obj)} {kind} has {what} "
                                        f"('{found.group(0)}'): {text[:160]!r}")
        count = obj.childCount
        if obj.getRoleName() in ("table", "tree table"):
            count = min(count, TABLE_ROWS * 8)
        for i in reversed(range(count)):
            stack.append(obj.getChildAtIndex(i))
    print(f"   {where}: {checked} objects read")


def check_field_lines(field, findings):
    """The field's whole text at every offset, as a line."""
    text = field.queryText()
    whole = text.getText(0, -1)
    if text.characterCount != len(whole):
        findings.append(f"{describe(field)}: {text.characterCount} characters for {whole!r}")
    for offset in range(len(whole) + 1):
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if (line, start, end) != (whole, 0, len(whole)):
            findings.append(f"{describe(field)} at {offset}: line {line!r} ({start}..{end}), "
                            f"the field holds {whole!r}")
        # The older question by boundary is the one Orca asks; the bridge
        # answers the newer one by granularity with an error.


def top_window(talvo, role, name):
    return poll(lambda: next((w for w in talvo.app if w is not None and w.getRoleName() == role
                              and w.name.startswith(name)), None), f"the {role} '{name}'",
                events=talvo.events)


def calculate(talvo, mode, entries, result):
    choose_mode(talvo, mode)
    for text in entries:
        keys("ctrl+a")  # over what the field may still hold
        type_text(text)
        keys("Return")
    if result:
        poll(lambda: talvo.find("notification", result), f"the result '{result}'",
             events=talvo.events)
    else:  # whatever the result: the calculation is over once the panel answers
        poll(lambda: any(o.getRoleName() == "notification" for o in walk(talvo.frame))
             or any(w is not None and w.getRoleName() == "alert" for w in talvo.app),
             "an answer", events=talvo.events)


def main():
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(Failure("out of time")))
    signal.alarm(RUN_SECONDS)
    events = Events()
    messages = tempfile.TemporaryFile()
    process = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=messages)
    findings = []
    try:
        talvo = Talvo(process, events)
        calculate(talvo, KNOWN, ["5", "1..3", "100", "5"], "Beløb pr. termin: 348")
        keys("ctrl+2")
        poll(lambda: talvo.find("notification", "Beløb pr. termin: 347,56"), "two decimals",
             events=events)

        # The fields, each with what it holds, and a number typed to its end.
        for name in ["Inddata (Givet beløb), termin(er)", "Inddata (Givet beløb), beløb pr. termin",
                     "Uddata (Beregnet beløb), termin(er)"]:
            check_field_lines(talvo.get("text", name), findings)
        rate = talvo.get("text", "Rentefod pr. termin i procent")
        rate.queryComponent().grabFocus()
        poll(lambda: rate.getState().contains(pyatspi.STATE_FOCUSED), "focus in the rate field",
             events=events)
        keys("ctrl+a")
        type_text("10000")
        poll(lambda: talvo.text(rate) == "10000", "10000 in the rate field", events=events)
        check_field_lines(rate, findings)
        # Selected whole, as the field is when the focus comes back to it:
        # a screen reader reads the selection.
        keys("ctrl+a")
        poll(lambda: rate.queryText().getNSelections() == 1, "the rate field selected",
             events=events)
        text = rate.queryText()
        start, end = text.getSelection(0)
        if text.getText(start, end) != "10000":
            findings.append(f"the rate field's selection {start}..{end} reads "
                            f"{text.getText(start, end)!r}, the field holds '10000'")
        print("   the fields: the whole text as the line at every offset")

        check_texts(talvo.frame, "the calculator (known rate)", findings)

        # The derivation and its pages.
        keys("ctrl+u")
        derivation = top_window(talvo, "dialog", "Udregning")
        check_texts(derivation, "the derivation (known rate)", findings)
        keys("Escape")
        poll(lambda: talvo.frame.getState().contains(pyatspi.STATE_ACTIVE), "the calculator again",
             events=events)

        # A refusal whose box holds a number.
        calculate(talvo, UNKNOWN, ["1..12", "100", "12..24", "10.5"], None)
        box = top_window(talvo, "alert", "Ups")
        print("   the box 'Ups' says:", [o.name for o in walk(box) if o.getRoleName() == "label"])
        check_texts(box, "the box 'Ups'", findings)
        keys("Return")
        poll(lambda: talvo.frame.getState().contains(pyatspi.STATE_ACTIVE), "the calculator again",
             events=events)

        # The unknown rate: a rate with decimals; a tiny rate, whose
        # derivation holds numbers in exponent form.
        for entries, result in [(["1..12", "100", "12..24", "100"], "Rentefod pr. termin: 0,699 %"),
                                (["1", "100", "2", "100.00000002"], None)]:
            calculate(talvo, UNKNOWN, entries, result)
            keys("ctrl+u")
            derivation = top_window(talvo, "dialog", "Udregning")
            check_texts(derivation, f"the derivation ({' '.join(entries)})", findings)
            keys("Escape")
            poll(lambda: talvo.frame.getState().contains(pyatspi.STATE_ACTIVE),
                 "the calculator again", events=events)
        check_texts(talvo.frame, "the calculator (unknown rate)", findings)

        # The list of calculations.
        keys("ctrl+b")
        calculations = top_window(talvo, "dialog", "Beregninger")
        check_texts(calculations, "the list of calculations", findings)

        # Beside the active calculator the list follows a new calculation
        # without taking the screen reader's focus from the field.
        subprocess.run(["xdotool", "search", "--name", "^ *Talvo ", "windowactivate"],
                       check=False, timeout=10)
        poll(lambda: talvo.frame.getState().contains(pyatspi.STATE_ACTIVE),
             "the calculator active beside the list", events=events)
        mark = events.mark()
        calculate(talvo, KNOWN, ["5", "1..3", "100", "6"], "Beløb pr. termin: 365")
        events.pump(1.0)
        taken = [e for e in events.since(mark) if e[0].startswith("focus:")
                 or (e[0] == "object:state-changed:focused" and e[3] == 1)]
        from_list = [e for e in taken if e[1] in ("table cell", "table")]
        if from_list:
            findings.append(f"the list took the focus beside the active calculator: {from_list}")
        print(f"   beside the calculator the list took no focus ({len(taken)} focus events)")
    except Exception as failure:  # a failed wait, an object gone, the alarm
        findings.append(f"the run ended early: {failure!r}")
    finally:
        signal.alarm(0)
        if process.poll() is None:
            process.kill()
            process.wait()
    if findings:
        print("FAILED:", *findings, sep="\n  ")
        messages.seek(0)
        print("talvo's messages:", messages.read()[-2000:].decode(errors="replace"))
        return 1
    print("every text on the bus as a Danish voice reads it")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Works Talvo as a blind student would, through the keyboard, and reads it
as a screen reader does, through the AT-SPI accessibility bus: the accessible
tree in each mode, the focus events of the Enter chain, the notice that
carries each result, the toolbar's shortcuts, the two-decimals box through
its accessible action, and the "Ups " box.

Run by atspi_test.sh, which starts the X server, the window manager, the
session bus and the accessibility bus first. Argument: the talvo program.
Every wait is bounded; the first failed check ends the run with status 1.
"""

import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

STEP_SECONDS = 10  # the longest wait for any one reaction of the program
RUN_SECONDS = 150  # the whole run

KNOWN, UNKNOWN = "kendt", "ukendt"

# The accessible tree that a student meets in each mode: role, name, the
# start of the description, and whether the control is on screen.
TREE = {
    KNOWN: [
        ("label", "Rente med kendt rentefod.", "", True),
        ("label", "Inddata (Givet beløb): ", "", True),
        ("label", "Uddata (Beregnet beløb): ", "", True),
        ("text", "Rentefod pr. termin i procent", "Den kendte rentefod", True),
        ("text", "Inddata (Givet beløb), termin(er)", "Terminerne for det givne beløb", True),
        ("text", "Inddata (Givet beløb), beløb pr. termin", "Det givne beløb", True),
        ("text", "Uddata (Beregnet beløb), termin(er)", "Terminerne for det beregnede beløb",
         True),
        ("text", "Uddata (Beregnet beløb), beløb pr. termin", "Bruges kun ved ukendt", False),
        ("label", "Rentefod pr. termin: ", "Den kendte rentefod skrives", True),
        ("label", "Beløb pr. termin:", "Resultat under Uddata (Beregnet beløb)", True),
        ("text", "Terminer og beløb",
         "Tabel i to halvdele side om side, hver med spalterne Inddata (givet beløb), Termin og "
         "Uddata (beregnet beløb).", False),
        ("push button", "Udskriv", "Udskriv. Genvejstast: Ctrl+P", True),
        ("push button", "Navn eller overskrift til udskrifter",
         "Navn eller overskrift til udskrifter. Genvejstast: Ctrl+H", True),
        ("push button", "Kopi til Klippebordet", "Kopi til Klippebordet. Genvejstast: Ctrl+Skift+C",
         True),
        ("push button", "OK", "OK. Genvejstast: Ctrl+Enter", True),
        ("push button", "Rens", "Rens. Genvejstast: Ctrl+R", True),
        ("check box", "Beregnet beløb med 2 decimaler",
         "Slutbeløb med 2 decimaler, hvis beløbet ikke er for stort. Genvejstast: Ctrl+2", True),
    ],
    UNKNOWN: [
        ("label", "Rente med ukendt rentefod.", "", True),
        ("label", "Inddata Udbetaling: ", "", True),
        ("label", "Uddata Tilbagebetaling: ", "", True),
        ("text", "Rentefod pr. termin i procent", "Bruges kun ved kendt", False),
        ("text", "Inddata Udbetaling, termin(er)", "Terminerne for udbetalingen", True),
        ("text", "Inddata Udbetaling, beløb pr. termin", "Udbetalingen pr. termin", True),
        ("text", "Uddata Tilbagebetaling, termin(er)", "Terminerne for tilbagebetalingen", True),
        ("text", "Uddata Tilbagebetaling, beløb pr. termin", "Tilbagebetalingen pr. termin", True),
        ("label", "Rentefod pr. termin:", "Resultat: den rentefod pr. termin", True),
        ("label", "Beløb pr. termin:", "Tilbagebetalingens beløb", True),
        ("text", "Terminer og beløb",
         "Tabel i to halvdele side om side, hver med spalterne Inddata (udbetaling), Termin og "
         "Uddata (tilbagebetaling).", False),
        ("push button", "OK", "OK. Genvejstast: Ctrl+Enter", True),
        ("check box", "Beregnet beløb med 2 decimaler", "Slutbeløb med 2 decimaler", False),
    ],
}

# The Enter chain of each mode: the text typed into the focused field, and
# the field that has the focus after Enter. The last Enter calculates and
# leaves the focus where it is; the result then arrives as a notice.
ENTER_CHAIN = {
    KNOWN: [
        ("5", "Inddata (Givet beløb), termin(er)"),
        ("1..3", "Inddata (Givet beløb), beløb pr. termin"),
        ("100", "Uddata (Beregnet beløb), termin(er)"),
        ("5", "Uddata (Beregnet beløb), termin(er)"),
    ],
    UNKNOWN: [
        ("1..12", "Inddata Udbetaling, beløb pr. termin"),
        ("100", "Uddata Tilbagebetaling, termin(er)"),
        ("12..24", "Uddata Tilbagebetaling, beløb pr. termin"),
        ("100", "Uddata Tilbagebetaling, beløb pr. termin"),
    ],
}
FIRST_FIELD = {KNOWN: "Rentefod pr. termin i procent", UNKNOWN: "Inddata Udbetaling, termin(er)"}
RESULT = {KNOWN: "Beløb pr. termin: 348", UNKNOWN: "Rentefod pr. termin: 0,699 %"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def describe(obj):
    try:
        return f"{obj.getRoleName()} '{obj.name}'"
    except Exception:  # the object is gone
        return "(gone)"


class Events:
    """Every event of the kinds a screen reader listens to, in order."""

    KINDS = [
        "focus:",
        "object:state-changed:focused",
        "object:state-changed:showing",
        "object:state-changed:checked",
        "object:property-change:accessible-name",
        "object:property-change:accessible-description",
        "window:activate",
    ]

    def __init__(self):
        self.log = []  # (type, role, name, detail1)
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self._record, kind)

    def _record(self, event):
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:
            role, name = "", ""
        self.log.append((event.type, role, name, event.detail1))

    def pump(self, seconds=0.0):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def mark(self):
        self.pump()
        return len(self.log)

    def since(self, mark):
        return self.log[mark:]

    def wait(self, mark, match, what, seconds=STEP_SECONDS):
        """The first event after mark that matches; fails after seconds."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump(0.02)
            for event in self.log[mark:]:
                if match(*event):
                    return event
        raise Failure(f"no {what} within {seconds}s; events: {self.since(mark)[-15:]}")


def poll(condition, what, seconds=STEP_SECONDS, events=None):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if events:
            events.pump()
        try:
            value = condition()
        except Exception:  # a window being rebuilt; ask again
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"{what} not seen within {seconds}s")


def walk(root, children=None):
    """root and every object under it, depth first and in order, as a
    screen reader finds them. children(obj), if given, says how many of an
    object's children to visit (the first rows of a long table). An object
    gone while it is read ends its branch, not the walk. The one walk of
    the accessible tree for every test that reads it (atspi_texts.py and
    the screen-reader test's orca_check.py too)."""
    stack = [root]
    while stack:
        obj = stack.pop()
        if obj is None:
            continue
        yield obj
        try:
            count = obj.childCount if children is None else children(obj)
            kids = [obj.getChildAtIndex(i) for i in range(count)]
        except Exception:  # gone while it was read
            continue
        stack.extend(reversed(kids))


def is_entry_field(obj):
    """One of the calculator's entry fields: an editable text of one line.
    The term table and the derivation are texts of many lines."""
    state = obj.getState()
    return (obj.getRoleName() == "text" and state.contains(pyatspi.STATE_EDITABLE)
            and not state.contains(pyatspi.STATE_MULTI_LINE))


def find_app(name="Talvo"):
    """The application of that name on the accessibility bus, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


class Talvo:
    def __init__(self, process, events):
        self.events = events
        self.process = process
        self.app = poll(self._find_app, "Talvo on the accessibility bus", events=events)
        self.frame = poll(lambda: next((c for c in self.app if c is not None
                                        and c.getRoleName() == "frame"), None),
                          "the main window", events=events)
        # The window manager gives the new window the focus and maximises it.
        # Keys only once both are done: a focus change arriving later closes a
        # menu opened before it.
        poll(lambda: self.frame.getState().contains(pyatspi.STATE_ACTIVE),
             "the main window active", events=events)
        poll(lambda: self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 1000,
             "the main window maximised", events=events)

    @staticmethod
    def _find_app():
        return find_app()

    def find(self, role, name, description="", root=None):
        """The first object of that role and name whose description starts
        so. Captions may end in a blank, depending on what set them last."""
        for obj in walk(root or self.frame):
            if (obj.getRoleName() == role and obj.name.rstrip() == name.rstrip()
                    and obj.description.startswith(description)):
                return obj
        return None

    def get(self, role, name, description=""):
        return poll(lambda: self.find(role, name, description), f"{role} '{name}'",
                    events=self.events)

    def focused(self):
        for obj in walk(self.frame):
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                return obj
        return None

    def text(self, obj):
        text = obj.queryText()
        return text.getText(0, text.characterCount)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "30", *names],
                   check=True, timeout=STEP_SECONDS)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True, timeout=STEP_SECONDS)


def is_focus(name):
    return lambda kind, role, source, detail: kind.startswith("focus:") and source == name


def is_notice(text):
    return lambda kind, role, source, detail: (
        kind == "object:state-changed:showing" and role == "notification" and detail == 1
        and source == text)


def is_window(role, name):
    return lambda kind, r, source, detail: kind.startswith("window:activate") and source == name


def wait_focus(talvo, mark, name):
    talvo.events.wait(mark, is_focus(name), f"focus on '{name}'")
    poll(lambda: describe(talvo.focused()) == f"text '{name}'", f"'{name}' focused",
         events=talvo.events)


def menu(talvo, menu_key, item_key, done, what):
    """Opens a menu with Alt and its letter and picks an item by its letter
    once the menu is on screen, until done() holds. Should the window manager
    still move the focus, which closes an open menu, the keys are given again
    (at most three times, each try said in the output)."""
    for _ in range(3):
        mark = talvo.events.mark()
        keys(f"alt+{menu_key}")
        try:
            talvo.events.wait(mark, lambda kind, role, name, detail: kind.endswith("showing")
                              and role == "popup menu" and detail == 1,
                              f"the menu of Alt+{menu_key}", seconds=3)
            keys(item_key)
            return poll(done, what, seconds=3, events=talvo.events)
        except Failure:
            print(f"   (Alt+{menu_key}, {item_key} again: {what} not seen)")
            keys("Escape")  # a menu still open is closed before the next try
    raise Failure(f"{what} not seen after three tries of Alt+{menu_key}, {item_key}")


def choose_mode(talvo, mode):
    field = FIRST_FIELD[mode]
    menu(talvo, "r", "k" if mode == KNOWN else "u",
         lambda: describe(talvo.focused()) == f"text '{field}'", f"focus on '{field}'")


def choose_mode_field_last(talvo, mode):
    """Chooses the mode from its menu. The window is activated again only
    once the menu has closed, after the mode has put the focus in its first
    field: the field's focus must follow that activation, or a screen
    reader names the window last, as if the focus had left the field."""
    field = FIRST_FIELD[mode]
    mark = talvo.events.mark()
    choose_mode(talvo, mode)

    def after(start, match):
        log = talvo.events.since(mark)
        # The place after the match, so that a match at the start is no 0.
        return next((i + 1 for i in range(start, len(log)) if match(*log[i])), None)

    closed = poll(lambda: after(0, lambda kind, role, name, detail: kind.endswith("showing")
                                and role == "popup menu" and detail == 0),
                  "the menu closed", events=talvo.events)
    activated = poll(lambda: after(closed, is_window("frame", talvo.frame.name)),
                     "the window activated once the menu closed", events=talvo.events)
    poll(lambda: after(activated, is_focus(field)),
         f"the focus of '{field}' told after the window's activation", events=talvo.events)


def check_tree(talvo, mode):
    for role, name, description, showing in TREE[mode]:
        obj = (talvo.get(role, name, description) if showing
               else talvo.find(role, name, description))
        check(obj is not None, f"{mode}: no {role} '{name}' described '{description}...'")
        check(obj.getState().contains(pyatspi.STATE_SHOWING) == showing,
              f"{mode}: {role} '{name}' showing should be {showing}")


def enter_chain(talvo, mode):
    """Types each entry and presses Enter; returns the notice event's mark."""
    for text, focus_after in ENTER_CHAIN[mode]:
        field = talvo.focused()
        mark = talvo.events.mark()
        type_text(text)
        keys("Return")
        if focus_after != field.name:
            wait_focus(talvo, mark, focus_after)
    talvo.events.wait(mark, is_notice(RESULT[mode]), f"notice '{RESULT[mode]}'")
    return mark


def check_result_keeps_focus(talvo, mark, field_name):
    """After a calculation the focus stays in the field: no focus event."""
    talvo.events.pump(0.3)
    moved = [e for e in talvo.events.since(mark) if e[0].startswith("focus:")]
    check(not moved, f"the focus moved after a calculation: {moved}")
    check(describe(talvo.focused()) == f"text '{field_name}'",
          f"focus is on {describe(talvo.focused())}, not '{field_name}'")


def print_result_events(talvo, mark, what):
    print(f"-- events for the result, {what}")
    for kind, role, name, detail in talvo.events.since(mark):
        if role in ("notification", "label") or kind.startswith("focus"):
            print(f"   {kind} detail1={detail} | {role} '{name}'")


def calculate_and_repeat(talvo, mode):
    mark = enter_chain(talvo, mode)
    last_field = ENTER_CHAIN[mode][-1][1]
    check_result_keeps_focus(talvo, mark, last_field)
    print_result_events(talvo, mark, f"Rentefod {mode}, last Enter")
    check(talvo.find("label", RESULT[mode], "Resultat") is not None,
          f"no result line '{RESULT[mode]}' described as the result")
    # The same Enter again calculates the same value: it is told again.
    mark = talvo.events.mark()
    keys("Return")
    talvo.events.wait(mark, is_notice(RESULT[mode]), f"repeated notice '{RESULT[mode]}'")
    check_result_keeps_focus(talvo, mark, last_field)
    print_result_events(talvo, mark, f"Rentefod {mode}, the same Enter again")


def print_tree(talvo, mode):
    print(f"-- accessible tree after a calculation, Rentefod {mode} (role | name | description)")
    panel = talvo.find("label", "Rente med kendt rentefod." if mode == KNOWN
                       else "Rente med ukendt rentefod.").parent.parent
    for obj in walk(panel):
        role = obj.getRoleName()
        if role in ("filler", "scroll bar") or (role == "frame" and not obj.name):
            continue
        state = "" if obj.getState().contains(pyatspi.STATE_SHOWING) else " (hidden)"
        print(f"   {role} | {obj.name} | {obj.description}{state}")


def check_shortcuts(talvo):
    """Each toolbar shortcut works its command from a focused field and
    leaves the field's text and caret alone."""
    field = talvo.get("text", "Inddata (Givet beløb), termin(er)")
    field.queryComponent().grabFocus()
    poll(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), "focus in the terms field",
         events=talvo.events)
    keys("Home", "Right")  # caret inside "1..3": a delete or backspace would show
    box = talvo.get("check box", "Beregnet beløb med 2 decimaler")

    def clipboard():
        return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                              text=True, timeout=STEP_SECONDS).stdout

    def dialog_then_escape(role, title):
        def run(mark):
            talvo.events.wait(mark, is_window(role, title), f"the {role} '{title}'")
            back = talvo.events.mark()
            keys("Escape")
            wait_focus(talvo, back, field.name)
        return run

    def notice(text):
        return lambda mark: talvo.events.wait(mark, is_notice(text), f"notice '{text}'")

    def ticked(expected, text):
        def run(mark):
            notice(text)(mark)
            check(box.getState().contains(pyatspi.STATE_CHECKED) == expected,
                  f"check box ticked should be {expected}")
        return run

    cases = [
        # keys, what the command does, whether the field keeps its text
        (["ctrl+2"], ticked(True, "Beløb pr. termin: 347,56")),
        (["ctrl+2"], ticked(False, "Beløb pr. termin: 348")),
        (["ctrl+Return"], notice("Beløb pr. termin: 348")),
        (["ctrl+KP_Enter"], notice("Beløb pr. termin: 348")),
        (["ctrl+shift+c"], lambda mark: poll(lambda: "348" in clipboard(),
                                             "the report on the clipboard")),
        (["ctrl+h"], dialog_then_escape("dialog", "   Overskrift")),
        (["ctrl+p"], lambda mark: dialog_then_escape("dialog", poll(
            lambda: next((e[2] for e in talvo.events.since(mark)
                          if e[0].startswith("window:activate") and e[1] == "dialog"), None),
            "the print dialog", events=talvo.events))(mark)),
    ]
    for combo, command in cases:
        before = talvo.text(field), field.queryText().caretOffset
        mark = talvo.events.mark()
        keys(*combo)
        command(mark)
        after = talvo.text(field), field.queryText().caretOffset
        check(after == before, f"{combo}: the field changed from {before} to {after}")
        check(describe(talvo.focused()) == f"text '{field.name}'",
              f"{combo}: focus went to {describe(talvo.focused())}")
        print(f"   shortcut {'+'.join(combo)}: works, field kept '{before[0]}'")

    # The clear command: fields emptied, the result line reset and its notice
    # withdrawn, the focus in the first field.
    mark = talvo.events.mark()
    keys("ctrl+r")
    wait_focus(talvo, mark, FIRST_FIELD[KNOWN])
    poll(lambda: talvo.text(field) == "", "the fields emptied", events=talvo.events)
    check(talvo.find("label", "Beløb pr. termin:", "Resultat") is not None, "result line not reset")
    check(talvo.find("notification", "Beløb pr. termin: 348") is None, "a stale notice is left")
    print("   shortcut ctrl+r: works")


def check_box_action(talvo):
    """The two-decimals box toggled through its accessible action recomputes."""
    box = talvo.get("check box", "Beregnet beløb med 2 decimaler")
    action = box.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Toggle" in names, f"the check box offers {names}, no Toggle")
    for ticked, text in [(True, "Beløb pr. termin: 347,56"), (False, "Beløb pr. termin: 348")]:
        mark = talvo.events.mark()
        action.doAction(names.index("Toggle"))
        talvo.events.wait(mark, is_notice(text), f"notice '{text}' after the toggle action")
        check(box.getState().contains(pyatspi.STATE_CHECKED) == ticked, "tick not as toggled")
        check(talvo.find("label", text, "Resultat") is not None, f"result line is not '{text}'")
    print("   check box Toggle action: recomputes 347,56 and back to 348")


def check_alert(talvo):
    """A refused entry: the "Ups " box is an alert with its text; after it
    the focus is back in the field with the text selected."""
    field = talvo.get("text", "Inddata (Givet beløb), termin(er)")
    field.queryComponent().grabFocus()
    poll(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), "focus in the terms field",
         events=talvo.events)
    keys("ctrl+a", "BackSpace")
    type_text("5..")
    mark = talvo.events.mark()
    keys("Return")
    talvo.events.wait(mark, is_window("alert", "Ups "), "the 'Ups ' alert")
    alert = poll(lambda: next((c for c in talvo.app if c is not None
                               and c.getRoleName() == "alert"), None), "the alert window")
    texts = [o.name for o in walk(alert) if o.getRoleName() == "label"]
    check("Angiv slut-termin" in texts, f"the alert says {texts}")
    mark = talvo.events.mark()
    keys("Return")
    wait_focus(talvo, mark, field.name)
    selection = field.queryText().getSelection(0)
    check(tuple(selection) == (0, 3), f"the refused text is not selected: {selection}")
    print("   alert 'Ups ' with 'Angiv slut-termin'; focus back in the field, text selected")


def out_of_time(signum, frame):
    raise Failure(f"the run took longer than {RUN_SECONDS}s")


def main():
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(RUN_SECONDS)
    events = Events()  # listening before the program starts, so nothing is missed
    messages = tempfile.TemporaryFile()
    process = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=messages)
    try:
        talvo = Talvo(process, events)
        choose_mode_field_last(talvo, KNOWN)
        check_tree(talvo, KNOWN)
        print("known rate: names and roles as on screen")
        calculate_and_repeat(talvo, KNOWN)
        print("known rate: Enter chain, result notice after the calculation and the repeat")
        print_tree(talvo, KNOWN)
        check_shortcuts(talvo)
        choose_mode(talvo, KNOWN)
        enter_chain(talvo, KNOWN)
        check_box_action(talvo)
        check_alert(talvo)

        choose_mode_field_last(talvo, UNKNOWN)
        check_tree(talvo, UNKNOWN)
        print("unknown rate: names and roles as on screen")
        calculate_and_repeat(talvo, UNKNOWN)
        print("unknown rate: Enter chain, result notice after the calculation and the repeat")
        print_tree(talvo, UNKNOWN)
        # No amount to round with an unknown rate: the two-decimals key says so.
        mark = talvo.events.mark()
        keys("ctrl+2")
        no_decimals = "Intet ændret: 2 decimaler bruges kun ved kendt rentefod"
        talvo.events.wait(mark, is_notice(no_decimals), f"notice '{no_decimals}'")
        print("unknown rate: Ctrl+2 told why it changes nothing")

        # The session's calculations are not saved: Afslut asks Gem / Gem ikke
        # / Fortryd first, a window that takes the focus; "i" is Gem ikke.
        mark = talvo.events.mark()
        asked = lambda kind, role, name, detail: kind == "window:activate" and name == "Talvo"
        menu(talvo, "f", "a", lambda: any(asked(*e) for e in talvo.events.since(mark)),
             "the question before unsaved calculations are lost")
        print("Afslut asks before unsaved calculations are lost")
        keys("i")
        poll(lambda: process.poll() is not None, "the end of talvo after Gem ikke",
             events=talvo.events)
        code = process.wait(timeout=STEP_SECONDS)
        check(code == 0, f"talvo ended with status {code}")
    except Failure as failure:
        print(f"FAILED: {failure}")
        print("the last events:", *events.log[-60:], sep="\n   ")
        messages.seek(0)
        print("talvo's messages:", messages.read()[-3000:].decode(errors="replace"))
        return 1
    finally:
        signal.alarm(0)
        if process.poll() is None:
            process.kill()
            process.wait()
    print("accessibility checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

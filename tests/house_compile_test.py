# SPDX-License-Identifier: GPL-3.0-or-later
"""The ui rooms' include paths, as the build gives them to the compiler: a
room's code finds the headers of its own room and the rooms below it by
their prefixed names ("base/look.h"), and not those of a room above it or
of the windows. Each header is preprocessed with the flags the build uses
for a file of the room (compile_commands.json); tests/house_check.py
remains the guard for relative forms ("../main_window.h"), which the
compiler finds beside the file whatever the include path.

    house_compile_test.py ROOT COMPILE_COMMANDS
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

# (room folder under ui/, header, whether the room's code may find it)
CASES = [
    ("base", "base/look.h", True),
    ("base", "derivation/derivation_window.h", False),
    ("base", "print/report_printer.h", False),
    ("base", "main_window.h", False),
    ("derivation", "base/boxes.h", True),
    ("derivation", "derivation/timeline_view.h", True),
    ("derivation", "print/report_printer.h", False),
    ("derivation", "calculator_panel.h", False),
    ("print", "base/boxes.h", True),
    ("print", "derivation/timeline_view.h", True),
    ("print", "print/report_printer.h", True),
    ("print", "main_window.h", False),
    ("", "print/derivation_printer.h", True),
    ("", "main_window.h", True),
]
# What names the compiler's own input and output, dropped from a command.
WITH_VALUE = {"-o", "-c", "-MF", "-MT", "-MQ"}
ALONE = {"-MD", "-MMD"}


def room_flags(root, entries, room):
    """The compiler and its flags for a source file of ui/ROOM."""
    folder = os.path.join(root, "ui", room)
    for entry in entries:
        source = os.path.join(entry["directory"], entry["file"])
        if os.path.dirname(os.path.realpath(source)) != os.path.realpath(folder):
            continue
        words = entry.get("arguments") or shlex.split(entry["command"])
        flags, skip = [], False
        for word in words:
            if skip:
                skip = False
            elif word in WITH_VALUE:
                skip = True
            elif word not in ALONE and word != entry["file"]:
                flags.append(word)
        return entry["directory"], flags
    sys.exit(f"no file of ui/{room} in the compile commands")


def main():
    root, commands = sys.argv[1], sys.argv[2]
    with open(commands, encoding="utf-8") as f:
        entries = json.load(f)
    wrong = []
    with tempfile.TemporaryDirectory() as work:
        for room, header, found in CASES:
            directory, flags = room_flags(root, entries, room)
            probe = os.path.join(work, "probe.cpp")
            with open(probe, "w", encoding="utf-8") as f:
                f.write(f'#include "{header}"\n')
            run = subprocess.run(flags + ["-E", "-o", os.devnull, probe], cwd=directory,
                                 capture_output=True, text=True,
                                 env=dict(os.environ, LC_ALL="C"))
            # The header itself is missing, not one that it includes.
            missing = (f"{header}: No such file" in run.stderr
                       or f"'{header}' file not found" in run.stderr)
            where = f"ui/{room}" if room else "ui (the windows)"
            if found and run.returncode != 0:
                wrong.append(f"{where} does not find {header}:\n{run.stderr}")
            elif not found and not (run.returncode != 0 and missing):
                wrong.append(f"{where} finds {header}, a header above it")
    if wrong:
        print(*wrong, sep="\n", file=sys.stderr)
        sys.exit(1)
    print(f"each room finds the rooms below it and none above ({len(CASES)} headers)")


if __name__ == "__main__":
    main()

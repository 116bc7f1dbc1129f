#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the screen reader Orca for a test, with two changes to its start:
its debug log is written line by line (Orca writes it block-buffered, so the
last words it spoke would arrive kilobytes late), and it starts although
another Orca of the same user runs elsewhere on the machine (each test has
its own desktop, buses and speech server). The process keeps the name of
the Python interpreter, so that no other user of the machine who restarts
Orca by its name ends this one.

Usage: orca_launcher.py LOGFILE [ORCA OPTIONS...]
"""

import builtins
import sys

ORCA = "/usr/bin/orca"


def main():
    log = sys.argv[1]
    real_open = builtins.open

    def line_buffered_log(file, mode="r", *args, **kwargs):
        if file == log and "w" in mode:
            return real_open(file, mode, buffering=1, encoding="utf-8", errors="replace")
        return real_open(file, mode, *args, **kwargs)

    builtins.open = line_buffered_log
    with real_open(ORCA, encoding="utf-8") as source:
        code = compile(source.read(), ORCA, "exec")
    orca = {"__name__": "orca_for_a_test", "__file__": ORCA}
    exec(code, orca)  # defines Orca's start functions without running them
    orca["otherOrcas"] = lambda: []
    orca["setProcessName"] = lambda name: None
    sys.argv = [ORCA, "--debug-file", log, *sys.argv[2:]]
    return orca["main"]()


if __name__ == "__main__":
    sys.exit(main())

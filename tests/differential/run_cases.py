#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each case of cases.py through a talvo-beregn command and writes one
# record per case: the arguments, the exit code, and everything the program
# wrote. Two runs are the same, byte for byte, when their files are.
#
#   run_cases.py CASES OUT COMMAND...   (COMMAND: e.g. qemu-aarch64 ./talvo-beregn)
import subprocess
import sys


def main():
    cases, out, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(cases, encoding='utf-8') as f, open(out, 'wb') as o:
        for line in f:
            args = line.rstrip('\n').split('\t')
            r = subprocess.run(command + args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env={'LANG': 'C.UTF-8', 'PATH': '/usr/bin:/bin'})
            o.write(b'=== ' + line.rstrip('\n').encode() + b' -> ' + str(r.returncode).encode()
                    + b'\n' + r.stdout)


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# How many cases two runs of the same cases (run_cases.py's or
# beregn_batch's records) answer differently.
#
#   count_differences.py RUN RUN
import sys


def records(path):
    with open(path, 'rb') as f:
        text = f.read()
    # Each record begins with "=== " at the start of a line; no report line
    # does.
    return text.split(b'\n=== ')


def main():
    first, second = records(sys.argv[1]), records(sys.argv[2])
    if len(first) != len(second):
        print(f'{abs(len(first) - len(second))} cases missing', file=sys.stderr)
    print(sum(a != b for a, b in zip(first, second)) + abs(len(first) - len(second)))


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Calculations for talvo-beregn that sit where the last bit of the
# arithmetic decides what is shown: amounts next to half of the last shown
# digit, next to the 10^10 and 10^13 switches of the display form, equal
# and nearly equal totals of an unknown-rate search, rates near 0.00001 %
# and 10000 %, growth factors near their guard. One case a line: the
# arguments, separated by tabs. Deterministic for a seed.
#
#   cases.py COUNT [SEED]
import random
import sys
from fractions import Fraction


def decimal_text(value, decimals):
    """A non-negative Fraction rounded (halves up) to `decimals` places."""
    scaled = value * 10 ** decimals
    whole = int(scaled + Fraction(1, 2))
    text = str(whole).rjust(decimals + 1, '0')
    if decimals == 0:
        return text
    return text[:-decimals] + '.' + text[-decimals:]


def terms(rng, single):
    a = rng.randint(-5, 40)
    if single:
        return str(a), a, a
    n = rng.choice([1, 2, 3, 7, 12, 40, 120, 360])
    return f'{a}..{a + n - 1}', a, a + n - 1


def shown_tie(rng, two):
    """A value next to a halfway point of the shown digits, or a switch."""
    kind = rng.random()
    if kind < 0.25:
        base = Fraction(rng.choice([10 ** 10, 10 ** 13, 10 ** 10 - 1, 10 ** 13 - 1]))
    else:
        digits = rng.randint(1, 12)
        base = Fraction(rng.randint(1, 10 ** digits))
    unit = Fraction(1, 100) if two else Fraction(1)
    half = base + unit / 2 if kind >= 0.25 else base - unit / 2
    nudge = rng.choice([0, 0, Fraction(1, 10 ** rng.randint(6, 20)),
                        -Fraction(1, 10 ** rng.randint(6, 20))])
    return half + nudge * half


def known_rate(rng):
    two = rng.random() < 0.5
    pick = rng.random()
    if pick < 0.15:
        rate = rng.choice(['0.00001', '0.0000099', '0.0000101', '0.00000999999', '0.0000100001',
                           '0'])
    elif pick < 0.25:
        rate = rng.choice(['9999', '9999.99', '10000', '1000', '5000.5', '7000'])
    else:
        rate = decimal_text(Fraction(rng.randint(1, 10 ** 6), 10 ** rng.randint(2, 6)), 6)
    shape = rng.randint(1, 4)
    ins, i1, i2 = terms(rng, shape in (1, 3))
    outs, o1, o2 = terms(rng, shape in (1, 2))
    if shape == 1 and rng.random() < 0.6:
        # One term to the next: the result is A (1 + r)^(o2 - i1); aim it at
        # a halfway point of the shown digits.
        r = Fraction(rate) / 100
        o2 = i1 + rng.randint(0, 2)
        outs = str(o2)
        target = shown_tie(rng, two)
        amount = target / (1 + r) ** (o2 - i1)
        amount_text = decimal_text(amount, rng.randint(6, 18))
    else:
        amount_text = decimal_text(Fraction(rng.randint(1, 10 ** 9), 10 ** rng.randint(0, 6)), 6)
    args = ['--rente', rate, '--ind-terminer', ins, '--ind-beloeb', amount_text,
            '--ud-terminer', outs]
    if two:
        args.append('--to-decimaler')
    return args


def unknown_rate(rng):
    n_in = rng.choice([1, 2, 3, 5, 7, 12])
    n_out = rng.choice([1, 2, 3, 4, 7, 12])
    i1 = rng.randint(0, 10)
    ins = str(i1) if n_in == 1 else f'{i1}..{i1 + n_in - 1}'
    o1 = i1 + n_in - 1 + rng.randint(0, 5)
    outs = str(o1) if n_out == 1 else f'{o1}..{o1 + n_out - 1}'
    a = Fraction(rng.randint(1, 10 ** 6), 10 ** rng.randint(0, 3))
    total = a * n_in
    pick = rng.random()
    if pick < 0.35:
        b = total / n_out  # equal totals
        b_text = decimal_text(b, 12)
    elif pick < 0.6:
        b_text = decimal_text(total / n_out * (1 + Fraction(rng.choice([1, -1]),
                                                              10 ** rng.randint(4, 17))), 18)
    elif pick < 0.75:
        # Rates near the search's limit of 10000 %.
        b_text = decimal_text(total / n_out * Fraction(100) ** rng.randint(1, 3)
                              * rng.randint(1, 99), 2)
    else:
        b_text = decimal_text(total / n_out * (1 + Fraction(rng.randint(1, 10 ** 6), 10 ** 6)), 4)
    a_text = decimal_text(a, 3)
    return ['--ind-terminer', ins, '--ind-beloeb', a_text, '--ud-terminer', outs,
            '--ud-beloeb', b_text]


def growth_guard(rng):
    # |n ln(1 + r)| near 7000: n terms at a rate that puts it there.
    rate = rng.choice(['100', '1000', '9000'])
    import math
    n = int(7000 / math.log1p(float(rate) / 100)) + rng.randint(-2, 2)
    n = max(1, min(n, 2 ** 31 - 2))
    return ['--rente', rate, '--ind-terminer', '0', '--ind-beloeb', '1',
            '--ud-terminer', str(n)]


def main():
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 32)
    for _ in range(count):
        pick = rng.random()
        if pick < 0.55:
            args = known_rate(rng)
        elif pick < 0.95:
            args = unknown_rate(rng)
        else:
            args = growth_guard(rng)
        extra = rng.random()
        if extra < 0.1:
            args.append('--udregning')
        elif extra < 0.2:
            args += ['--csv', '-']
        print('\t'.join(args))


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Accuracy of the core's logarithm and exponential. Reads the lines of
# extended_math_probe (function, argument, result as exact hexadecimal
# floating-point texts), computes each exact value with Python's decimal
# module at 100 significant digits, and measures the error in units of the
# last place of the extended format (2^-63 relative to the leading binary
# digit). A correctly rounded result is within half a unit; fails when any
# error exceeds that; prints the largest error of each function either
# way.
import sys
from decimal import Decimal, Context, ROUND_HALF_EVEN
from fractions import Fraction

BOUND_ULP = 0.5  # correctly rounded
CTX = Context(prec=100, Emax=10**6, Emin=-10**6, rounding=ROUND_HALF_EVEN)


def hex_to_fraction(text):
    sign = -1 if text.startswith('-') else 1
    text = text.lstrip('+-')
    if text in ('inf', 'nan'):
        return None
    mantissa, exponent = text[2:].split('p')
    whole, _, frac = mantissa.partition('.')
    digits = int(whole + frac, 16) if (whole + frac) else 0
    return sign * Fraction(digits) * Fraction(2) ** (int(exponent) - 4 * len(frac))


def to_decimal(f):
    return CTX.divide(Decimal(f.numerator), Decimal(f.denominator))


def exact(name, x):
    d = to_decimal(x)
    if name == 'log':
        return CTX.ln(d)
    if name == 'exp':
        return CTX.exp(d)
    if name == 'log1p':
        return CTX.ln(CTX.add(Decimal(1), d))
    if name == 'expm1':
        return CTX.subtract(CTX.exp(d), Decimal(1))
    if name == 'log10':
        return CTX.log10(d)
    raise ValueError(name)


def ulp_error(computed, reference):
    if reference == 0:
        return 0.0 if computed == 0 else float('inf')
    magnitude = abs(reference)
    # 2^e <= |reference| < 2^(e+1)
    e = int(CTX.divide(magnitude.ln(CTX), Decimal(2).ln(CTX)).to_integral_value(rounding='ROUND_FLOOR'))
    while CTX.power(Decimal(2), e) > magnitude:
        e -= 1
    while CTX.power(Decimal(2), e + 1) <= magnitude:
        e += 1
    ulp = CTX.power(Decimal(2), max(e, -16382) - 63)
    return float(CTX.divide(abs(CTX.subtract(to_decimal(computed), reference)), ulp))


def main():
    worst = {}
    count = 0
    for line in sys.stdin:
        name, arg, result = line.split()
        x = hex_to_fraction(arg)
        y = hex_to_fraction(result)
        if y is None:
            print(f'{name}({arg}) is {result}', file=sys.stderr)
            return 1
        err = ulp_error(y, exact(name, x))
        count += 1
        if err > worst.get(name, (-1.0, ''))[0]:
            worst[name] = (err, arg)
    largest = max(e for e, _ in worst.values())
    for name, (err, arg) in sorted(worst.items()):
        print(f'{name:6s} largest error {err:.3f} ulp (extended) at {arg}')
    print(f'{count} arguments; largest error {largest:.6f} ulp of the 64-bit significand; '
          f'bound {BOUND_ULP} ulp')
    return 0 if largest <= BOUND_ULP else 1


if __name__ == '__main__':
    sys.exit(main())

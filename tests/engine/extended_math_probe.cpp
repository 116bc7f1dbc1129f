// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the core's logarithm and exponential at many arguments, one line
// each: the function, the argument and the result as exact hexadecimal
// floating-point texts. extended_math_accuracy.py compares every line with
// the exact value. The arguments cover what the core asks
// for: growth factors ln(1 + r) for every rate the fields allow and
// exponents up to the guard of 7000 and on to the edge of the range.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "extended.h"
#include "portable_math.h"

namespace {

namespace math = talvo::math;
using talvo::Extended;
using talvo::ToLongDouble;

uint64_t state = 0x9E3779B97F4A7C15u;

// Uniform in [0, 1) with 64 random bits.
Extended Uniform() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return Extended(state) * Extended(0x1p-64);
}

Extended Between(Extended a, Extended b) { return a + (b - a) * Uniform(); }
// Log-uniform between two positive bounds.
Extended Spread(Extended a, Extended b) { return a * math::Exp(math::Log(b / a) * Uniform()); }

void Print(const char* name, Extended x, Extended y) {
  std::printf("%s %La %La\n", name, ToLongDouble(x), ToLongDouble(y));
}

void Log(Extended x) { Print("log", x, math::Log(x)); }
void Exp(Extended x) { Print("exp", x, math::Exp(x)); }
void Log1p(Extended x) { Print("log1p", x, math::Log1p(x)); }
void Expm1(Extended x) { Print("expm1", x, math::Expm1(x)); }
void Log10(Extended x) { Print("log10", x, math::Log10(x)); }

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
  for (int i = 0; i < n; ++i) {
    Log(Spread(1e-6L, 1e6L));
    Log(1 + Spread(1e-9L, 101.4L));   // growth factors at every rate
    Log(1 + Between(-1e-3L, 1e-3L));  // close to 1
    // Across the range; the draws in sequence, so every build probes the
    // same arguments (an operator's operands are evaluated in no set order).
    const Extended mantissa = Between(0.5L, 1.0L);
    Log(mantissa * math::Exp(Between(-11000, 11000)));
    Exp(Between(-7000, 7000));      // growth factors within the guard
    Exp(Between(11000, 11356.5L));  // towards the top of the range
    Exp(Between(-0.36L, 0.36L));
    Exp(Between(-1e-6L, 1e-6L));
    Log1p(Spread(1e-12L, 101.4L));
    Log1p(-Spread(1e-12L, 0.5L));
    Expm1(Between(-1, 1));
    Expm1(Spread(1e-20L, 1e-2L));
    Expm1(Between(-40, 40));
    Log10(Spread(1e-7L, 1e14L));
  }
  // Exact cases and the edges.
  Extended power = 1;
  for (int k = 0; k <= 40; ++k, power *= 10) Log10(power);
  Log(1.0L);
  Log(2.0L);
  Log(talvo::kExtendedMax);
  Log(Extended(0x1p-16382L));
  Exp(0.0L);
  Exp(1.0L);
  Exp(7000.0L);
  Exp(-7000.0L);
  Exp(11356.5234062941439L);
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding to a whole number (half away from zero, as std::round) in a few
// operations instead of the library's call: the øre balance rounds each
// term's interest with it, once per term.
#pragma once

#include <cmath>
#include <limits>

namespace talvo {

// 1 / epsilon: from here up every value of the type is a whole number.
inline constexpr long double kWholeFromHere = 1.0L / std::numeric_limits<long double>::epsilon();

// std::round(v), to the bit, for |v| below kWholeFromHere / 2: adding
// kWholeFromHere rounds to the nearest whole number (a tie to the even
// one), and a tie rounded down is moved up. The differences are exact.
inline long double RoundHalfAway(long double v) {
  const long double a = std::fabs(v);
  long double n = (a + kWholeFromHere) - kWholeFromHere;
  if (a - n == 0.5L) n += 1.0L;
  return std::copysign(n, v);
}

}  // namespace talvo

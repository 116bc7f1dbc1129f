// SPDX-License-Identifier: GPL-3.0-or-later
// Natural logarithm and exponential for IEEE binary128 long double (113-bit
// significand), for the WebAssembly build whose C library computes these
// in double precision only. The arguments are reduced by powers of two
// with a split ln 2 (a 96-bit head, so k x head is exact for every binary
// exponent k, and its tail), then:
//   log: x = 2^k m with m in [sqrt(1/2), sqrt(2)), log m = 2 atanh(s) with
//        s = (m - 1)/(m + 1), |s| < 0.172, a series in s^2 kept in the
//        form log(1 + f) = f - (f^2/2 - s (f^2/2 + R)) so the leading term f
//        is exact;
//   exp: x = k ln 2 + r with |r| <= ln 2 / 2; expm1(r / 2^j) by its Taylor
//        series (j <= 3 halvings bring the argument below 0.09), doubled j
//        times as expm1(2y) = e (e + 2), which keeps the relative error of
//        a small result small.
// Each result is within a few units of the last place of binary128, far
// inside the 64-bit significand that the desktop computes with; the
// accuracy test measures it against exact decimal arithmetic.
#include <cfloat>
#include <climits>
#include <cmath>

#include "portable_math.h"

static_assert(LDBL_MANT_DIG == 113, "binary128 long double expected");

namespace talvo::math {
namespace {

constexpr long double kLn2Head = 0xb17217f7d1cf79abc9e3b398p-96L;  // 96 bits
constexpr long double kLn2Tail = 1.94704509238074995158795957333327380278528299e-31L;
constexpr long double kInvLn2 = 1.44269504088896340735992468100189213742664595L;
constexpr long double kInvLn10 = 0.434294481903251827651128918916605082294397006L;
constexpr long double kSqrtHalf = 0.707106781186547524400844362104849039284835938L;
// e^x is beyond the largest binary128 above this, and rounds to zero below
// the second (the least subnormal is 2^-16494).
constexpr long double kExpOverflow = 11356.5234062941439494919310779707648912527L;
constexpr long double kExpUnderflow = -11433.4627433362978788372438434526231L;

// 1/n! for n = 2..21, rounded once each.
constexpr long double kInvFactorial[] = {
    1.0L / 2,
    1.0L / 6,
    1.0L / 24,
    1.0L / 120,
    1.0L / 720,
    1.0L / 5040,
    1.0L / 40320,
    1.0L / 362880,
    1.0L / 3628800,
    1.0L / 39916800,
    1.0L / 479001600,
    1.0L / 6227020800,
    1.0L / 87178291200,
    1.0L / 1307674368000,
    1.0L / 20922789888000,
    1.0L / 355687428096000,
    1.0L / 6402373705728000,
    1.0L / 121645100408832000,
    1.0L / 2432902008176640000,
    1.0L / 51090942171709440000.0L,
};

// 2/(2j + 1) for j = 1..21: the atanh series of log(1 + f) beyond 2s.
constexpr long double AtanhCoefficient(int j) { return 2.0L / (2 * j + 1); }
constexpr int kAtanhTerms = 21;

// expm1(r) for |r| <= ln 2 / 2 (a little more is harmless). The argument
// is halved (exactly) at most three times, until the series converges fast
// enough, and each halving undone by a doubling; a small argument needs
// none and keeps its full relative precision.
long double Expm1Reduced(long double r) {
  long double y = r;
  int halvings = 0;
  while (std::fabs(y) > 0.09L && halvings < 3) {
    y *= 0.5L;
    ++halvings;
  }
  constexpr int kTerms = sizeof kInvFactorial / sizeof kInvFactorial[0];
  long double p = kInvFactorial[kTerms - 1];
  for (int n = kTerms - 2; n >= 0; --n) p = p * y + kInvFactorial[n];
  long double e = y + y * (y * p);
  for (int i = 0; i < halvings; ++i) e = e * (e + 2.0L);
  return e;
}

long double PowerOfTen(int n) {
  long double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

long double Log(long double x) {
  if (std::isnan(x) || x < 0) return NAN;
  if (x == 0) return -HUGE_VALL;
  if (std::isinf(x)) return x;
  int k = 0;
  long double m = std::frexp(x, &k);  // x = m 2^k, m in [1/2, 1)
  if (m < kSqrtHalf) {
    m *= 2;
    --k;
  }
  const long double f = m - 1;  // exact: m lies within a factor 2 of 1
  const long double s = f / (2 + f);
  const long double z = s * s;
  long double R = AtanhCoefficient(kAtanhTerms);
  for (int j = kAtanhTerms - 1; j >= 1; --j) R = R * z + AtanhCoefficient(j);
  R *= z;
  const long double halfSquare = 0.5L * f * f;
  const long double kf = static_cast<long double>(k);
  return kf * kLn2Head - ((halfSquare - (s * (halfSquare + R) + kf * kLn2Tail)) - f);
}

long double Exp(long double x) {
  if (std::isnan(x)) return x;
  if (x > kExpOverflow) return HUGE_VALL;
  if (x < kExpUnderflow) return 0;
  const long double kf = std::nearbyint(x * kInvLn2);
  const long double r = (x - kf * kLn2Head) - kf * kLn2Tail;
  return std::scalbn(1.0L + Expm1Reduced(r), static_cast<int>(kf));
}

long double Log1p(long double x) {
  if (std::isnan(x) || x < -1) return NAN;
  if (x == -1) return -HUGE_VALL;
  if (std::isinf(x)) return x;
  // log(u) x / (u - 1) with u = 1 + x rounded: the quotient corrects for
  // the rounding of u, so a small x keeps its relative precision.
  const long double u = 1 + x;
  if (u == 1) return x;
  return Log(u) * (x / (u - 1));
}

long double Expm1(long double x) {
  if (std::isnan(x)) return x;
  if (std::fabs(x) <= 0.35L) return Expm1Reduced(x);
  if (x < -80) return -1;     // e^x is below half an ulp of 1
  if (x > 80) return Exp(x);  // 1 is below half an ulp of e^x
  // 2^k (1 + e) - 1 = 2^k e + (2^k - 1): both terms exact, one rounding.
  const long double kf = std::nearbyint(x * kInvLn2);
  const long double r = (x - kf * kLn2Head) - kf * kLn2Tail;
  const int k = static_cast<int>(kf);
  return std::scalbn(Expm1Reduced(r), k) + (std::scalbn(1.0L, k) - 1);
}

long double Log10(long double x) {
  const long double l = Log(x) * kInvLn10;
  // A power of ten that binary128 holds exactly (10^n = 2^n 5^n, 5^48 fits
  // in 113 bits) has its exact logarithm, so the decimal exponent taken
  // from it by rounding down is never one too low.
  if (std::isfinite(l) && l >= 0 && l < 49) {
    const long double n = std::nearbyint(l);
    if (x == PowerOfTen(static_cast<int>(n))) return n;
  }
  return l;
}

}  // namespace talvo::math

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
//   exp: x = (32 m + j) ln 2 / 32 + r with |r| <= ln 2 / 64 (ln 2 / 32 in
//        88 bits, so its product with every integer of the range is exact,
//        and its tail); e^x = 2^m 2^(j/32) e^r, with 2^(j/32) from a table
//        to twice binary128's precision and e^r - 1 by a Taylor series of
//        13 terms;
//   expm1: x = k ln 2 + r with |r| <= ln 2 / 2; expm1(r / 2^j) by its
//        Taylor series (j <= 3 halvings bring the argument below 0.09),
//        doubled j times as expm1(2y) = e (e + 2), which keeps the relative
//        error of a small result small.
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
constexpr long double kLn2By32Head = 0x1.62e42fefa39ef35793c766p-6L;  // 88 bits
constexpr long double kLn2By32Tail = 0x1.3007e5ed5e81e6864ce5316c5b14p-94L;
constexpr long double k32ByLn2 = 0x1.71547652b82fe1777d0ffda0d23ap+5L;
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

// 2^(j/32) for j = 0..31 as the nearest binary128 and the nearest to the
// rest: e^x is then within about half a unit of its last place.
struct SplitValue {
  long double head;
  long double tail;
};
constexpr SplitValue kTwoToTheJth32[32] = {
    {0x1.0000000000000000000000000000p+0L, 0.0L},
    {0x1.059b0d31585743ae7c548eb68ca4p+0L, 0x1.7fe53e3495f7df4baf84a05e2a0dp-116L},
    {0x1.0b5586cf9890f6298b92b71842aap+0L, -0x1.f26f5bafdd30c53d757515ea64ebp-114L},
    {0x1.11301d0125b50a4ebbf1aed9318dp+0L, -0x1.53a33b854e9911a8bd8e8794f00ap-116L},
    {0x1.172b83c7d517adcdf7c8c50eb14ap+0L, 0x1.e480d5427fdf5d61a4fc8f09af74p-114L},
    {0x1.1d4873168b9aa7805b8028990f08p+0L, -0x1.59d2f77e46e7a64c3eb8a3798e48p-114L},
    {0x1.2387a6e75623866c1fadb1c15cb6p+0L, -0x1.b13f35ea65bf482586c876fe1a85p-114L},
    {0x1.29e9df51fdee12c25d15f5a24aa4p+0L, -0x1.0d5dbd4fdcb7f0049fd7e5024e5ap-114L},
    {0x1.306fe0a31b7152de8d5a46305c86p+0L, -0x1.21343d8cbc9d60afd0e50e934682p-116L},
    {0x1.371a7373aa9caa7145502f454798p+0L, 0x1.f8f84945afe71a66f90cbb4ecd85p-114L},
    {0x1.3dea64c12342235b41223e13d774p+0L, -0x1.174d1f51f6ef660eaeef034400c2p-118L},
    {0x1.44e086061892d03136f409df01a0p+0L, -0x1.0ac312de3d921e9b8a8d2c2c336fp-114L},
    {0x1.4bfdad5362a271d4397afec42e21p+0L, -0x1.fc9c45d1ea63a8607d1b4ec6ceb0p-116L},
    {0x1.5342b569d4f81df0a83c49d86a64p+0L, -0x1.6331ab837acff49f6d7368d8777fp-117L},
    {0x1.5ab07dd48542958c93015191eb34p+0L, 0x1.76235f204a0381a7ef6d8b2f8a0cp-114L},
    {0x1.6247eb03a5584b1f0fa06fd2da43p+0L, -0x1.138c541823376291d44341893b79p-114L},
    {0x1.6a09e667f3bcc908b2fb1366ea95p+0L, 0x1.f4f8eb7b05d449dd426768bd642cp-114L},
    {0x1.71f75e8ec5f73dd2370f2ef0acd7p+0L, -0x1.a5e5a54e930baefa912cdd2876c1p-115L},
    {0x1.7a11473eb0186d7d51023f6cda1fp+0L, 0x1.7bd0ad9a5de5814c7a086cd25f01p-114L},
    {0x1.82589994cce128acf88afab34a01p+0L, 0x1.ed5acb977581ea65a737bfbfb9cbp-117L},
    {0x1.8ace5422aa0db5ba7c55a192c9bbp+0L, 0x1.f376b0f939998251a36c7686006ep-115L},
    {0x1.93737b0cdc5e4f4501c3f2540a23p+0L, -0x1.681da853f24e0be6c880b22fdc00p-115L},
    {0x1.9c49182a3f0901c7c46b071f2be6p+0L, -0x1.c89486bcf7a39e4dbd2ea21633a8p-114L},
    {0x1.a5503b23e255c8b424491caf87bdp+0L, -0x1.febd6feb1fa3f0420d402c4ce7e6p-114L},
    {0x1.ae89f995ad3ad5e8734d1773205ap+0L, 0x1.fef0eb99d7a9102c58b5ae09d6d0p-114L},
    {0x1.b7f76f2fb5e46eaa7b081ab53c53p+0L, 0x1.532240f0d5b92d896ab309d868eep-114L},
    {0x1.c199bdd85529c2220cb12a091ba6p+0L, 0x1.9e51125928d998490010e5cce9f9p-114L},
    {0x1.cb720dcef90691503cbd1e949db7p+0L, 0x1.8765566b032db74fb56677e6adb1p-114L},
    {0x1.d5818dcfba48725da05aeb66e0ddp+0L, -0x1.5829d82a98fde240371f413970bap-114L},
    {0x1.dfc97337b9b5eb968cac39ed291bp+0L, 0x1.c896a513bf56ed5492e49c943842p-114L},
    {0x1.ea4afa2a490d9858f73a18f5db30p+0L, 0x1.f86dea20610ceee13eb7bb006527p-116L},
    {0x1.f50765b6e4540674f84b762862bbp+0L, -0x1.9bffc80ef2b517591dbdda6b205bp-122L},
};
// Terms of the Taylor series of e^r - 1 beyond r, enough for |r| <= ln 2 / 64:
// the first left out, r^14 / 14!, is below 2^-120.
constexpr int kExpTerms = 12;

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
  const long double nf = std::nearbyint(x * k32ByLn2);  // 32 m + j, |nf| < 2^20
  const long double r = (x - nf * kLn2By32Head) - nf * kLn2By32Tail;
  const int n = static_cast<int>(nf);
  long double p = kInvFactorial[kExpTerms - 1];
  for (int i = kExpTerms - 2; i >= 0; --i) p = p * r + kInvFactorial[i];
  const long double e = r + r * (r * p);  // e^r - 1
  const SplitValue& t = kTwoToTheJth32[n & 31];
  return std::scalbn(t.head + (t.tail + t.head * e), n >> 5);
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

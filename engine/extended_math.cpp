// SPDX-License-Identifier: GPL-3.0-or-later
// Natural logarithm and exponential of the extended number, the same bits
// on every machine: each is computed in IEEE binary128 (113-bit
// significand; __float128 on x86-64, long double where that is binary128),
// whose operations are correctly rounded everywhere, by one fixed sequence
// of them, and the result is rounded once to the extended format. The
// binary128 result lies within a few units of its last place, 2^49 times
// finer than the extended format's, so the extended result is the
// correctly rounded one except where the exact value lies that close to a
// halfway point between two extended numbers. The arguments are reduced by
// powers of two with a split ln 2 (a 96-bit head, so k x head is exact for
// every binary exponent k, and its tail), then:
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
// The accuracy test measures the binary128 results against exact decimal
// arithmetic.
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "portable_math.h"

namespace talvo::math {
namespace {

#if LDBL_MANT_DIG == 113
using Quad = long double;
#else
using Quad = __float128;
#endif
static_assert(sizeof(Quad) == 16);
using u128 = unsigned __int128;

u128 Bits(Quad x) {
  u128 bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
Quad FromBits(u128 bits) {
  Quad x = 0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

bool IsNan(Quad x) { return x != x; }
bool IsInf(Quad x) { return !IsNan(x) && IsNan(x - x); }
Quad Fabs(Quad x) { return x < 0 ? -x : x; }

// 2^n for n in the normal range.
Quad TwoTo(int n) { return FromBits(u128(static_cast<uint64_t>(n + 16383)) << 112); }

// x times 2^n, in steps that stay inside the range.
Quad Scalbn(Quad x, int n) {
  while (n > 16000) {
    x *= TwoTo(16000);
    n -= 16000;
  }
  while (n < -16000) {
    x *= TwoTo(-16000);
    n += 16000;
  }
  return x * TwoTo(n);
}

// x = m 2^k with m in [1/2, 1), for a finite positive normal x.
Quad Frexp(Quad x, int* k) {
  const u128 bits = Bits(x);
  const int field = static_cast<int>((bits >> 112) & 0x7FFF);
  *k = field - 16382;
  return FromBits((bits & ~(u128(0x7FFF) << 112)) | (u128(16382) << 112));
}

// The nearest whole number, ties to even, for |x| < 2^112.
Quad Nearbyint(Quad x) {
  const Quad big = TwoTo(112);
  if (x >= 0) return (x + big) - big;
  return -((-x + big) - big);
}

// A hexadecimal floating-point text "0xh.hhhp+e" of at most 113 bits, read
// exactly: the constants below, the same bits on every machine.
Quad Hex(std::string_view text) {
  bool negative = false;
  if (text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  text.remove_prefix(2);  // "0x"
  u128 digits = 0;
  int exponent = 0;
  bool point = false;
  size_t i = 0;
  for (; i < text.size() && text[i] != 'p'; ++i) {
    const char c = text[i];
    if (c == '.') {
      point = true;
      continue;
    }
    const int v = c <= '9' ? c - '0' : c - 'a' + 10;
    digits = (digits << 4) | static_cast<unsigned>(v);
    if (point) exponent -= 4;
  }
  int power = 0;
  bool negativePower = false;
  for (++i; i < text.size(); ++i) {
    if (text[i] == '-') negativePower = true;
    if (text[i] >= '0' && text[i] <= '9') power = power * 10 + (text[i] - '0');
  }
  exponent += negativePower ? -power : power;
  // Exact: at most 113 significant bits, converted as a whole number.
  const Quad value = Scalbn(static_cast<Quad>(digits), exponent);
  return negative ? -value : value;
}

const Quad kLn2Head = Hex("0xb17217f7d1cf79abc9e3b398p-96");  // 96 bits
const Quad kLn2Tail = Hex("0x1.f97b57a079a193394c5b16c5068cp-103");
const Quad kInvLn2 = Hex("0x1.71547652b82fe1777d0ffda0d23ap+0");
const Quad kInvLn10 = Hex("0x1.bcb7b1526e50e32a6ab7555f5a68p-2");
const Quad kSqrtHalf = Hex("0x1.6a09e667f3bcc908b2fb1366ea95p-1");
const Quad kLn2By32Head = Hex("0x1.62e42fefa39ef35793c766p-6");  // 88 bits
const Quad kLn2By32Tail = Hex("0x1.3007e5ed5e81e6864ce5316c5b14p-94");
const Quad k32ByLn2 = Hex("0x1.71547652b82fe1777d0ffda0d23ap+5");
// e^x is beyond the largest binary128 above this, and rounds to zero below
// the second (the least subnormal is 2^-16494).
const Quad kExpOverflow = Hex("0x1.62e42fefa39ef35793c7673007e6p+13");
const Quad kExpUnderflow = Hex("-0x1.654bb3b2c73ebb059fabb506ff34p+13");

// 1/n! for n = 2..21, rounded once each.
const Quad kInvFactorial[] = {
    Quad(1) / 2,
    Quad(1) / 6,
    Quad(1) / 24,
    Quad(1) / 120,
    Quad(1) / 720,
    Quad(1) / 5040,
    Quad(1) / 40320,
    Quad(1) / 362880,
    Quad(1) / 3628800,
    Quad(1) / 39916800,
    Quad(1) / 479001600,
    Quad(1) / 6227020800,
    Quad(1) / 87178291200,
    Quad(1) / 1307674368000,
    Quad(1) / 20922789888000,
    Quad(1) / 355687428096000,
    Quad(1) / 6402373705728000,
    Quad(1) / 121645100408832000,
    Quad(1) / 2432902008176640000,
    Quad(1) / (Quad(2432902008176640000) * 21),
};

// 2^(j/32) for j = 0..31 as the nearest binary128 and the nearest to the
// rest: e^x is then within about half a unit of its last place.
struct SplitValue {
  Quad head;
  Quad tail;
};
const SplitValue kTwoToTheJth32[32] = {
    {Quad(1), Quad(0)},
    {Hex("0x1.059b0d31585743ae7c548eb68ca4p+0"), Hex("0x1.7fe53e3495f7df4baf84a05e2a0dp-116")},
    {Hex("0x1.0b5586cf9890f6298b92b71842aap+0"), Hex("-0x1.f26f5bafdd30c53d757515ea64ebp-114")},
    {Hex("0x1.11301d0125b50a4ebbf1aed9318dp+0"), Hex("-0x1.53a33b854e9911a8bd8e8794f00ap-116")},
    {Hex("0x1.172b83c7d517adcdf7c8c50eb14ap+0"), Hex("0x1.e480d5427fdf5d61a4fc8f09af74p-114")},
    {Hex("0x1.1d4873168b9aa7805b8028990f08p+0"), Hex("-0x1.59d2f77e46e7a64c3eb8a3798e48p-114")},
    {Hex("0x1.2387a6e75623866c1fadb1c15cb6p+0"), Hex("-0x1.b13f35ea65bf482586c876fe1a85p-114")},
    {Hex("0x1.29e9df51fdee12c25d15f5a24aa4p+0"), Hex("-0x1.0d5dbd4fdcb7f0049fd7e5024e5ap-114")},
    {Hex("0x1.306fe0a31b7152de8d5a46305c86p+0"), Hex("-0x1.21343d8cbc9d60afd0e50e934682p-116")},
    {Hex("0x1.371a7373aa9caa7145502f454798p+0"), Hex("0x1.f8f84945afe71a66f90cbb4ecd85p-114")},
    {Hex("0x1.3dea64c12342235b41223e13d774p+0"), Hex("-0x1.174d1f51f6ef660eaeef034400c2p-118")},
    {Hex("0x1.44e086061892d03136f409df01a0p+0"), Hex("-0x1.0ac312de3d921e9b8a8d2c2c336fp-114")},
    {Hex("0x1.4bfdad5362a271d4397afec42e21p+0"), Hex("-0x1.fc9c45d1ea63a8607d1b4ec6ceb0p-116")},
    {Hex("0x1.5342b569d4f81df0a83c49d86a64p+0"), Hex("-0x1.6331ab837acff49f6d7368d8777fp-117")},
    {Hex("0x1.5ab07dd48542958c93015191eb34p+0"), Hex("0x1.76235f204a0381a7ef6d8b2f8a0cp-114")},
    {Hex("0x1.6247eb03a5584b1f0fa06fd2da43p+0"), Hex("-0x1.138c541823376291d44341893b79p-114")},
    {Hex("0x1.6a09e667f3bcc908b2fb1366ea95p+0"), Hex("0x1.f4f8eb7b05d449dd426768bd642cp-114")},
    {Hex("0x1.71f75e8ec5f73dd2370f2ef0acd7p+0"), Hex("-0x1.a5e5a54e930baefa912cdd2876c1p-115")},
    {Hex("0x1.7a11473eb0186d7d51023f6cda1fp+0"), Hex("0x1.7bd0ad9a5de5814c7a086cd25f01p-114")},
    {Hex("0x1.82589994cce128acf88afab34a01p+0"), Hex("0x1.ed5acb977581ea65a737bfbfb9cbp-117")},
    {Hex("0x1.8ace5422aa0db5ba7c55a192c9bbp+0"), Hex("0x1.f376b0f939998251a36c7686006ep-115")},
    {Hex("0x1.93737b0cdc5e4f4501c3f2540a23p+0"), Hex("-0x1.681da853f24e0be6c880b22fdc00p-115")},
    {Hex("0x1.9c49182a3f0901c7c46b071f2be6p+0"), Hex("-0x1.c89486bcf7a39e4dbd2ea21633a8p-114")},
    {Hex("0x1.a5503b23e255c8b424491caf87bdp+0"), Hex("-0x1.febd6feb1fa3f0420d402c4ce7e6p-114")},
    {Hex("0x1.ae89f995ad3ad5e8734d1773205ap+0"), Hex("0x1.fef0eb99d7a9102c58b5ae09d6d0p-114")},
    {Hex("0x1.b7f76f2fb5e46eaa7b081ab53c53p+0"), Hex("0x1.532240f0d5b92d896ab309d868eep-114")},
    {Hex("0x1.c199bdd85529c2220cb12a091ba6p+0"), Hex("0x1.9e51125928d998490010e5cce9f9p-114")},
    {Hex("0x1.cb720dcef90691503cbd1e949db7p+0"), Hex("0x1.8765566b032db74fb56677e6adb1p-114")},
    {Hex("0x1.d5818dcfba48725da05aeb66e0ddp+0"), Hex("-0x1.5829d82a98fde240371f413970bap-114")},
    {Hex("0x1.dfc97337b9b5eb968cac39ed291bp+0"), Hex("0x1.c896a513bf56ed5492e49c943842p-114")},
    {Hex("0x1.ea4afa2a490d9858f73a18f5db30p+0"), Hex("0x1.f86dea20610ceee13eb7bb006527p-116")},
    {Hex("0x1.f50765b6e4540674f84b762862bbp+0"), Hex("-0x1.9bffc80ef2b517591dbdda6b205bp-122")},
};
// Terms of the Taylor series of e^r - 1 beyond r, enough for |r| <= ln 2 / 64:
// the first left out, r^14 / 14!, is below 2^-120.
constexpr int kExpTerms = 12;

// 2/(2j + 1) for j = 1..21: the atanh series of log(1 + f) beyond 2s.
Quad AtanhCoefficient(int j) { return Quad(2) / (2 * j + 1); }
constexpr int kAtanhTerms = 21;

// expm1(r) for |r| <= ln 2 / 2 (a little more is harmless). The argument
// is halved (exactly) at most three times, until the series converges fast
// enough, and each halving undone by a doubling; a small argument needs
// none and keeps its full relative precision.
Quad Expm1Reduced(Quad r) {
  Quad y = r;
  int halvings = 0;
  const Quad limit = Quad(9) / 100;
  while (Fabs(y) > limit && halvings < 3) {
    y *= Quad(0.5);
    ++halvings;
  }
  constexpr int kTerms = sizeof kInvFactorial / sizeof kInvFactorial[0];
  Quad p = kInvFactorial[kTerms - 1];
  for (int n = kTerms - 2; n >= 0; --n) p = p * y + kInvFactorial[n];
  Quad e = y + y * (y * p);
  for (int i = 0; i < halvings; ++i) e = e * (e + 2);
  return e;
}

Quad PowerOfTen(int n) {
  Quad p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

Quad Infinity() { return FromBits(u128(0x7FFF) << 112); }
Quad QuietNan() { return FromBits(u128(0xFFFF8) << 108); }

Quad LogQ(Quad x) {
  if (IsNan(x) || x < 0) return QuietNan();
  if (x == 0) return -Infinity();
  if (IsInf(x)) return x;
  int k = 0;
  Quad m = Frexp(x, &k);  // x = m 2^k, m in [1/2, 1)
  if (m < kSqrtHalf) {
    m *= 2;
    --k;
  }
  const Quad f = m - 1;  // exact: m lies within a factor 2 of 1
  const Quad s = f / (2 + f);
  const Quad z = s * s;
  Quad R = AtanhCoefficient(kAtanhTerms);
  for (int j = kAtanhTerms - 1; j >= 1; --j) R = R * z + AtanhCoefficient(j);
  R *= z;
  const Quad halfSquare = Quad(0.5) * f * f;
  const Quad kf = static_cast<Quad>(k);
  return kf * kLn2Head - ((halfSquare - (s * (halfSquare + R) + kf * kLn2Tail)) - f);
}

Quad ExpQ(Quad x) {
  if (IsNan(x)) return x;
  if (x > kExpOverflow) return Infinity();
  if (x < kExpUnderflow) return 0;
  const Quad nf = Nearbyint(x * k32ByLn2);  // 32 m + j, |nf| < 2^20
  const Quad r = (x - nf * kLn2By32Head) - nf * kLn2By32Tail;
  const int n = static_cast<int>(nf);
  Quad p = kInvFactorial[kExpTerms - 1];
  for (int i = kExpTerms - 2; i >= 0; --i) p = p * r + kInvFactorial[i];
  const Quad e = r + r * (r * p);  // e^r - 1
  const SplitValue& t = kTwoToTheJth32[n & 31];
  return Scalbn(t.head + (t.tail + t.head * e), n >> 5);
}

Quad Log1pQ(Quad x) {
  if (IsNan(x) || x < -1) return QuietNan();
  if (x == -1) return -Infinity();
  if (IsInf(x)) return x;
  // log(u) x / (u - 1) with u = 1 + x rounded: the quotient corrects for
  // the rounding of u, so a small x keeps its relative precision.
  const Quad u = 1 + x;
  if (u == 1) return x;
  return LogQ(u) * (x / (u - 1));
}

Quad Expm1Q(Quad x) {
  if (IsNan(x)) return x;
  if (Fabs(x) <= Quad(35) / 100) return Expm1Reduced(x);
  if (x < -80) return -1;      // e^x is below half an ulp of 1
  if (x > 80) return ExpQ(x);  // 1 is below half an ulp of e^x
  // 2^k (1 + e) - 1 = 2^k e + (2^k - 1): both terms exact, one rounding.
  const Quad kf = Nearbyint(x * kInvLn2);
  const Quad r = (x - kf * kLn2Head) - kf * kLn2Tail;
  const int k = static_cast<int>(kf);
  return Scalbn(Expm1Reduced(r), k) + (Scalbn(1, k) - 1);
}

Quad Log10Q(Quad x) {
  const Quad l = LogQ(x) * kInvLn10;
  // A power of ten that binary128 holds exactly (10^n = 2^n 5^n, 5^48 fits
  // in 113 bits) has its exact logarithm, so the decimal exponent taken
  // from it by rounding down is never one too low.
  if (!IsNan(l) && !IsInf(l) && l >= 0 && l < 49) {
    const Quad n = Nearbyint(l);
    if (x == PowerOfTen(static_cast<int>(n))) return n;
  }
  return l;
}

// The extended value as binary128 (exact) and back (rounded once), through
// the bits, so that the rounding is the same code on every machine.
Quad ToQuad(Extended x) {
  uint64_t low = 0, high = 0;
  SoftExtended(x).ToBinary128(low, high);
  return FromBits((u128(high) << 64) | low);
}

Extended FromQuad(Quad q) {
  const u128 bits = Bits(q);
  const SoftExtended x =
      SoftExtended::FromBinary128(static_cast<uint64_t>(bits), static_cast<uint64_t>(bits >> 64));
#if defined(TALVO_HARDWARE_EXTENDED_TYPE)
  long double v = 0;
  unsigned char bytes[16] = {};
  const uint64_t m = x.Significand();
  const uint16_t se = x.SignExponent();
  std::memcpy(bytes, &m, 8);
  std::memcpy(bytes + 8, &se, 2);
  std::memcpy(&v, bytes, 10);
  return v;
#else
  return x;
#endif
}

}  // namespace

Extended Log(Extended x) { return FromQuad(LogQ(ToQuad(x))); }
Extended Exp(Extended x) { return FromQuad(ExpQ(ToQuad(x))); }
Extended Log1p(Extended x) { return FromQuad(Log1pQ(ToQuad(x))); }
Extended Expm1(Extended x) { return FromQuad(Expm1Q(ToQuad(x))); }
Extended Log10(Extended x) { return FromQuad(Log10Q(ToQuad(x))); }

}  // namespace talvo::math

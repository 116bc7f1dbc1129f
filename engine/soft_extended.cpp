// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the software extended number. Each operation brings
// its operands to (sign, exponent, significand with the integer bit set),
// computes the exact result or enough of it (a 128-bit significand whose
// lowest bit is sticky: set when anything nonzero lies below it), and
// rounds that once (Pack).
#include "soft_extended.h"

#include <bit>
#include <cfloat>
#include <cstring>

namespace talvo {
namespace {

using u128 = unsigned __int128;

constexpr int kBias = 16383;
constexpr uint16_t kMaxField = 0x7FFF;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
// The NaN of an invalid operation, as the x87 unit gives it.
constexpr SoftExtended kDefaultNan = SoftExtended::FromBits(0xFFFF, 0xC000000000000000ULL);

enum class Kind { kZero, kFinite, kInf, kNan };

// value = significand x 2^exponent; a finite nonzero significand has its
// top bit set.
struct Unpacked {
  Kind kind = Kind::kZero;
  bool negative = false;
  int exponent = 0;
  uint64_t significand = 0;
};

Unpacked Unpack(const SoftExtended& x) {
  Unpacked u;
  u.negative = x.SignBit();
  const int field = x.SignExponent() & kMaxField;
  const uint64_t m = x.Significand();
  if (field == kMaxField) {
    u.kind = (m << 1) == 0 ? Kind::kInf : Kind::kNan;
    return u;
  }
  if (m == 0) return u;
  u.kind = Kind::kFinite;
  // A subnormal (field 0) has the exponent of field 1.
  u.exponent = (field == 0 ? 1 : field) - kBias - 63;
  const int shift = std::countl_zero(m);
  u.significand = m << shift;
  u.exponent -= shift;
  return u;
}

SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(static_cast<uint16_t>((negative ? 0x8000 : 0) | kMaxField),
                                kIntegerBit);
}
SoftExtended Zero(bool negative) { return SoftExtended::FromBits(negative ? 0x8000 : 0, 0); }

// Rounds `kept` by what was cut off below it: `rest` compared with half a
// unit of kept (ties to even).
bool RoundsUp(uint64_t kept, u128 rest, u128 half) {
  return rest > half || (rest == half && (kept & 1) != 0);
}

// sig x 2^exponent rounded once to the format; the lowest bit of sig may be
// a sticky bit, as long as at least two bits lie below the 64 kept.
SoftExtended Pack(bool negative, int exponent, u128 sig) {
  if (sig == 0) return Zero(negative);
  const int hiZeros = std::countl_zero(static_cast<uint64_t>(sig >> 64));
  const int zeros = hiZeros < 64 ? hiZeros : 64 + std::countl_zero(static_cast<uint64_t>(sig));
  sig <<= zeros;
  exponent -= zeros;
  // Now sig lies in [2^127, 2^128); the value's binary exponent:
  const int field = exponent + 127 + kBias;
  const uint16_t sign = negative ? 0x8000 : 0;
  if (field >= 1) {
    uint64_t kept = static_cast<uint64_t>(sig >> 64);
    const u128 rest = static_cast<uint64_t>(sig);
    int f = field;
    if (RoundsUp(kept, rest, u128{1} << 63)) {
      if (++kept == 0) {
        kept = kIntegerBit;
        ++f;
      }
    }
    if (f >= kMaxField) return Infinity(negative);
    return SoftExtended::FromBits(static_cast<uint16_t>(sign | f), kept);
  }
  // Subnormal: 1 - field more bits go.
  const int cut = 64 + 1 - field;  // bits of sig below the kept ones
  uint64_t kept = 0;
  bool up = false;
  if (cut < 128) {
    kept = static_cast<uint64_t>(sig >> cut);
    const u128 rest = sig & ((u128{1} << cut) - 1);
    up = RoundsUp(kept, rest, u128{1} << (cut - 1));
  } else if (cut == 128) {
    up = sig > (u128{1} << 127);  // kept is 0: a tie goes to it
  }
  if (up) ++kept;
  // Rounding up to 2^63 makes the smallest normal, field 1.
  return SoftExtended::FromBits(static_cast<uint16_t>(sign | (kept >> 63 != 0 ? 1 : 0)), kept);
}

// The sum of two finite nonzero values.
SoftExtended AddFinite(Unpacked a, Unpacked b) {
  // a the larger in magnitude.
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    std::swap(a, b);
  }
  constexpr int kRoom = 62;  // guard bits below each significand
  const u128 A = u128{a.significand} << kRoom;
  u128 B = u128{b.significand} << kRoom;
  const int diff = a.exponent - b.exponent;
  if (diff >= 127) {
    B = 1;
  } else if (diff > 0) {
    const bool lost = (B & ((u128{1} << diff) - 1)) != 0;
    B = (B >> diff) | (lost ? 1 : 0);
  }
  const int exponent = a.exponent - kRoom;
  if (a.negative == b.negative) return Pack(a.negative, exponent, A + B);
  const u128 difference = A - B;
  if (difference == 0) return Zero(false);
  return Pack(a.negative, exponent, difference);
}

SoftExtended QuietNan(const SoftExtended& x) {
  return SoftExtended::FromBits(x.SignExponent(), x.Significand() | (kIntegerBit >> 1));
}

SoftExtended Add(const SoftExtended& x, const SoftExtended& y) {
  const Unpacked a = Unpack(x), b = Unpack(y);
  if (a.kind == Kind::kNan) return QuietNan(x);
  if (b.kind == Kind::kNan) return QuietNan(y);
  if (a.kind == Kind::kInf) {
    if (b.kind == Kind::kInf && a.negative != b.negative) return kDefaultNan;
    return x;
  }
  if (b.kind == Kind::kInf) return y;
  if (a.kind == Kind::kZero) {
    if (b.kind == Kind::kZero) return Zero(a.negative && b.negative);
    return y;
  }
  if (b.kind == Kind::kZero) return x;
  return AddFinite(a, b);
}

}  // namespace

SoftExtended::SoftExtended(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const uint16_t sign = (bits >> 63) != 0 ? uint16_t{0x8000} : uint16_t{0};
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    *this = FromBits(static_cast<uint16_t>(sign | kMaxField), kIntegerBit | (fraction << 11));
    return;
  }
  if (field == 0 && fraction == 0) {
    *this = Zero(sign != 0);
    return;
  }
  // value = m x 2^(e), m with its integer bit, 53 bits.
  const uint64_t m = field == 0 ? fraction : (fraction | (uint64_t{1} << 52));
  const int e = (field == 0 ? 1 : field) - 1023 - 52;
  *this = Pack(sign != 0, e, u128{m});
}

SoftExtended::SoftExtended(long double value) {
#if LDBL_MANT_DIG == 64
  unsigned char bytes[16] = {};
  std::memcpy(bytes, &value, 10);
  std::memcpy(&significand_, bytes, 8);
  std::memcpy(&signExponent_, bytes + 8, 2);
#elif LDBL_MANT_DIG == 113
  uint64_t halves[2];
  std::memcpy(halves, &value, 16);
  *this = FromBinary128(halves[0], halves[1]);
#else
  *this = SoftExtended(static_cast<double>(value));
#endif
}

SoftExtended SoftExtended::FromSigned(long long value) {
  const bool negative = value < 0;
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return Pack(negative, 0, u128{magnitude});
}

SoftExtended SoftExtended::FromUnsigned(unsigned long long value) {
  return Pack(false, 0, u128{value});
}

SoftExtended SoftExtended::Round(bool negative, int exponent, uint64_t high, uint64_t low) {
  return Pack(negative, exponent, (u128{high} << 64) | low);
}

SoftExtended SoftExtended::FromBinary128(uint64_t low, uint64_t high) {
  const bool negative = (high >> 63) != 0;
  const int field = static_cast<int>((high >> 48) & 0x7FFF);
  const u128 fraction = (u128{high & ((uint64_t{1} << 48) - 1)} << 64) | low;
  if (field == 0x7FFF) {
    if (fraction == 0) return Infinity(negative);
    return FromBits(static_cast<uint16_t>((negative ? 0x8000 : 0) | kMaxField),
                    kIntegerBit | (kIntegerBit >> 1) | static_cast<uint64_t>(fraction >> 49));
  }
  if (field == 0 && fraction == 0) return Zero(negative);
  const u128 m = field == 0 ? fraction : (fraction | (u128{1} << 112));
  const int e = (field == 0 ? 1 : field) - kBias - 112;
  // Keep a sticky bit below the two guard bits Pack needs: the 113 bits fit.
  return Pack(negative, e, m);
}

void SoftExtended::ToBinary128(uint64_t& low, uint64_t& high) const {
  const Unpacked u = Unpack(*this);
  const uint64_t sign = u.negative ? uint64_t{1} << 63 : 0;
  low = 0;
  high = sign;
  switch (u.kind) {
    case Kind::kZero:
      return;
    case Kind::kInf:
      high |= uint64_t{0x7FFF} << 48;
      return;
    case Kind::kNan:
      high |= (uint64_t{0x7FFF} << 48) | (uint64_t{1} << 47) | ((significand_ << 2) >> 17);
      return;
    case Kind::kFinite:
      break;
  }
  // Every finite value of this format is a normal binary128.
  const int field = u.exponent + 63 + kBias;
  const u128 fraction = u128{u.significand << 1} << 48;  // 112 bits below the integer bit
  high |= (uint64_t{static_cast<uint64_t>(field)} << 48) | static_cast<uint64_t>(fraction >> 64);
  low = static_cast<uint64_t>(fraction);
}

SoftExtended::operator double() const {
  const Unpacked u = Unpack(*this);
  const uint64_t sign = u.negative ? uint64_t{1} << 63 : 0;
  uint64_t bits = sign;
  switch (u.kind) {
    case Kind::kZero:
      break;
    case Kind::kInf:
      bits |= uint64_t{0x7FF} << 52;
      break;
    case Kind::kNan:
      bits |= (uint64_t{0x7FF} << 52) | (uint64_t{1} << 51) | ((significand_ << 1) >> 12);
      break;
    case Kind::kFinite: {
      // value = sig x 2^exponent with sig in [2^63, 2^64): binary exponent
      // exponent + 63.
      const int field = u.exponent + 63 + 1023;
      int cut = 11;  // 53 of the 64 bits stay
      if (field < 1) cut += 1 - field;
      uint64_t kept = 0;
      bool up = false;
      if (cut < 64) {
        kept = u.significand >> cut;
        up = RoundsUp(kept, u.significand & ((uint64_t{1} << cut) - 1), u128{1} << (cut - 1));
      } else if (cut == 64) {
        up = u.significand > kIntegerBit;
      }
      if (up) ++kept;
      if (field >= 1) {
        int f = field;
        if (kept >> 53 != 0) {
          kept >>= 1;
          ++f;
        }
        if (f >= 0x7FF) {
          bits |= uint64_t{0x7FF} << 52;
        } else {
          bits |= (uint64_t(f) << 52) | (kept & ((uint64_t{1} << 52) - 1));
        }
      } else {
        bits |= kept;  // a carry into bit 52 makes the smallest normal
      }
      break;
    }
  }
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

SoftExtended::operator long double() const {
#if LDBL_MANT_DIG == 64
  unsigned char bytes[16] = {};
  std::memcpy(bytes, &significand_, 8);
  std::memcpy(bytes + 8, &signExponent_, 2);
  long double v = 0;
  std::memcpy(&v, bytes, 10);
  return v;
#elif LDBL_MANT_DIG == 113
  uint64_t halves[2];
  ToBinary128(halves[0], halves[1]);
  long double v = 0;
  std::memcpy(&v, halves, 16);
  return v;
#else
  return static_cast<double>(*this);
#endif
}

SoftExtended::operator int64_t() const {
  const Unpacked u = Unpack(*this);
  if (u.kind == Kind::kZero) return 0;
  if (u.kind != Kind::kFinite || u.exponent >= 0) return INT64_MIN;
  const uint64_t magnitude = u.exponent <= -64 ? 0 : u.significand >> -u.exponent;
  if (u.negative) {
    if (magnitude > kIntegerBit) return INT64_MIN;
    return static_cast<int64_t>(0 - magnitude);
  }
  if (magnitude >= kIntegerBit) return INT64_MIN;
  return static_cast<int64_t>(magnitude);
}

bool SoftExtended::IsNan() const {
  return (signExponent_ & kMaxField) == kMaxField && (significand_ << 1) != 0;
}
bool SoftExtended::IsInf() const {
  return (signExponent_ & kMaxField) == kMaxField && (significand_ << 1) == 0;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) { return Add(a, b); }
SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return Add(a, -b); }

SoftExtended operator*(const SoftExtended& x, const SoftExtended& y) {
  const Unpacked a = Unpack(x), b = Unpack(y);
  if (a.kind == Kind::kNan) return QuietNan(x);
  if (b.kind == Kind::kNan) return QuietNan(y);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::kInf || b.kind == Kind::kInf) {
    if (a.kind == Kind::kZero || b.kind == Kind::kZero) return kDefaultNan;
    return Infinity(negative);
  }
  if (a.kind == Kind::kZero || b.kind == Kind::kZero) return Zero(negative);
  return Pack(negative, a.exponent + b.exponent, u128{a.significand} * b.significand);
}

SoftExtended operator/(const SoftExtended& x, const SoftExtended& y) {
  const Unpacked a = Unpack(x), b = Unpack(y);
  if (a.kind == Kind::kNan) return QuietNan(x);
  if (b.kind == Kind::kNan) return QuietNan(y);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::kInf) {
    if (b.kind == Kind::kInf) return kDefaultNan;
    return Infinity(negative);
  }
  if (b.kind == Kind::kInf) return Zero(negative);
  if (b.kind == Kind::kZero) {
    if (a.kind == Kind::kZero) return kDefaultNan;
    return Infinity(negative);
  }
  if (a.kind == Kind::kZero) return Zero(negative);
  // 64 or 65 quotient bits, then 32 more, and the sticky remainder.
  const u128 numerator = u128{a.significand} << 64;
  const u128 q1 = numerator / b.significand;
  const u128 r1 = numerator % b.significand;
  const u128 n2 = r1 << 32;
  const u128 q2 = n2 / b.significand;
  const bool sticky = n2 % b.significand != 0;
  const u128 sig = (q1 << 32) | q2;
  return Pack(negative, a.exponent - b.exponent - 97, (sig << 1) | (sticky ? 1 : 0));
}

bool operator==(const SoftExtended& a, const SoftExtended& b) {
  return (a <=> b) == std::partial_ordering::equivalent;
}

std::partial_ordering operator<=>(const SoftExtended& x, const SoftExtended& y) {
  const Unpacked a = Unpack(x), b = Unpack(y);
  if (a.kind == Kind::kNan || b.kind == Kind::kNan) return std::partial_ordering::unordered;
  // A key that orders by magnitude: zero, finite (by exponent, significand),
  // infinite.
  auto rank = [](const Unpacked& u) {
    return u.kind == Kind::kZero ? 0 : u.kind == Kind::kFinite ? 1 : 2;
  };
  auto magnitude = [&](const Unpacked& p, const Unpacked& q) {
    if (rank(p) != rank(q)) return rank(p) <=> rank(q);
    if (rank(p) != 1) return std::strong_ordering::equal;
    if (p.exponent != q.exponent) return p.exponent <=> q.exponent;
    return p.significand <=> q.significand;
  };
  if (a.kind == Kind::kZero && b.kind == Kind::kZero) return std::partial_ordering::equivalent;
  if (a.negative != b.negative) {
    return a.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  const std::strong_ordering m = magnitude(a, b);
  if (a.negative) return 0 <=> m;
  return m;
}

SoftExtended nextafter(const SoftExtended& x, const SoftExtended& y) {
  if (x.IsNan() || y.IsNan()) return x.IsNan() ? x : y;
  if (x == y) return y;
  if (x.IsZero()) return SoftExtended::FromBits(y.SignBit() ? 0x8000 : 0, 1);
  // Away from zero when y lies beyond x, else toward it.
  const bool away = (y > x) != x.SignBit();
  const uint16_t sign = x.SignExponent() & 0x8000;
  int field = x.SignExponent() & kMaxField;
  uint64_t m = x.Significand();
  if (away) {
    if (++m == 0) {
      m = kIntegerBit;
      ++field;
    } else if (field == 0 && m == kIntegerBit) {
      field = 1;
    }
  } else if (field > 1 && m == kIntegerBit) {
    m = ~uint64_t{0};
    --field;
  } else {
    --m;
    if (field == 1 && m >> 63 == 0) field = 0;
  }
  return SoftExtended::FromBits(static_cast<uint16_t>(sign | field), m);
}

SoftExtended scalbn(const SoftExtended& x, int n) {
  const Unpacked u = Unpack(x);
  if (u.kind != Kind::kFinite) return x;
  if (n > 40000) n = 40000;
  if (n < -40000) n = -40000;
  return Pack(u.negative, u.exponent + n, u128{u.significand});
}

SoftExtended floor(const SoftExtended& x) {
  const Unpacked u = Unpack(x);
  if (u.kind != Kind::kFinite || u.exponent >= 0) return x;
  if (u.exponent <= -64) return u.negative ? SoftExtended(-1.0) : Zero(false);
  const uint64_t mask = (uint64_t{1} << -u.exponent) - 1;
  const uint64_t whole = u.significand & ~mask;
  SoftExtended w = Pack(u.negative, u.exponent, u128{whole});
  if (u.negative && (u.significand & mask) != 0) w = w - SoftExtended(1.0);
  return w;
}

SoftExtended round(const SoftExtended& x) {
  const Unpacked u = Unpack(x);
  if (u.kind != Kind::kFinite || u.exponent >= 0) return x;
  if (u.exponent < -64) return Zero(u.negative);
  // Adds half a unit to the magnitude and cuts: halves away from zero.
  const int cut = -u.exponent;
  const u128 sum = u128{u.significand} + (u128{1} << (cut - 1));
  const u128 whole = sum >> cut;
  if (whole == 0) return Zero(u.negative);
  return Pack(u.negative, 0, whole);
}

}  // namespace talvo

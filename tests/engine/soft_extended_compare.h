// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended number against the x86-64 hardware, bit for bit:
// random operands of every class (normal, subnormal, zero, infinite, NaN),
// biased toward what is hard to round (operands a few units apart, results
// at the edges of the range, halfway cases of few bits), through each
// operation. Shared by the test (a sample) and the long check of
// scripts/bench (hundreds of millions).
#pragma once

#include <locale.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "soft_extended.h"

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
#define TALVO_HARDWARE_EXTENDED 1

namespace talvo::testing {

inline long double Hardware(const SoftExtended& x) {
  unsigned char bytes[16] = {};
  const uint64_t m = x.Significand();
  const uint16_t se = x.SignExponent();
  std::memcpy(bytes, &m, 8);
  std::memcpy(bytes + 8, &se, 2);
  long double v = 0;
  std::memcpy(&v, bytes, 10);
  return v;
}

inline bool SameBits(const SoftExtended& soft, long double hard) {
  const SoftExtended h(hard);
  if (soft.IsNan() && h.IsNan()) return true;
  return soft.SignExponent() == h.SignExponent() && soft.Significand() == h.Significand();
}

// Operands drawn to meet the hard cases often.
class OperandSource {
 public:
  explicit OperandSource(uint64_t seed) : random_(seed) {}

  SoftExtended Next() {
    const uint64_t pick = random_() % 16;
    switch (pick) {
      case 0:
        return Special();
      case 1:  // subnormal
        return SoftExtended::FromBits(Sign(), random_() >> (random_() % 64) >> 1);
      case 2:  // near the top of the range
        return SoftExtended::FromBits(Sign() | static_cast<uint16_t>(0x7FFE - random_() % 80),
                                      Normal());
      case 3:  // near the bottom of the normal range
        return SoftExtended::FromBits(Sign() | static_cast<uint16_t>(1 + random_() % 80), Normal());
      case 4:  // few significant bits: exact products, ties
        return SoftExtended::FromBits(
            Sign() | Field(40), (uint64_t{1} << 63) | ((random_() & 0xFF) << (random_() % 56)));
      case 5:
      case 6:  // a few units from the previous operand
        return Near(last_);
      default:  // the whole range, or near one
        return last_ = SoftExtended::FromBits(Sign() | Field(pick < 10 ? 70 : 16382), Normal());
    }
  }

  std::mt19937_64& Random() { return random_; }

 private:
  uint16_t Sign() { return (random_() & 1) != 0 ? 0x8000 : 0; }
  uint64_t Normal() { return random_() | (uint64_t{1} << 63); }
  uint16_t Field(int spread) {
    return static_cast<uint16_t>(16383 + static_cast<int>(random_() % (2 * spread + 1)) - spread);
  }
  SoftExtended Near(const SoftExtended& x) {
    const uint64_t step = random_() % 5;
    uint64_t m = x.Significand();
    m = (random_() & 1) != 0 ? m + step : m - step;
    if (m >> 63 == 0) m |= uint64_t{1} << 63;
    return SoftExtended::FromBits(static_cast<uint16_t>(x.SignExponent() ^ (random_() & 0x8000)),
                                  m);
  }
  SoftExtended Special() {
    switch (random_() % 8) {
      case 0:
        return SoftExtended::FromBits(Sign(), 0);
      case 1:
        return SoftExtended::FromBits(Sign() | 0x7FFF, uint64_t{1} << 63);
      case 2:
        return SoftExtended::FromBits(0x7FFF, 0xC000000000000000ULL);
      case 3:
        return SoftExtended::FromBits(Sign(), 1);
      case 4:
        return SoftExtended::FromBits(Sign() | 0x7FFE, ~uint64_t{0});
      case 5:
        return SoftExtended::FromBits(Sign() | 1, uint64_t{1} << 63);
      case 6:
        return SoftExtended::FromBits(Sign(), ~uint64_t{0} >> 1);
      default:
        return SoftExtended(static_cast<int64_t>(random_() % 2001) - 1000);
    }
  }

  std::mt19937_64 random_;
  SoftExtended last_ = SoftExtended(1.0);
};

// The first disagreement, or "" when `count` operand pairs agree in every
// operation: + - * /, the comparisons and the conversions.
inline std::string CompareArithmetic(uint64_t seed, uint64_t count) {
  OperandSource source(seed);
  char line[256];
  for (uint64_t i = 0; i < count; ++i) {
    const SoftExtended a = source.Next(), b = source.Next();
    const long double x = Hardware(a), y = Hardware(b);
    struct {
      const char* name;
      SoftExtended soft;
      long double hard;
    } results[] = {{"+", a + b, x + y},
                   {"-", a - b, x - y},
                   {"*", a * b, x * y},
                   {"/", a / b, x / y},
                   {"double", SoftExtended(static_cast<double>(a)),
                    static_cast<long double>(static_cast<double>(x))}};
    for (const auto& r : results) {
      if (!SameBits(r.soft, r.hard)) {
        std::snprintf(line, sizeof line, "%La %s %La: soft %La, hardware %La", x, r.name, y,
                      Hardware(r.soft), r.hard);
        return line;
      }
    }
    if ((a < b) != (x < y) || (a == b) != (x == y) || (a <= b) != (x <= y) || (a > b) != (x > y) ||
        (a != b) != (x != y)) {
      std::snprintf(line, sizeof line, "comparison of %La and %La", x, y);
      return line;
    }
    // From double and 64-bit integers, and back to integers where defined.
    const uint64_t bits = source.Random()();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    const int64_t n = static_cast<int64_t>(bits) >> (bits % 64);
    if (!SameBits(SoftExtended(d), static_cast<long double>(d)) ||
        !SameBits(SoftExtended(n), static_cast<long double>(n))) {
      std::snprintf(line, sizeof line, "from %a or %lld", d, static_cast<long long>(n));
      return line;
    }
    if (x > -9.2e18L && x < 9.2e18L && static_cast<int64_t>(a) != static_cast<int64_t>(x)) {
      std::snprintf(line, sizeof line, "to integer: %La", x);
      return line;
    }
  }
  return "";
}

// Decimal reading and writing against strtold and printf.
// printf and strtold in the C locale's form whatever the process runs in
// (a Danish locale writes and reads a decimal comma); the software type's
// texts have the point always.
class CLocaleNumbers {
 public:
  CLocaleNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", nullptr)), previous_(uselocale(c_)) {}
  ~CLocaleNumbers() {
    uselocale(previous_);
    freelocale(c_);
  }
  CLocaleNumbers(const CLocaleNumbers&) = delete;
  CLocaleNumbers& operator=(const CLocaleNumbers&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

inline std::string CompareDecimal(uint64_t seed, uint64_t count) {
  const CLocaleNumbers cLocale;
  OperandSource source(seed);
  std::mt19937_64& random = source.Random();
  char hard[160], line[400];
  for (uint64_t i = 0; i < count; ++i) {
    // Mostly values of everyday size, whose texts are quick to make; the
    // far ends of the range now and then.
    SoftExtended a = source.Next();
    if (random() % 64 != 0 && a.IsFinite() && !a.IsZero()) {
      a = SoftExtended::FromBits(
          static_cast<uint16_t>((a.SignExponent() & 0x8000) | (16383 + random() % 400 - 200)),
          a.Significand() | (uint64_t{1} << 63));
    }
    const long double x = Hardware(a);
    const int decimals = static_cast<int>(random() % 24);
    std::snprintf(hard, sizeof hard, "%.*Le", decimals, x);
    const std::string soft = ScientificText(a, decimals);
    if (soft != hard) {
      std::snprintf(line, sizeof line, "%%.%dLe of %La: soft %s, printf %s", decimals, x,
                    soft.c_str(), hard);
      return line;
    }
    std::snprintf(hard, sizeof hard, "%.*Lg", decimals, x);
    const std::string general = GeneralText(a, decimals);
    if (general != hard) {
      std::snprintf(line, sizeof line, "%%.%dLg of %La: soft %s, printf %s", decimals, x,
                    general.c_str(), hard);
      return line;
    }
    // Texts near a value (its digits, cut or lengthened), or random digits.
    std::string text;
    if (random() % 2 == 0 && a.IsFinite()) {
      text = ScientificText(a, 16 + static_cast<int>(random() % 8));
      if (random() % 2 == 0) {  // one more digit before the exponent
        const size_t e = text.find('e');
        std::string longer(text, 0, e);
        longer.push_back(static_cast<char>('0' + random() % 10));
        longer.append(text, e, std::string::npos);
        text.swap(longer);
      }
    } else {
      const int length = 1 + static_cast<int>(random() % 30);
      for (int k = 0; k < length; ++k) text.push_back(static_cast<char>('0' + random() % 10));
      if (random() % 2 == 0) text[random() % text.size()] = '.';
      const int spread = random() % 64 == 0 ? 4950 : 40;
      text.push_back('e');
      text.append(std::to_string(static_cast<int>(random() % (2 * spread + 1)) - spread));
    }
    const SoftExtended read = ReadSoftExtended(text);
    const long double expected = std::strtold(text.c_str(), nullptr);
    if (!SameBits(read, expected)) {
      std::snprintf(line, sizeof line, "reading %s: soft %La, strtold %La", text.c_str(),
                    Hardware(read), expected);
      return line;
    }
  }
  return "";
}

}  // namespace talvo::testing

#endif

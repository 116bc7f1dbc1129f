// SPDX-License-Identifier: GPL-3.0-or-later
// Readings of entry texts. Each reading walks the text once; digits are
// accumulated with saturation, so pasted runs of any length are safe.
#include "text_reading.h"

#include <locale.h>
#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace talvo {
namespace {

// The "C" locale, made once. A decimal text is converted in it, never in the
// process locale: on a Danish desktop Qt sets that from the environment, and
// strtold would then stop at the point of "5.5" and read 5. (std::from_chars
// is no help here: libstdc++ 12 refuses a text that underflows, such as
// "1e-5000", where the field has always read 0.)
#if defined(TALVO_HARDWARE_EXTENDED_TYPE)
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}
#endif

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A plain decimal "[sign]digits[.digits]" of at most 19 digits, read as
// the C library reads it but without its work: the digits as a whole
// number m and the point's place k make m / 10^k, where m and 10^k (k <=
// 19) are exact in Extended's mantissa of 64 bits or more, so the one
// rounding of the division is the correctly rounded value, strtold's.
// Nothing for any other text.
std::optional<Extended> QuickDecimal(std::string_view number) {
  static const Extended kPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                     1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                     1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
  size_t i = 0;
  const bool negative = !number.empty() && number[0] == '-';
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) ++i;
  uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (IsDigit(c)) {
      if (++count > 19) return std::nullopt;
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      decimals += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;  // an exponent
    }
  }
  const Extended value = static_cast<Extended>(digits) / kPowers[decimals];
  return negative ? -value : value;
}

// The digits of a text that is not read, as one whole number (saturating),
// for the value a failed reading gives.
Extended DigitsValue(std::string_view text) {
  Extended value = 0;
  for (const char c : text) {
    if (IsDigit(c) && value < kExtendedMax / 100) value = value * 10 + (c - '0');
  }
  return value;
}

// Position (1-based) of index i, as a reading code; never 0.
int CodeAt(size_t i) {
  return i >= static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(i + 1);
}

int32_t SaturatedInt32(uint64_t magnitude) {
  return magnitude > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(magnitude);
}

}  // namespace

IntegerReading ReadInteger(std::string_view text) {
  IntegerReading r;
  if (text.empty()) {
    r.code = 1;
    return r;
  }
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  bool hex = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  } else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }

  uint64_t magnitude = 0;  // saturates far beyond the 32-bit range
  constexpr uint64_t kCap = uint64_t{1} << 40;
  const size_t firstDigit = i;
  int significantHex = 0;
  for (; i < text.size(); ++i) {
    if (hex) {
      const int d = HexDigitValue(text[i]);
      if (d < 0) break;
      if (magnitude != 0 || d != 0) ++significantHex;
      if (magnitude < kCap) magnitude = magnitude * 16 + d;
    } else {
      if (!IsDigit(text[i])) break;
      if (magnitude < kCap) magnitude = magnitude * 10 + (text[i] - '0');
    }
  }

  const bool anyDigit = i > firstDigit;
  if (i < text.size() || !anyDigit) {
    // Stopped at a character that does not fit, or no digit at all.
    r.code = CodeAt(i);
    r.value =
        hex ? static_cast<int32_t>(static_cast<uint32_t>(magnitude)) : SaturatedInt32(magnitude);
    return r;
  }

  if (hex) {
    // More than eight digits after the leading zeros do not fit in 32 bits.
    if (significantHex > 8) r.code = CodeAt(i);
    r.value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    return r;
  }

  const uint64_t limit = negative ? uint64_t{1} << 31 : static_cast<uint64_t>(INT32_MAX);
  if (magnitude > limit) {
    // Outside the 32-bit range: not read; the value is the largest term.
    r.code = CodeAt(i);
    r.value = INT32_MAX;
    return r;
  }
  r.value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                     : static_cast<int32_t>(magnitude);
  return r;
}

DecimalReading ReadDecimal(std::string_view text) {
  DecimalReading r;
  if (text.empty()) {
    r.code = 1;
    return r;
  }
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t numberStart = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) {
    r.code = CodeAt(i);
    return r;
  }

  bool mantissaDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) mantissaDigit = true;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) mantissaDigit = true;
  }
  bool ok = true;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t expStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == expStart) ok = false;
  }
  if (i < text.size()) ok = false;

  if (!ok) {
    r.code = CodeAt(i);
    r.value = DigitsValue(text.substr(0, i));
    return r;
  }
  if (!mantissaDigit) return r;  // ".", "+.", "E5": zero

  Extended value = 0;
  if (const auto quick = QuickDecimal(text.substr(numberStart))) {
    value = *quick;
  } else {
    const std::string number(text.substr(numberStart));
#if defined(TALVO_HARDWARE_EXTENDED_TYPE)
    value = strtold_l(number.c_str(), nullptr, CLocale());
#else
    value = ReadSoftExtended(number);
#endif
  }
  if (IsInf(value)) {
    // Beyond the extended range: not read.
    r.code = CodeAt(text.size());
    r.value = DigitsValue(text);
    return r;
  }
  r.value = value;
  return r;
}

}  // namespace talvo

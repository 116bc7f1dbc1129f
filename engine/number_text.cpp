// SPDX-License-Identifier: GPL-3.0-or-later
// Number-to-text forms. Digits come from the standard library's exact
// conversion of the extended value (18 significant digits); the decimal
// rounding is then done on those digits, so 2.5 becomes 3 and 0.5 becomes 1.
// std::to_chars never follows the process locale, so a desktop with a
// decimal comma (or a two-byte separator) gets the same texts as the C
// locale; for Extended it writes the same correctly rounded digits as
// printf's "%.*Le" there (portable_chars.h).
#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "portable_chars.h"
#include "portable_math.h"

namespace talvo {
namespace {

constexpr int kSignificantDigits = 18;

std::string PadFront(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Text for values that are not finite; only reached if a caller passes one.
std::string NonFiniteText(Extended value, int width) {
  if (IsNan(value)) return PadFront("NAN", width);
  return PadFront(value < 0 ? "-INF" : "INF", width);
}

// The magnitude (finite, not zero) in scientific form with `significant`
// digits: the digits without the point, and the decimal exponent of the
// first one.
void ScientificDigits(Extended magnitude, int significant, std::string& digits, int& exponent) {
  char buffer[64];  // d.ddd...e+dddd with at most 18 digits
  const char* const end =
      ScientificChars(buffer, buffer + sizeof buffer, magnitude, significant - 1);
  const char* e = buffer;
  while (e != end && *e != 'e') ++e;
  digits.assign(1, buffer[0]);
  if (significant > 1) digits.append(buffer + 2, static_cast<size_t>(e - (buffer + 2)));
  const char* exponentDigits = e + 1;
  if (*exponentDigits == '+') ++exponentDigits;  // from_chars takes a minus only
  exponent = 0;
  std::from_chars(exponentDigits, end, exponent);
}

// At least `width` digits of a non-negative whole number, zeros in front.
std::string ZeroPadded(int value, int width) {
  char buffer[16];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, r.ptr);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Removes zeros at the end of the decimals, but keeps at least `keep` of them;
// with none kept the point goes too. An exponent part stays in place.
void TrimDecimals(std::string& text, size_t keep) {
  const size_t point = text.find('.');
  if (point == std::string::npos) return;
  const size_t exponent = text.find('E');
  const size_t end = exponent == std::string::npos ? text.size() : exponent;
  size_t last = end;
  while (last > point + 1 + keep && text[last - 1] == '0') --last;
  if (last == point + 1) --last;  // no decimals left: no point either
  text.erase(last, end - last);
}

// "-0.00" and the like: a value that rounds to zero is written as zero.
void DropSignOfZero(std::string& text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);
  }
}

constexpr int kStepDigits = 12;

}  // namespace

std::string IntegerText(int64_t value, int width) {
  char buffer[24];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return PadFront(std::string(buffer, r.ptr), width);
}

std::string FixedText(Extended value, int width, int decimals) {
  if (!IsFinite(value)) return NonFiniteText(value, width);
  if (Abs(value) >= 1e36L) return ExponentText(value, width);
  if (decimals < 0) decimals = 0;

  const bool negative = value < 0;
  const Extended magnitude = Abs(value);

  // digits: the value's first 18 significant digits; the value is
  // 0.d1d2...d18 x 10^(exponent + 1).
  std::string digits;
  int exponent = 0;
  if (magnitude != 0.0L) ScientificDigits(magnitude, kSignificantDigits, digits, exponent);

  // Number of digits kept: the integer digits and the decimals.
  const int keep = digits.empty() ? 0 : exponent + 1 + decimals;
  std::string kept;  // the kept digits of the value x 10^decimals
  if (keep > 0) {
    if (keep >= kSignificantDigits) {
      kept = digits + std::string(keep - kSignificantDigits, '0');
    } else {
      kept = digits.substr(0, keep);
      if (digits[keep] >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) {
          ++kept[i];
        } else {
          kept.insert(kept.begin(), '1');
        }
      }
    }
  } else if (keep == 0 && !digits.empty() && digits[0] >= '5') {
    kept.push_back('1');  // e.g. 0.5 to no decimals, 0.005 to two
  }
  if (kept.empty()) kept.push_back('0');
  if (static_cast<int>(kept.size()) <= decimals) {
    kept.insert(0, decimals + 1 - kept.size(), '0');
  }

  std::string text;
  if (negative) text.push_back('-');
  text.append(kept, 0, kept.size() - decimals);
  if (decimals > 0) {
    text.push_back('.');
    text.append(kept, kept.size() - decimals, std::string::npos);
  }
  return PadFront(text, width);
}

std::string ExponentText(Extended value, int width) {
  if (!IsFinite(value)) return NonFiniteText(value, width);
  int n = width - 8;
  if (n < 2) n = 2;
  if (n > kSignificantDigits) n = kSignificantDigits;

  std::string text;
  text.push_back(value < 0 ? '-' : ' ');
  const Extended magnitude = Abs(value);
  if (magnitude == 0.0L) {
    text += "0." + std::string(n - 1, '0') + "E+0000";
  } else {
    std::string digits;
    int exponent = 0;
    ScientificDigits(magnitude, n, digits, exponent);
    text.push_back(digits[0]);
    text.push_back('.');
    text.append(digits, 1, std::string::npos);
    text.push_back('E');
    text.push_back(exponent < 0 ? '-' : '+');
    text += ZeroPadded(std::abs(exponent), 4);
  }
  return PadFront(text, width);
}

void StripLeadingBlanks(std::string& text) {
  const auto first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
}

std::string FormatAmount(int width, bool twoDecimals, Extended value) {
  const int w = width == 0 ? 14 : width;
  std::string text;
  if (twoDecimals && value < 1e10L) {
    text = FixedText(value, w, 2);
  } else if (value < 1e13L) {
    text = FixedText(value, w, 0);
  } else {
    text = ExponentText(value, w);
  }
  if (width == 0) StripLeadingBlanks(text);
  return text;
}

bool FixedTextIs(std::string_view text, Extended value, int decimals) {
  // A value that is not negative and below 1e14 units of its last decimal
  // is written as whole digits without a leading zero (but "0"), then "."
  // and the decimals.
  TALVO_EXTENDED_CONSTEXPR Extended kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  if (decimals < 0 || decimals > 6) return FixedText(value, 0, decimals) == text;
  const Extended scaled = value * kScales[decimals];
  if (!(value >= 0 && scaled < 1e14L)) {
    return FixedText(value, 0, decimals) == text;
  }
  const size_t tail = decimals > 0 ? static_cast<size_t>(decimals) + 1 : 0;
  if (text.size() <= tail || text.size() - tail > 15) return false;
  const size_t whole = text.size() - tail;
  if (decimals > 0 && text[whole] != '.') return false;
  if (whole > 1 && text[0] == '0') return false;
  uint64_t units = 0;  // the text's value in units of the last decimal
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == whole) continue;
    if (text[i] < '0' || text[i] > '9') return false;
    units = units * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  // FixedText rounds the value's 18 significant digits (within 5e-18 of
  // it, relative: 5e-4 of a unit below 1e14 units) to the decimals, halves
  // up. Away from a half by more than that and this product's error, the
  // value itself decides; next to one, the text is made.
  const Extended distance = Abs(scaled - static_cast<Extended>(units));
  if (distance < 0.499L) return true;
  if (distance > 0.501L) return false;
  return FixedText(value, 0, decimals) == text;
}

bool AmountTextIs(std::string_view text, bool twoDecimals, Extended value) {
  if (!(value >= 0 && value < 1e13L)) return FormatAmount(0, twoDecimals, value) == text;
  return FixedTextIs(text, value, twoDecimals && value < 1e10L ? 2 : 0);
}

std::string StepValueText(Extended value) {
  if (!IsFinite(value) || value == 0.0L) return FormatAmount(0, false, value);
  const Extended magnitude = Abs(value);
  std::string text;
  if (magnitude >= 1e13L || magnitude < 1e-6L) {
    text = ExponentText(value, kStepDigits + 8);
  } else {
    const int exponent = static_cast<int>(Floor(math::Log10(magnitude)));
    text = FixedText(value, 0, std::max(0, kStepDigits - 1 - exponent));
  }
  StripLeadingBlanks(text);
  TrimDecimals(text, 0);
  DropSignOfZero(text);
  return text;
}

std::string BalanceAmountText(Extended value) {
  std::string text = FormatAmount(0, true, value);
  DropSignOfZero(text);
  return text;
}

std::string RemainderText(Extended value) {
  if (!(Abs(value) < 1e10L)) return BalanceAmountText(value);
  std::string text = FixedText(value, 0, 6);
  TrimDecimals(text, 2);
  DropSignOfZero(text);
  return text;
}

}  // namespace talvo

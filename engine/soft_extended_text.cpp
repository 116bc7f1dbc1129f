// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal reading and writing of the software extended number, exact: a
// value is a whole number times a power of two, a decimal text a whole
// number times a power of ten, and both sides are compared as whole
// numbers (BigWhole) where the quick forms do not hold.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "soft_extended.h"

namespace talvo {
namespace {

using u128 = unsigned __int128;

// A whole number of any size, 32-bit words, the lowest first.
class BigWhole {
 public:
  explicit BigWhole(uint64_t v = 0) {
    while (v != 0) {
      words_.push_back(static_cast<uint32_t>(v));
      v >>= 32;
    }
  }

  bool IsZero() const { return words_.empty(); }

  void MulAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& w : words_) {
      const uint64_t t = uint64_t{w} * factor + carry;
      w = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<uint32_t>(carry));
  }

  // Divides by `divisor`, returns the remainder.
  uint32_t DivSmall(uint32_t divisor) {
    uint64_t rest = 0;
    for (size_t i = words_.size(); i-- > 0;) {
      const uint64_t t = (rest << 32) | words_[i];
      words_[i] = static_cast<uint32_t>(t / divisor);
      rest = t % divisor;
    }
    Trim();
    return static_cast<uint32_t>(rest);
  }

  void MulPowerOfFive(int n) {
    for (; n >= 13; n -= 13) MulAdd(1220703125U, 0);  // 5^13
    uint32_t f = 1;
    for (; n > 0; --n) f *= 5;
    if (f != 1) MulAdd(f, 0);
  }

  int BitLength() const {
    if (words_.empty()) return 0;
    return static_cast<int>(words_.size() * 32) - std::countl_zero(words_.back());
  }

  void ShiftLeft(int bits) {
    if (words_.empty() || bits == 0) return;
    const size_t whole = static_cast<size_t>(bits / 32);
    const int part = bits % 32;
    words_.insert(words_.begin(), whole, 0);
    if (part != 0) {
      uint32_t carry = 0;
      for (size_t i = whole; i < words_.size(); ++i) {
        const uint32_t w = words_[i];
        words_[i] = (w << part) | carry;
        carry = w >> (32 - part);
      }
      if (carry != 0) words_.push_back(carry);
    }
  }

  void ShiftRightOne() {
    for (size_t i = 0; i < words_.size(); ++i) {
      const uint32_t next = i + 1 < words_.size() ? words_[i + 1] : 0;
      words_[i] = (words_[i] >> 1) | (next << 31);
    }
    Trim();
  }

  friend int Compare(const BigWhole& a, const BigWhole& b) {
    if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size() ? -1 : 1;
    for (size_t i = a.words_.size(); i-- > 0;) {
      if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
    }
    return 0;
  }

  // this -= b, with b <= this.
  void Subtract(const BigWhole& b) {
    int64_t borrow = 0;
    for (size_t i = 0; i < words_.size(); ++i) {
      int64_t t = int64_t{words_[i]} - borrow - (i < b.words_.size() ? int64_t{b.words_[i]} : 0);
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += int64_t{1} << 32;
      words_[i] = static_cast<uint32_t>(t);
    }
    Trim();
  }

  // The decimal digits, without leading zeros ("" for zero).
  std::string Decimal() const {
    BigWhole n = *this;
    std::string reversed;
    while (!n.IsZero()) {
      uint32_t chunk = n.DivSmall(1000000000U);
      for (int i = 0; i < 9; ++i) {
        reversed.push_back(static_cast<char>('0' + chunk % 10));
        chunk /= 10;
      }
    }
    while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
    return std::string(reversed.rbegin(), reversed.rend());
  }

 private:
  void Trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  std::vector<uint32_t> words_;
};

// floor(n / m) for a quotient below 2^127, with n left as the remainder.
u128 Quotient(BigWhole& n, const BigWhole& m) {
  BigWhole shifted = m;
  shifted.ShiftLeft(126);
  u128 q = 0;
  for (int i = 126; i >= 0; --i) {
    if (Compare(n, shifted) >= 0) {
      n.Subtract(shifted);
      q |= u128{1} << i;
    }
    shifted.ShiftRightOne();
  }
  return q;
}

// Significant digits beyond these are kept only as a sticky digit: the
// exact decimal of a value halfway between two extended numbers has fewer.
constexpr size_t kHeldDigits = 12000;

// 10^n, exact in the format for n <= 27 (5^27 < 2^64).
SoftExtended PowerOfTen(int n) {
  uint64_t five = 1;
  for (int i = 0; i < n; ++i) five *= 5;
  return scalbn(SoftExtended(five), n);
}

}  // namespace

SoftExtended ReadSoftExtended(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;    // significant digits, without leading zeros
  int64_t exponent = 0;  // of the last held digit
  bool point = false, sticky = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    if (digits.empty() && c == '0') {
      if (point) --exponent;
      continue;
    }
    if (digits.size() < kHeldDigits) {
      digits.push_back(c);
      if (point) --exponent;
    } else {
      if (c != '0') sticky = true;
      if (!point) ++exponent;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negativePower = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativePower = text[j++] == '-';
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      int64_t power = 0;
      for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
        if (power < 1000000000) power = power * 10 + (text[j] - '0');
      }
      exponent += negativePower ? -power : power;
    }
  }
  const SoftExtended zero = negative ? -SoftExtended(0.0) : SoftExtended(0.0);
  if (digits.empty()) return zero;
  if (sticky) {
    digits.push_back('1');
    --exponent;
  }
  // The value lies in [10^(top - 1), 10^top).
  const int64_t top = exponent + static_cast<int64_t>(digits.size());
  if (top > 4934) {
    return SoftExtended::FromBits(negative ? 0xFFFF : 0x7FFF, uint64_t{1} << 63);
  }
  if (top < -4952) return zero;

  if (digits.size() <= 19 && exponent >= -27 && exponent <= 27) {
    const SoftExtended d(static_cast<uint64_t>(std::stoull(digits)));
    const SoftExtended value = exponent >= 0 ? d * PowerOfTen(static_cast<int>(exponent))
                                             : d / PowerOfTen(static_cast<int>(-exponent));
    return negative ? -value : value;
  }
  // value = D x 5^exponent x 2^exponent = n / m x 2^exponent.
  BigWhole n, m(1);
  for (size_t k = 0; k < digits.size(); k += 9) {
    const size_t len = std::min<size_t>(9, digits.size() - k);
    uint32_t chunk = 0, scale = 1;
    for (size_t d = 0; d < len; ++d) {
      chunk = chunk * 10 + static_cast<uint32_t>(digits[k + d] - '0');
      scale *= 10;
    }
    n.MulAdd(scale, chunk);
  }
  const int e = static_cast<int>(exponent);
  if (e >= 0) {
    n.MulPowerOfFive(e);
  } else {
    m.MulPowerOfFive(-e);
  }
  // A quotient of 125 or 126 bits: scaled by 2^s.
  const int s = 126 + m.BitLength() - n.BitLength();
  if (s >= 0) {
    n.ShiftLeft(s);
  } else {
    m.ShiftLeft(-s);
  }
  u128 q = Quotient(n, m);
  if (!n.IsZero()) q |= 1;
  return SoftExtended::Round(negative, e - s, static_cast<uint64_t>(q >> 64),
                             static_cast<uint64_t>(q));
}

namespace {

// The exact decimal of a finite nonzero magnitude: digits without leading
// zeros, and the decimal exponent of the first.
void ExactDecimal(const SoftExtended& magnitude, std::string& digits, int& exponent) {
  const int field = magnitude.SignExponent() & 0x7FFF;
  const int e = (field == 0 ? 1 : field) - 16383 - 63;
  BigWhole n(magnitude.Significand());
  if (e >= 0) {
    n.ShiftLeft(e);
    digits = n.Decimal();
    exponent = static_cast<int>(digits.size()) - 1;
  } else {
    n.MulPowerOfFive(-e);
    digits = n.Decimal();
    exponent = static_cast<int>(digits.size()) - 1 + e;
  }
}

// `digits` rounded to n significant digits, ties to even; a carry past the
// first digit raises the exponent.
void RoundDigits(std::string& digits, int& exponent, size_t n) {
  if (digits.size() <= n) {
    digits.append(n - digits.size(), '0');
    return;
  }
  const char next = digits[n];
  const bool restNonzero = digits.find_first_not_of('0', n + 1) != std::string::npos;
  digits.resize(n);
  const bool up =
      next > '5' || (next == '5' && (restNonzero || (n > 0 && (digits[n - 1] - '0') % 2 == 1)));
  if (!up) return;
  size_t i = n;
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i > 0) {
    ++digits[i - 1];
  } else {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++exponent;
  }
}

std::string ExponentPart(int exponent) {
  std::string text(1, 'e');
  text.push_back(exponent < 0 ? '-' : '+');
  std::string number = std::to_string(exponent < 0 ? -exponent : exponent);
  if (number.size() < 2) number.insert(0, 1, '0');
  return text + number;
}

bool NonFinite(const SoftExtended& value, std::string& text) {
  if (value.IsNan()) {
    text = value.SignBit() ? "-nan" : "nan";
    return true;
  }
  if (value.IsInf()) {
    text = value.SignBit() ? "-inf" : "inf";
    return true;
  }
  return false;
}

// The significant digits rounded to n, and their exponent.
void RoundedDigits(const SoftExtended& value, size_t n, std::string& digits, int& exponent) {
  if (value.IsZero()) {
    digits.assign(n, '0');
    exponent = 0;
    return;
  }
  ExactDecimal(fabs(value), digits, exponent);
  RoundDigits(digits, exponent, n);
}

}  // namespace

std::string ScientificText(const SoftExtended& value, int decimals) {
  std::string text;
  if (NonFinite(value, text)) return text;
  if (decimals < 0) decimals = 0;
  std::string digits;
  int exponent = 0;
  RoundedDigits(value, static_cast<size_t>(decimals) + 1, digits, exponent);
  if (value.SignBit()) text.push_back('-');
  text.push_back(digits[0]);
  if (decimals > 0) {
    text.push_back('.');
    text.append(digits, 1, std::string::npos);
  }
  text += ExponentPart(exponent);
  return text;
}

std::string GeneralText(const SoftExtended& value, int significant) {
  std::string text;
  if (NonFinite(value, text)) return text;
  const size_t p = significant <= 0 ? 1 : static_cast<size_t>(significant);
  std::string digits;
  int exponent = 0;
  RoundedDigits(value, p, digits, exponent);
  // Trailing zeros go, in either form.
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (value.SignBit()) text.push_back('-');
  if (exponent < static_cast<int>(p) && exponent >= -4) {
    if (exponent >= 0) {
      const size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        text += digits + std::string(whole - digits.size(), '0');
      } else {
        text.append(digits, 0, whole);
        text.push_back('.');
        text.append(digits, whole, std::string::npos);
      }
    } else {
      text.append("0.");
      text.append(static_cast<size_t>(-exponent - 1), '0');
      text.append(digits);
      if (value.IsZero()) text = value.SignBit() ? "-0" : "0";
    }
    return text;
  }
  text.push_back(digits[0]);
  if (digits.size() > 1) {
    text.push_back('.');
    text.append(digits, 1, std::string::npos);
  }
  text += ExponentPart(exponent);
  return text;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The extended number in software: a sign, a 15-bit exponent (bias 16383)
// and a 64-bit significand with an explicit integer bit, the layout and
// the rounding of the x87 80-bit format. Every operation gives the bits the
// x87 unit gives at 64-bit precision, rounding to nearest, ties to even:
// + - * /, comparisons, conversions to and from double and 64-bit
// integers, decimal reading and writing. Subnormal results are rounded
// once, at their own precision; a result beyond the range is infinite; an
// invalid operation gives a NaN (which NaN is not promised: the core only
// asks whether a value is one).
//
// Machines whose long double is this format (x86-64) use the hardware; the
// others (WebAssembly, 64-bit ARM: binary128) use this type, so every
// machine computes the same bits. It builds on x86-64 too, where it is
// compared with the hardware bit for bit.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace talvo {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  // Exact.
  SoftExtended(double value);  // NOLINT: as the hardware type converts
  // Exact where long double is this format or double; rounded once where
  // it is binary128 (a constant of the code).
  SoftExtended(long double value);  // NOLINT
  // Whole numbers of any width up to 64 bits, exact.
  template <class Integer>
  requires std::is_integral_v<Integer> &&
      (!std::is_same_v<Integer, bool>)SoftExtended(Integer value)  // NOLINT
      : SoftExtended(std::is_signed_v<Integer>
                         ? FromSigned(static_cast<long long>(value))
                         : FromUnsigned(static_cast<unsigned long long>(value))) {}
  static SoftExtended FromSigned(long long value);
  static SoftExtended FromUnsigned(unsigned long long value);

  static constexpr SoftExtended FromBits(uint16_t signExponent, uint64_t significand) {
    SoftExtended x;
    x.signExponent_ = signExponent;
    x.significand_ = significand;
    return x;
  }
  // (high x 2^64 + low) x 2^exponent rounded once; the lowest bit may
  // stand for anything nonzero below it, when at least 66 bits are given.
  static SoftExtended Round(bool negative, int exponent, uint64_t high, uint64_t low);
  // A binary128 value (its 128 bits, low half first) rounded once to this
  // format.
  static SoftExtended FromBinary128(uint64_t low, uint64_t high);
  // This value as binary128 bits, exactly.
  void ToBinary128(uint64_t& low, uint64_t& high) const;

  uint16_t SignExponent() const { return signExponent_; }
  uint64_t Significand() const { return significand_; }

  explicit operator double() const;
  // Exact where long double is this format or binary128.
  explicit operator long double() const;
  // Toward zero, as a cast does; a value outside the range gives the
  // lowest int64_t.
  explicit operator int64_t() const;
  explicit operator int() const { return static_cast<int>(static_cast<int64_t>(*this)); }

  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
  SoftExtended operator-() const { return FromBits(signExponent_ ^ 0x8000U, significand_); }
  SoftExtended operator+() const { return *this; }
  SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
  SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
  SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
  SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

  friend bool operator==(const SoftExtended& a, const SoftExtended& b);
  friend std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b);

  bool IsNan() const;
  bool IsInf() const;
  bool IsFinite() const { return (signExponent_ & 0x7FFFU) != 0x7FFFU; }
  bool IsZero() const { return (signExponent_ & 0x7FFFU) == 0 && significand_ == 0; }
  bool SignBit() const { return (signExponent_ & 0x8000U) != 0; }

 private:
  uint16_t signExponent_ = 0;
  uint64_t significand_ = 0;
};

inline bool isnan(const SoftExtended& x) { return x.IsNan(); }
inline bool isinf(const SoftExtended& x) { return x.IsInf(); }
inline bool isfinite(const SoftExtended& x) { return x.IsFinite(); }
inline bool signbit(const SoftExtended& x) { return x.SignBit(); }
inline SoftExtended fabs(const SoftExtended& x) { return x.SignBit() ? -x : x; }
// To a whole number: downward, and halves away from zero.
SoftExtended floor(const SoftExtended& x);
SoftExtended round(const SoftExtended& x);
// The next value from x toward y.
SoftExtended nextafter(const SoftExtended& x, const SoftExtended& y);
// x times 2^n, rounded once.
SoftExtended scalbn(const SoftExtended& x, int n);

// Decimal reading, strtold's role for a text already checked to be a
// decimal number: an optional sign, digits with an optional point, an
// optional exponent ("e" or "E", an optional sign, digits). Correctly
// rounded; a text of another form reads as much of it as fits the form.
SoftExtended ReadSoftExtended(std::string_view text);

// The value in the form "d.ddd...e+XX" with `decimals` digits after the
// point (printf's "%.*Le"), correctly rounded, ties to even; "inf", "-inf"
// and "nan" for the others.
std::string ScientificText(const SoftExtended& value, int decimals);
// The shorter of the fixed and the exponent form with `significant` digits,
// trailing zeros removed (printf's "%.*Lg").
std::string GeneralText(const SoftExtended& value, int significant);

}  // namespace talvo

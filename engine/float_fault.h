// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic faults of the annuity formulas. The formulas do not foresee a
// division by zero, an invalid operation or a result beyond the extended
// range; such a fault ends the running command at once and is reported by
// the program's top-level handler with one of the three texts below.
// Underflow and inexact results pass silently.
#pragma once

#include <cmath>
#include <exception>
#include <string>

#include "extended.h"
#include "portable_math.h"

namespace talvo {

inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";
inline constexpr const char* kOverflowText = "Floating point overflow";

class FloatFault : public std::exception {
 public:
  explicit FloatFault(const char* text) : text_(text) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// Checked extended-precision operations: each gives the exact IEEE result
// or throws FloatFault. They inspect operands and results instead of
// relying on floating-point traps, so the outcome is the same in every
// build, sanitizers and optimisation levels included.
namespace detail {

// The fault of an operation whose result or operands are not all finite;
// kept out of line, so that the checks of the finite case stay small
// enough to be taken in line everywhere.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowFault(Extended result, Extended a,
                                                              Extended b) {
  if (IsNan(result)) throw FloatFault(kInvalidOperationText);
  if (IsInf(result) && IsFinite(a) && IsFinite(b)) {
    throw FloatFault(kOverflowText);
  }
  throw FloatFault(kInvalidOperationText);
}

inline Extended Checked(Extended result, Extended a, Extended b) {
  if (!IsFinite(result) || !IsFinite(a) || !IsFinite(b)) [[unlikely]] {
    ThrowFault(result, a, b);
  }
  return result;
}

}  // namespace detail

inline Extended CheckedAdd(Extended a, Extended b) { return detail::Checked(a + b, a, b); }

inline Extended CheckedSub(Extended a, Extended b) { return detail::Checked(a - b, a, b); }

inline Extended CheckedMul(Extended a, Extended b) { return detail::Checked(a * b, a, b); }

inline Extended CheckedDiv(Extended a, Extended b) {
  if (b == 0.0L) {
    if (a == 0.0L || IsNan(a)) throw FloatFault(kInvalidOperationText);
    throw FloatFault(kDivisionByZeroText);
  }
  return detail::Checked(a / b, a, b);
}

inline Extended CheckedLn(Extended x) {
  if (IsNan(x) || x < 0.0L) throw FloatFault(kInvalidOperationText);
  if (x == 0.0L) throw FloatFault(kDivisionByZeroText);
  if (IsInf(x)) throw FloatFault(kInvalidOperationText);
  return math::Log(x);
}

inline Extended CheckedExp(Extended x) {
  if (IsNan(x)) throw FloatFault(kInvalidOperationText);
  const Extended result = math::Exp(x);
  if (IsInf(result)) throw FloatFault(kOverflowText);
  return result;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the unknown-rate search, written once for the core's search
// and for settling where a search ends without running it whole
// (rate_settling.cpp). Each takes the repayment at a trial rate from its
// caller: the core evaluates the formula at every trial rate; the settling
// knows the answer for rates it has proven to lie on one side of the
// target. Given the same answers, both take the same steps in the same
// arithmetic and end with the same bracket, to the last bit.
#pragma once

#include <string>

#include "erkl.h"
#include "extended.h"
#include "float_fault.h"
#include "number_text.h"

namespace talvo::search {

struct Bracket {
  Extended lo = 0;
  Extended hi = 0;
  bool rising = false;  // whether the repayment grows with the rate
};

// The arithmetic of the steps. The search checks each operation
// (float_fault.h); settling runs the steps only where no operation can
// fault (rates between 0 and a bound, the bracket's top above 0), so it
// does the same operations unchecked, with the same results.
struct CheckedArithmetic {
  static Extended Add(Extended a, Extended b) { return CheckedAdd(a, b); }
  static Extended Half(Extended a) { return CheckedDiv(a, 2.0L); }
  // Whether the bracket is narrow enough to stop.
  static bool Narrow(Extended lo, Extended hi) {
    return CheckedDiv(CheckedSub(hi, lo), hi) < kRelativePrecision;
  }
};

struct PlainArithmetic {
  static Extended Add(Extended a, Extended b) { return a + b; }
  static Extended Half(Extended a) { return a / 2.0L; }
  static bool Narrow(Extended lo, Extended hi) {
    const Extended width = hi - lo;
    // Twice the precision or more cannot round to below it: the division
    // is only needed near the end.
    if (width > hi * (2 * kRelativePrecision)) return false;
    return width / hi < kRelativePrecision;
  }
};

// Whether the repayment at a trial rate has reached the target: at it or
// past it in the direction the repayment moves with the rate.
inline bool Reached(bool rising, Extended target, Extended repayment) {
  return rising ? target <= repayment : target >= repayment;
}

// Finds which way the repayment moves with the rate, then steps the rate
// up by 10 % until the target is reached. `repayment(rate)` evaluates the
// formula at a trial rate; `reached(rising, rate)` answers for a stepped
// rate; `failed()` tells whether an evaluation failed. `lastRate` ends at
// the last trial rate. False when no rate below the limit reaches the
// target (or an evaluation failed).
template <class Arithmetic, class Repayment, class ReachedAt, class Failed>
bool StepToTarget(Extended target, Extended& lastRate, Bracket& bracket, Repayment repayment,
                  ReachedAt reached, Failed failed) {
  const Extended d = repayment(kTrialRate);
  Extended rate = kLowestTrialRate;
  const Extended g = repayment(rate);
  bracket.rising = g < d;
  bool passed = Reached(bracket.rising, target, g);
  while (!passed && rate < kRateLimit && !failed()) {
    rate = Arithmetic::Add(rate, kRateStep);
    passed = reached(bracket.rising, rate);
  }
  lastRate = rate;
  if (rate >= kRateLimit || failed()) return false;
  bracket.lo = 0;
  bracket.hi = rate;
  return true;
}

// Halves the bracket until the rate is known to the relative precision,
// or is zero, or an evaluation fails. `lastRate` ends at the last trial
// rate, or 0 when the bracket closed in on zero. The bracket is kept in
// local variables, where the arithmetic can keep it.
template <class Arithmetic, class ReachedAt, class Failed>
void HalveBracket(Extended& lastRate, Bracket& bracket, ReachedAt reached, Failed failed) {
  Extended lo = bracket.lo, hi = bracket.hi, rate = 0;
  const bool rising = bracket.rising;
  for (;;) {
    rate = Arithmetic::Half(Arithmetic::Add(lo, hi));
    if (reached(rising, rate)) {
      hi = rate;
    } else {
      lo = rate;
    }
    if (lo == 0 && hi < kZeroLimit) rate = 0;
    if (failed() || rate == 0 || Arithmetic::Narrow(lo, hi)) break;
  }
  bracket.lo = lo;
  bracket.hi = hi;
  lastRate = rate;
}

// The rate found: the middle of the last bracket.
inline Extended FoundRate(const Bracket& bracket) {
  return CheckedDiv(CheckedAdd(bracket.lo, bracket.hi), 2.0L);
}

// The found rate as the rate field shows it.
inline std::string FoundRateText(Extended rate) {
  std::string text = FixedText(rate, 10, 3);
  StripLeadingBlanks(text);
  return text;
}

}  // namespace talvo::search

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
#include "float_fault.h"
#include "number_text.h"

namespace talvo::search {

struct Bracket {
  long double lo = 0;
  long double hi = 0;
  bool rising = false;  // whether the repayment grows with the rate
};

// Whether the repayment at a trial rate has reached the target: at it or
// past it in the direction the repayment moves with the rate.
inline bool Reached(bool rising, long double target, long double repayment) {
  return rising ? target <= repayment : target >= repayment;
}

// Finds which way the repayment moves with the rate, then steps the rate
// up by 10 % until the target is reached. `repayment(rate)` evaluates the
// formula; `reached(rising, rate)` answers for a stepped rate; `failed()`
// tells whether an evaluation failed. `rate` ends at the last trial rate.
// False when no rate below the limit reaches the target (or one failed).
template <class Repayment, class ReachedAt, class Failed>
bool StepToTarget(long double target, long double& rate, Bracket& bracket, Repayment repayment,
                  ReachedAt reached, Failed failed) {
  rate = kTrialRate;
  const long double d = repayment(rate);
  rate = kLowestTrialRate;
  const long double g = repayment(rate);
  bracket.rising = g < d;
  bool passed = Reached(bracket.rising, target, g);
  while (!passed && rate < kRateLimit && !failed()) {
    rate = CheckedAdd(rate, kRateStep);
    passed = reached(bracket.rising, rate);
  }
  if (rate >= kRateLimit || failed()) return false;
  bracket.lo = 0;
  bracket.hi = rate;
  return true;
}

// Halves the bracket until the rate is known to the relative precision,
// or is zero, or an evaluation fails. `rate` ends at the last trial rate,
// or 0 when the bracket closed in on zero.
template <class ReachedAt, class Failed>
void HalveBracket(long double& rate, Bracket& bracket, ReachedAt reached, Failed failed) {
  long double& lo = bracket.lo;
  long double& hi = bracket.hi;
  for (;;) {
    rate = CheckedDiv(CheckedAdd(lo, hi), 2.0L);
    if (reached(bracket.rising, rate)) {
      hi = rate;
    } else {
      lo = rate;
    }
    if (lo == 0 && hi < kZeroLimit) rate = 0;
    if (failed() || rate == 0 || CheckedDiv(CheckedSub(hi, lo), hi) < kRelativePrecision) {
      return;
    }
  }
}

// The rate found: the middle of the last bracket.
inline long double FoundRate(const Bracket& bracket) {
  return CheckedDiv(CheckedAdd(bracket.lo, bracket.hi), 2.0L);
}

// The found rate as the rate field shows it.
inline std::string FoundRateText(long double rate) {
  std::string text = FixedText(rate, 10, 3);
  StripLeadingBlanks(text);
  return text;
}

}  // namespace talvo::search

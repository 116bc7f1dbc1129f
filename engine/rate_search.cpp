// SPDX-License-Identifier: GPL-3.0-or-later
// The search for an unknown rate: two preconditions on the payout and the
// repayment, coarse steps of 10 % to bracket the rate, then halving until
// the rate is known to a relative precision of 1e-5.
#include "erkl.h"
#include "float_fault.h"
#include "number_text.h"

namespace talvo {

void Erkl::SearchRate() {
  if (!SearchPreconditionsHold()) return;
  // The search tries rates in the known-rate formula of the two ranges'
  // shapes, and aims at the amount per term of the last field of the table
  // (Fields[FieldCount], the output amount: the repayment).
  const int32_t savedKind = CalcKind;
  CalcKind = ShapeKind();
  const long double target = Fields[FieldCount].Value;
  RateBracket bracket;
  if (BracketRate(target, bracket)) {
    HalveBracket(target, bracket);
    // Kept for the derivation, which shows how the halving ended.
    SearchLow = bracket.lo;
    SearchHigh = bracket.hi;
    ShowSearchResult(bracket);
  }
  CalcKind = savedKind;
}

// The repayment cannot start before the payout has ended, and it must at
// least pay back the payout's total. Shows the problem when it does not.
bool Erkl::SearchPreconditionsHold() {
  const TermRange in = Terms(kInputTermsField), out = Terms(kOutputTermsField);
  const int64_t i2 = in.last, o1 = out.first;
  const int64_t nIn = in.Count();
  const int64_t nOut = out.Count();
  const long double A = Fields[kInputAmountField].Value;
  const long double f = Fields[FieldCount].Value;

  if (o1 < i2) {
    CalcFailed = true;
    ProblemText = kEarliestPayoutText + IntegerText(i2, 0);
  } else {
    const long double totalOut = CheckedMul(f, static_cast<long double>(nOut));
    const long double totalIn = CheckedMul(A, static_cast<long double>(nIn));
    std::string minimum = FixedText(CheckedDiv(totalIn, static_cast<long double>(nOut)), 15, 2);
    StripLeadingBlanks(minimum);
    CalcFailed = totalIn > totalOut;
    ProblemText = kLeastFinalAmountText + minimum;
  }
  if (CalcFailed) {
    display_->ClearMemo1();
    ShowProblem(ProblemText);
    NoPanelFit = true;
    return false;
  }
  return true;
}

// Finds which way the repayment moves with the rate, then steps the rate
// up by 10 % until the repayment passes the target. False (with the
// problem shown) when no rate up to the limit reaches it.
bool Erkl::BracketRate(long double target, RateBracket& bracket) {
  long double& rate = Fields[kRateField].Value;
  rate = kTrialRate;
  const long double d = EvaluateKind();
  rate = kLowestTrialRate;
  long double g = EvaluateKind();
  bracket.rising = g < d;
  while ((bracket.rising ? g < target : g > target) && rate < kRateLimit && !CalcFailed) {
    rate = CheckedAdd(rate, kRateStep);
    g = EvaluateKind();
  }
  if (rate >= kRateLimit || CalcFailed) {
    CalcFailed = true;
    NoPanelFit = true;
    ShowProblem(kRateAboveLimitText);
    return false;
  }
  bracket.lo = 0;
  bracket.hi = rate;
  return true;
}

// Halves the bracket until the rate is known to the relative precision, or
// is zero, or the evaluation fails.
void Erkl::HalveBracket(long double target, RateBracket& bracket) {
  long double& rate = Fields[kRateField].Value;
  long double& lo = bracket.lo;
  long double& hi = bracket.hi;
  for (;;) {
    rate = CheckedDiv(CheckedAdd(lo, hi), 2.0L);
    const long double m = EvaluateKind();
    if (bracket.rising ? target <= m : target >= m) {
      hi = rate;
    } else {
      lo = rate;
    }
    if (lo == 0 && hi < kZeroLimit) rate = 0;
    if (CalcFailed || rate == 0 || CheckedDiv(CheckedSub(hi, lo), hi) < kRelativePrecision) {
      return;
    }
  }
}

// The rate found is the bracket's middle: written into the rate field and
// its caption, with the term table. A failed evaluation shows its problem.
void Erkl::ShowSearchResult(const RateBracket& bracket) {
  if (CalcFailed) {
    NoPanelFit = true;
    ShowProblem(ProblemText);
    return;
  }
  long double& rate = Fields[kRateField].Value;
  rate = CheckedDiv(CheckedAdd(bracket.lo, bracket.hi), 2.0L);
  std::string text = FixedText(rate, 10, 3);
  StripLeadingBlanks(text);
  Fields[kRateField].Text = text;
  display_->SetLabel2Caption(kRateCaption + text + " %");
  display_->ShowPanel3();
  ShowTermTable();
}

}  // namespace talvo

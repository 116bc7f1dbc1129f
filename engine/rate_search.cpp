// SPDX-License-Identifier: GPL-3.0-or-later
// The search for an unknown rate: two preconditions on the payout and the
// repayment, coarse steps of 10 % to bracket the rate, then halving until
// the rate is known to a relative precision of 1e-5 (rate_search_steps.h).
#include "erkl.h"
#include "float_fault.h"
#include "number_text.h"
#include "rate_search_steps.h"
#include "rate_settling.h"

namespace talvo {

void Erkl::SearchRate() {
  if (!SearchPreconditionsHold()) return;
  // The search tries rates in the known-rate formula of the two ranges'
  // shapes, and aims at the amount per term of the last field of the table
  // (Fields[FieldCount], the output amount: the repayment). Every trial
  // rate goes through the rate field, where the formula reads it, and the
  // last stays there.
  const int32_t savedKind = CalcKind;
  CalcKind = ShapeKind();
  const long double target = Fields[FieldCount].Value;
  long double& rate = Fields[kRateField].Value;
  auto repayment = [this, &rate](long double trial) {
    rate = trial;
    return EvaluateKind();
  };
  auto reached = [this, &rate, target](bool rising, long double trial) {
    rate = trial;
    return search::Reached(rising, target, EvaluateKind());
  };
  auto failed = [this] { return CalcFailed; };
  search::Bracket bracket;
  if (search::StepToTarget<search::CheckedArithmetic>(target, rate, bracket, repayment, reached,
                                                      failed)) {
    search::HalveBracket<search::CheckedArithmetic>(rate, bracket, reached, failed);
    // Kept for the derivation, which shows how the halving ended.
    SearchLow = bracket.lo;
    SearchHigh = bracket.hi;
    ShowSearchResult(bracket);
  } else {
    CalcFailed = true;
    NoPanelFit = true;
    ShowProblem(kRateAboveLimitText);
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

// The search's entries: the formula of the two ranges' shapes, from the
// payout's amount.
FormulaInput Erkl::SearchShape() const {
  FormulaInput shape;
  shape.kind = ShapeKind();
  shape.input = Terms(kInputTermsField);
  shape.output = Terms(kOutputTermsField);
  shape.inputAmount = Fields[kInputAmountField].Value;
  return shape;
}

std::optional<long double> Erkl::SettledRate(long double estimate) const {
  if (RateMode != kUnknownRate) return std::nullopt;
  const std::optional<SearchEnd> end =
      SettleRateSearch(SearchShape(), Fields[FieldCount].Value, estimate);
  if (!end) return std::nullopt;
  return search::FoundRate({end->low, end->high});
}

std::optional<FoundRateBounds> Erkl::SettledRateBounds(long double estimate) const {
  if (RateMode != kUnknownRate) return std::nullopt;
  return BoundFoundRate(SearchShape(), Fields[FieldCount].Value, estimate);
}

// The rate found is the bracket's middle: written into the rate field and
// its caption, with the term table. A failed evaluation shows its problem.
void Erkl::ShowSearchResult(const search::Bracket& bracket) {
  if (CalcFailed) {
    NoPanelFit = true;
    ShowProblem(ProblemText);
    return;
  }
  long double& rate = Fields[kRateField].Value;
  rate = search::FoundRate(bracket);
  const std::string text = search::FoundRateText(rate);
  Fields[kRateField].Text = text;
  display_->SetLabel2Caption(kRateCaption + text + " %");
  display_->ShowPanel3();
  ShowTermTable();
}

}  // namespace talvo

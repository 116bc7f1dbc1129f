// SPDX-License-Identifier: GPL-3.0-or-later
// The search for an unknown rate: two preconditions on the payout and the
// repayment, coarse steps of 10 % to bracket the rate, then halving until
// the rate is known to a relative precision of 1e-5 (rate_search_steps.h).
#include <optional>
#include <string_view>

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
  const Extended target = Fields[FieldCount].Value;
  Extended& rate = Fields[kRateField].Value;
  auto repayment = [this, &rate](Extended trial) {
    rate = trial;
    return EvaluateKind();
  };
  auto reached = [this, &rate, target](bool rising, Extended trial) {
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

namespace {

// A decimal number as typed ("1.1", " 3.30", "1e3"), exactly: digits times a
// power of ten. Nothing for other forms, or more digits than are held.
struct ExactDecimal {
  unsigned __int128 digits = 0;
  int exponent = 0;
};

std::optional<ExactDecimal> ReadExactDecimal(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  ExactDecimal d;
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (d.digits == 0 && c == '0') {
        if (point) --d.exponent;
        continue;
      }
      if (++digits > 30) return std::nullopt;
      d.digits = d.digits * 10 + static_cast<unsigned>(c - '0');
      if (point) --d.exponent;
    } else {
      break;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    int sign = 1, power = 0, powerDigits = 0;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (++powerDigits > 4) return std::nullopt;
      power = power * 10 + (text[i] - '0');
    }
    if (powerDigits == 0) return std::nullopt;
    d.exponent += sign * power;
  }
  if (i != text.size()) return std::nullopt;
  return d;
}

// Whether count1 times the first amount and count2 times the second are
// the same number, as the amounts are typed; nothing where that cannot be
// told exactly.
std::optional<bool> SameTotalsAsTyped(int64_t count1, std::string_view amount1, int64_t count2,
                                      std::string_view amount2) {
  auto a = ReadExactDecimal(amount1), b = ReadExactDecimal(amount2);
  if (!a || !b || count1 < 0 || count2 < 0) return std::nullopt;
  unsigned __int128 x = a->digits, y = b->digits;
  if (__builtin_mul_overflow(x, static_cast<unsigned __int128>(count1), &x) ||
      __builtin_mul_overflow(y, static_cast<unsigned __int128>(count2), &y)) {
    return std::nullopt;
  }
  // To the smaller power of ten.
  int ea = a->exponent, eb = b->exponent;
  for (; ea > eb; --ea) {
    if (__builtin_mul_overflow(x, static_cast<unsigned __int128>(10), &x)) return std::nullopt;
  }
  for (; eb > ea; --eb) {
    if (__builtin_mul_overflow(y, static_cast<unsigned __int128>(10), &y)) return std::nullopt;
  }
  return x == y;
}

}  // namespace

// The repayment cannot start before the payout has ended, and it must at
// least pay back the payout's total. Shows the problem when it does not.
// Totals equal as typed pass (the rate is then 0), though their products
// in extended precision may differ in the last bit: 3 times 1.1 against
// 1 times 3.3.
bool Erkl::SearchPreconditionsHold() {
  const TermRange in = Terms(kInputTermsField), out = Terms(kOutputTermsField);
  const int64_t i2 = in.last, o1 = out.first;
  const int64_t nIn = in.Count();
  const int64_t nOut = out.Count();
  const Extended A = Fields[kInputAmountField].Value;
  const Extended f = Fields[FieldCount].Value;

  if (o1 < i2) {
    CalcFailed = true;
    ProblemText = kEarliestPayoutText + IntegerText(i2, 0);
  } else {
    const Extended totalOut = CheckedMul(f, static_cast<Extended>(nOut));
    const Extended totalIn = CheckedMul(A, static_cast<Extended>(nIn));
    std::string minimum = FixedText(CheckedDiv(totalIn, static_cast<Extended>(nOut)), 15, 2);
    StripLeadingBlanks(minimum);
    CalcFailed = totalIn > totalOut && !SameTotalsAsTyped(nIn, Fields[kInputAmountField].Text, nOut,
                                                          Fields[FieldCount].Text)
                                            .value_or(false);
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

std::optional<Extended> Erkl::SettledRate(Extended estimate) const {
  if (RateMode != kUnknownRate) return std::nullopt;
  const std::optional<SearchEnd> end =
      SettleRateSearch(SearchShape(), Fields[FieldCount].Value, estimate);
  if (!end) return std::nullopt;
  return search::FoundRate({end->low, end->high});
}

std::optional<FoundRateBounds> Erkl::SettledRateBounds(Extended estimate) const {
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
  Extended& rate = Fields[kRateField].Value;
  rate = search::FoundRate(bracket);
  const std::string text = search::FoundRateText(rate);
  Fields[kRateField].Text = text;
  display_->SetLabel2Caption(kRateCaption + text + " %");
  display_->ShowPanel3();
  ShowTermTable();
}

}  // namespace talvo

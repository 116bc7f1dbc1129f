// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of a derivation. The balance runs once over the terms; what
// another amount per output term would leave follows from the same pass,
// because the balance is linear in that amount.
#include "derivation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "erkl.h"
#include "float_fault.h"
#include "number_text.h"
#include "portable_math.h"
#include "text_reading.h"
#include "whole_rounding.h"

namespace talvo {
namespace {

// The rate (r, not percent) that the balance runs at: the formula's own,
// which is zero where the formula used its form without interest.
Extended BalanceRate(Extended ratePercent, bool zeroRateForm) {
  return zeroRateForm ? 0.0L : ratePercent / 100.0L;
}

// Known rate: the closing balances from the last term back to the first,
// starting from 0 after the last term; each step undoes one term,
// opening = (closing - paid in + paid out) / (1 + r). Run forward from 0,
// the balance would carry every rounding of the amount with compound
// interest to the last term (over 10000 terms at 5 % a factor of 1e212);
// run backward, errors shrink with each term, and the opening balance that
// it reaches before the first term (0 up to rounding) checks the amount.
// unitOut is what one unit per output term amounts to after the last term;
// the balance being linear in the amount paid out, another amount B' ends
// at -(B' - B) * unitOut.
struct BackwardRun {
  Extended start = 0;
  Extended unitOut = 0;
};

// One stretch of terms high down to low, each paying the same: every
// closing balance is kept, and the opening balance of term low returned.
// (A function of its own, so the balance stays in a register.)
[[gnu::noinline]] Extended UndoStretch(Extended* at, int64_t high, int64_t low, Extended balance,
                                       Extended undo, Extended discount) {
  for (int64_t t = high; t >= low; --t) {
    at[t] = balance;
    balance = (balance + undo) * discount;
  }
  return balance;
}

BackwardRun RunBackward(const CalculationRecord& c, int64_t b, int64_t e, Extended r,
                        std::vector<Extended>& closing) {
  const TermRange inTerms = c.Input(), outTerms = c.Output();
  const int64_t i1 = inTerms.first, i2 = inTerms.last, o1 = outTerms.first, o2 = outTerms.last;
  const Extended discount = 1.0L / (1.0L + r);
  closing.resize(static_cast<size_t>(e - b + 1));
  Extended* const at = closing.data() - b;  // at[t]: the closing balance of term t
  Extended balance = 0;
  // Stretches of terms with the same payments, from the last term down, so
  // the loop over the terms only adds and discounts.
  for (int64_t t = e; t >= b;) {
    const bool in = inTerms.Holds(t);
    const bool out = outTerms.Holds(t);
    const int64_t low =
        std::max({b, in ? i1 : (t > i2 ? i2 + 1 : b), out ? o1 : (t > o2 ? o2 + 1 : b)});
    const Extended undo = (out ? c.outputAmount : 0.0L) - (in ? c.inputAmount : 0.0L);
    balance = UndoStretch(at, t, low, balance, undo, discount);
    t = low - 1;
  }
  // One unit per output term, carried with interest to the last term:
  // (1 + r)^(e - o2) ((1 + r)^n - 1) / r, or n without interest.
  const Extended nOut = static_cast<Extended>(outTerms.Count());
  const Extended unit = r == 0 ? nOut
                               : math::Exp(static_cast<Extended>(e - o2) * math::Log1p(r)) *
                                     math::Expm1(nOut * math::Log1p(r)) / r;
  return {balance, unit};
}

// Unknown rate: the balances forward from 0 at the found rate with the
// given amount, as the definition reads; what they leave after the last term
// is the search's own imprecision. The final balance at a second rate r2
// comes from the same pass.
Extended RunForward(const CalculationRecord& c, int64_t b, int64_t e, Extended r, Extended r2,
                    std::vector<Extended>& closing) {
  const TermRange inTerms = c.Input(), outTerms = c.Output();
  const Extended A = c.inputAmount;
  const Extended B = c.outputAmount;
  const Extended g = 1.0L + r, g2 = 1.0L + r2;
  closing.resize(static_cast<size_t>(e - b + 1));
  Extended balance = 0, balance2 = 0;
  for (int64_t t = b; t <= e; ++t) {
    const Extended in = inTerms.Holds(t) ? A : 0.0L;
    const Extended out = outTerms.Holds(t) ? B : 0.0L;
    balance = balance * g + in - out;
    balance2 = balance2 * g2 + in - out;
    closing[static_cast<size_t>(t - b)] = balance;
  }
  return balance2;
}

// The øre balance, forward from 0 at the balance's rate. Each term's
// interest is rounded to the øre (half away from zero), so a row adds up in
// whole øre. The roundings leave at most half an øre per rounding, carried
// with interest to the end; a difference within that bound (and the exact
// balance's own end, exactEnd) is taken by the last term's payment.
TALVO_EXTENDED_CONSTEXPR Extended kCentLimit =
    1e12L;  // øre: 1e10, from where the table shows no decimals

bool WithinCents(Extended v) { return Abs(v) < kCentLimit; }

CentBalance RunCents(const CalculationRecord& c, int64_t b, int64_t e, Extended r,
                     Extended exactEnd) {
  CentBalance cents;
  const Extended in = Round(c.inputAmount * 100.0L);
  const Extended out = Round(c.outputAmount * 100.0L);
  if (!WithinCents(in) || !WithinCents(out) || !IsFinite(r)) return cents;
  cents.paidIn = static_cast<int64_t>(in);
  cents.paidOut = static_cast<int64_t>(out);
  cents.closing.resize(static_cast<size_t>(e - b + 1));
  int64_t balance = 0;
  Extended bound = 0;  // øre
  for (int64_t t = b; t <= e; ++t) {
    const bool paysIn = c.Input().Holds(t);
    const bool paysOut = c.Output().Holds(t);
    const Extended exact = static_cast<Extended>(balance) * r;
    // Beyond the øre limit either way; otherwise rounded as std::round.
    if (!(Abs(exact) < kCentLimit + kCentLimit)) return {};
#if TALVO_HARDWARE_EXTENDED_TYPE
    const Extended interest = RoundHalfAway(exact);
#else
    const Extended interest = Round(exact);
#endif
    if (!WithinCents(interest)) return {};
    balance += static_cast<int64_t>(interest) + (paysIn ? cents.paidIn : 0) -
               (paysOut ? cents.paidOut : 0);
    if (!WithinCents(static_cast<Extended>(balance))) return {};
    bound = bound * (1.0L + r) + 0.5L * (1 + (paysIn ? 1 : 0) + (paysOut ? 1 : 0));
    cents.closing[static_cast<size_t>(t - b)] = balance;
  }
  cents.used = true;
  cents.lastPaidIn = cents.paidIn;
  cents.lastPaidOut = cents.paidOut;
  const int64_t left = balance;
  if (left != 0 &&
      static_cast<Extended>(std::llabs(left)) <= bound + Abs(exactEnd) * 100.0L + 1.0L) {
    // The last term pays out in the balance's closing, or else it pays in.
    if (c.Output().Holds(e)) {
      cents.lastPaidOut += left;
      cents.difference = left;
    } else {
      cents.lastPaidIn -= left;
      cents.difference = -left;
    }
    cents.closing.back() = 0;
  } else {
    cents.remainder = left;
  }
  return cents;
}

Extended ValueOfText(const std::string& text) { return ReadDecimal(text).value; }

void AddBalance(DerivationNumbers& d) {
  const CalculationRecord& c = d.record;
  BalanceVerdict& v = d.verdict;
  const bool known = c.rateMode == kKnownRate;
  d.balanceRate = BalanceRate(c.rate, d.zeroRateForm);
  v.withoutInterest = d.zeroRateForm && c.rate > 0;

  // Reversed ranges: the formula counts n of zero or below, which no series
  // of payments at given terms can show.
  v.inputReversed = c.Input().Reversed();
  v.outputReversed = c.Output().Reversed();
  v.inputCount = c.Input().Count();
  v.outputCount = c.Output().Count();
  if (v.inputReversed || v.outputReversed) return;

  const int64_t b = std::min<int64_t>(c.inputFirst, c.outputFirst);
  const int64_t e = std::max<int64_t>(c.inputLast, c.outputLast);
  v.firstTerm = b;
  v.lastTerm = e;
  if (static_cast<uint64_t>(e - b + 1) > kMaxBalanceRows) {
    v.tooManyTerms = true;
    return;
  }

  d.firstTerm = b;
  if (known) {
    const BackwardRun run = RunBackward(c, b, e, d.balanceRate, d.closing);
    d.startBalance = run.start;
    d.cents = RunCents(c, b, e, d.balanceRate, 0.0L);
    // How far the computed amount can be from the exact one: its growth
    // factors carry the error of their logarithms, up to (terms) x ln(1 + r)
    // units of the last digit.
    const Extended amountError =
        kExtendedEpsilon * Abs(c.outputAmount) *
        (4.0L + 4.0L * static_cast<Extended>(e - b + 1) * math::Log1p(d.balanceRate));
    // Half an øre: beyond it the amount's own error would show at the end.
    v.precisionNote = amountError * run.unitOut > 0.005L;
    auto sameAmount = [&](Extended amount) { return Abs(amount - c.outputAmount) <= amountError; };
    auto remainder = [&](Extended amount) { return -(amount - c.outputAmount) * run.unitOut; };
    v.shownAmount = ValueOfText(c.outputAmountText);
    v.shownIsComputed = sameAmount(v.shownAmount);
    v.shownRemainder = remainder(v.shownAmount);
    v.otherText = FormatAmount(0, !c.twoDecimals, c.outputAmount);
    const Extended otherAmount = ValueOfText(v.otherText);
    v.otherDiffers = otherAmount != v.shownAmount && !sameAmount(otherAmount);
    v.otherRemainder = remainder(otherAmount);
  } else {
    const Extended shownRate = BalanceRate(ValueOfText(c.rateText), d.zeroRateForm);
    v.endAtShownRate = RunForward(c, b, e, d.balanceRate, shownRate, d.closing);
    v.endAtFoundRate = d.closing.back();
    // No rate fits when the formula at the two ends of the search's last
    // bracket leaves the given amount outside: the search stopped at its
    // limit, not at a solution.
    const Extended low = TraceFormula(c, c.searchLow).steps.back();
    const Extended high = TraceFormula(c, c.searchHigh).steps.back();
    v.noRateFits = c.outputAmount < std::min(low, high) || c.outputAmount > std::max(low, high);
    v.valueAtBracket = low;
    d.cents = RunCents(c, b, e, d.balanceRate, v.noRateFits ? 0.0L : v.endAtFoundRate);
  }
}

}  // namespace

FormulaTrace TraceFormula(const CalculationRecord& c, Extended ratePercent) {
  FormulaInput in;
  in.kind = c.kind;
  in.ratePercent = ratePercent;
  in.input = c.Input();
  in.output = c.Output();
  in.inputAmount = c.inputAmount;
  FormulaTrace trace;
  EvaluateFormula(in, &trace);
  return trace;
}

DerivationNumbers ComputeDerivation(const CalculationRecord& record) {
  DerivationNumbers d;
  d.record = record;
  if (!record.valid || record.kind < 1 || record.kind > 4) return d;
  d.valid = true;
  d.trace = TraceFormula(record, record.rate);
  d.zeroRateForm = d.trace.zeroRateForm;
  AddBalance(d);
  return d;
}

BalanceRow BalanceRowAt(const DerivationNumbers& d, size_t i) {
  const CalculationRecord& c = d.record;
  BalanceRow row;
  row.term = d.firstTerm + static_cast<int64_t>(i);
  if (d.cents.used) {
    const CentBalance& cents = d.cents;
    const bool last = i + 1 == cents.closing.size();
    const int64_t opening = i == 0 ? 0 : cents.closing[i - 1];
    row.paysIn = c.Input().Holds(row.term);
    row.paysOut = c.Output().Holds(row.term);
    const int64_t in = row.paysIn ? (last ? cents.lastPaidIn : cents.paidIn) : 0;
    const int64_t out = row.paysOut ? (last ? cents.lastPaidOut : cents.paidOut) : 0;
    const int64_t closing = cents.closing[i];
    // The interest is what makes the row add up: the rounded interest the
    // run added, in whole øre.
    const auto kr = [](int64_t ore) { return static_cast<Extended>(ore) / 100.0L; };
    row.opening = kr(opening);
    row.interest = kr(closing - opening - in + out);
    row.paidIn = kr(in);
    row.paidOut = kr(out);
    row.closing = kr(closing);
    return row;
  }
  row.opening = i == 0 ? d.startBalance : d.closing[i - 1];
  row.interest = row.opening * d.balanceRate;
  row.paysIn = c.Input().Holds(row.term);
  row.paidIn = row.paysIn ? c.inputAmount : 0.0L;
  row.paysOut = c.Output().Holds(row.term);
  row.paidOut = row.paysOut ? c.outputAmount : 0.0L;
  row.closing = d.closing[i];
  return row;
}

std::vector<Extended> ShownClosing(const DerivationNumbers& d) {
  if (!d.cents.used || d.cents.closing.size() != d.closing.size()) return d.closing;
  std::vector<Extended> shown;
  shown.reserve(d.cents.closing.size());
  for (const int64_t ore : d.cents.closing) shown.push_back(static_cast<Extended>(ore) / 100.0L);
  return shown;
}

}  // namespace talvo

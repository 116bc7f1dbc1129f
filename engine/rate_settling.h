// SPDX-License-Identifier: GPL-3.0-or-later
// Where the unknown-rate search ends, settled with a few evaluations of the
// formula instead of the twenty and more of the search itself: for a
// reader that checks many found rates (a calculation file), where the
// search would be most of the work.
#pragma once

#include <optional>

#include "extended.h"
#include "formula.h"

namespace talvo {

// The bracket (percent) the search's halving ends with.
struct SearchEnd {
  Extended low = 0;
  Extended high = 0;
};

// The bracket the rate search ends with for these entries: `shape` gives
// the formula kind of the two ranges' shapes (1..4), the ranges and the
// input amount; `repayment` is the output amount the search aims at. When
// given, it is the search's own last bracket to the last bit; nothing when
// that cannot be proven for these entries, or when the search would fail
// or fault. The search itself must then run. An estimate of the rate
// (percent), such as a rate written down earlier, only makes it quicker.
std::optional<SearchEnd> SettleRateSearch(const FormulaInput& shape, Extended repayment,
                                          Extended estimate = 0);

// Where the rate the search finds (the middle of its last bracket) lies,
// proven from the entries without taking the search's steps: enough to
// know the rate's text where both ends show the same. Nothing where that
// cannot be proven (then SettleRateSearch, or the search, must tell).
struct FoundRateBounds {
  Extended low = 0;
  Extended high = 0;
};
// Bounds of the value EvaluateFormula gives for these entries at their
// rate, from the closed form in double precision, without evaluating it:
// where both ends show the same amount, the value shows it. Nothing where
// the bounds are not proven (a rate near 0, growth factors near their
// limit, a value beyond a double).
struct ValueBounds {
  Extended low = 0;
  Extended high = 0;
};
std::optional<ValueBounds> BoundFormulaValue(const FormulaInput& in);

std::optional<FoundRateBounds> BoundFoundRate(const FormulaInput& shape, Extended repayment,
                                              Extended estimate = 0);

}  // namespace talvo

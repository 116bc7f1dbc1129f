// SPDX-License-Identifier: GPL-3.0-or-later
// What a calculation leaves behind for its explanation: the record of the
// last successful calculation (the inputs as the formulas used them, the result and, for
// an unknown rate, how the search ended).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extended.h"

namespace talvo {

// A range of terms as the formulas read it: first..last, both included. One
// written backwards counts zero terms or fewer, as the formulas count it.
struct TermRange {
  int64_t first = 0;
  int64_t last = 0;
  constexpr int64_t Count() const { return last - first + 1; }
  bool Reversed() const { return first > last; }
  bool Holds(int64_t term) const { return first <= term && term <= last; }
};

struct CalculationRecord {
  bool valid = false;  // false until a calculation has succeeded
  int32_t rateMode = 0;
  int32_t kind = 0;      // 1..4: the formula of the two term shapes, in either mode
  Extended rate = 0;     // percent: as entered, or as found by the search at full precision
  std::string rateText;  // as entered, or the found rate as shown
  int32_t inputFirst = 0;
  int32_t inputLast = 0;
  int32_t outputFirst = 0;
  int32_t outputLast = 0;
  std::string inputTermsText;
  std::string outputTermsText;
  Extended inputAmount = 0;  // A, per input term
  std::string inputAmountText;
  Extended outputAmount = 0;     // per output term: computed (known rate) or given (unknown rate)
  std::string outputAmountText;  // as shown or as entered
  bool twoDecimals = false;
  TermRange Input() const { return {inputFirst, inputLast}; }
  TermRange Output() const { return {outputFirst, outputLast}; }
  // Unknown rate: the bracket (percent) when the halving stopped, and the
  // number of formula evaluations of the whole search.
  Extended searchLow = 0;
  Extended searchHigh = 0;
  uint64_t evaluations = 0;
};

}  // namespace talvo

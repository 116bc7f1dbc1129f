// SPDX-License-Identifier: GPL-3.0-or-later
// The four annuity formulas as one function of plain inputs: the kind
// (1..4, from the shapes of the two term ranges), the rate, the two ranges
// and the input amount. The growth factors' exponents are the table's of
// formula_exponents.h. Every step is one checked operation in a fixed order
// and grouping, so results are reproducible to the last bit; a trace names
// each growth factor by what it does and keeps each step's value.
#pragma once

#include <cstdint>
#include <vector>

#include "calculation_record.h"
#include "extended.h"
#include "formula_exponents.h"

namespace talvo {

// Below this rate per term (0.00001 %, as r: 1e-7) the series formulas use
// their forms without interest: sums and shares.
inline TALVO_EXTENDED_CONSTEXPR Extended kZeroRate = 1e-7L;
inline TALVO_EXTENDED_CONSTEXPR Extended kZeroRatePercent = 1e-5L;
// Beyond this |ln(factor)| a growth factor counts as failed (e^7000 is
// about 1e3040, far inside the extended range, so products stay finite).
inline TALVO_EXTENDED_CONSTEXPR Extended kGrowthGuard = 7000;

struct FormulaInput {
  int32_t kind = 0;  // 1..4
  Extended ratePercent = 0;
  TermRange input;           // i1..i2
  TermRange output;          // o1..o2
  Extended inputAmount = 0;  // A, per input term
};

// What one evaluation computed. The growth factors (1 + r)^e are named by
// their part in the formula, with e from kFormulaExponents; a kind that has
// no such factor leaves it 0.
struct FormulaTrace {
  bool zeroRateForm = false;    // the form without interest was used
  Extended move = 0;            // moves A (kinds 1..3) or the input series' value (kind 4) in time
  Extended series = 0;          // of the input series (kinds 2 and 4)
  Extended toSpread = 0;        // kind 4: from term 0 to the term before o1
  Extended annuity = 0;         // the annuity's (kinds 3 and 4)
  std::vector<Extended> steps;  // each step's value in the order computed; the last is B

  Extended& Factor(GrowthRole role) { return this->*Slot(role); }
  Extended Factor(GrowthRole role) const { return this->*Slot(role); }

 private:
  static constexpr Extended FormulaTrace::*Slot(GrowthRole role) {
    switch (role) {
      case GrowthRole::kMove:
        return &FormulaTrace::move;
      case GrowthRole::kSeries:
        return &FormulaTrace::series;
      case GrowthRole::kToSpread:
        return &FormulaTrace::toSpread;
      case GrowthRole::kAnnuity:
        return &FormulaTrace::annuity;
    }
    return &FormulaTrace::annuity;
  }
};

struct FormulaValue {
  Extended value = 0;
  bool tooLarge = false;       // a growth factor passed the guard (and counted as 1)
  uint32_t growthFactors = 0;  // growth factors computed
};

// (1 + x)^n through the logarithm; beyond the guard it counts as 1 and sets
// tooLarge. Arithmetic faults throw FloatFault.
Extended GrowthFactor(int64_t n, Extended x, bool& tooLarge);
// The same from ln(1 + x), as GrowthFactor takes it (CheckedLn of
// CheckedAdd(1, x)), for an evaluation that takes several factors of one
// rate.
Extended GrowthFactorOfLog(int64_t n, Extended logGrowth, bool& tooLarge);

// Evaluates the kind's formula; arithmetic faults throw FloatFault. With a
// trace, every factor and step is noted in it.
FormulaValue EvaluateFormula(const FormulaInput& input, FormulaTrace* trace = nullptr);

}  // namespace talvo

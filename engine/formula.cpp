// SPDX-License-Identifier: GPL-3.0-or-later
// The annuity formulas. Term differences and counts are computed in 64-bit
// integers and enter the arithmetic exactly; the growth factors' exponents
// are the table's (formula_exponents.h).
#include "formula.h"

#include <cmath>

#include "float_fault.h"

namespace talvo {

Extended GrowthFactor(int64_t n, Extended x, bool& tooLarge) {
  return GrowthFactorOfLog(n, CheckedLn(CheckedAdd(1.0L, x)), tooLarge);
}

Extended GrowthFactorOfLog(int64_t n, Extended logGrowth, bool& tooLarge) {
  const Extended L = CheckedMul(logGrowth, static_cast<Extended>(n));
  if (Abs(L) > kGrowthGuard) {
    tooLarge = true;
    return 1;
  }
  return CheckedExp(L);
}

FormulaValue EvaluateFormula(const FormulaInput& in, FormulaTrace* trace) {
  FormulaValue result;
  const Extended r = CheckedDiv(in.ratePercent, 100.0L);
  const Extended A = in.inputAmount;
  const int64_t nIn = in.input.Count();
  const int64_t nOut = in.output.Count();
  auto ld = [](int64_t v) { return static_cast<Extended>(v); };
  // The kind's growth factor in a role, (1 + r)^e with e from the kind's
  // row of kFormulaExponents, noted under its role. All factors of an
  // evaluation share ln(1 + r): it is taken at the first (where a fault
  // would arise) and reused, the same to the last bit. In the WebAssembly
  // build, where each logarithm is some hundred software binary128
  // operations, this saves up to three of four.
  Extended logGrowth = 0;
  bool logTaken = false;
  auto factor = [&](int64_t n, GrowthRole role) {
    ++result.growthFactors;
    if (!logTaken) {
      logGrowth = CheckedLn(CheckedAdd(1.0L, r));
      logTaken = true;
    }
    const Extended f = GrowthFactorOfLog(n, logGrowth, result.tooLarge);
    if (trace != nullptr) trace->Factor(role) = f;
    return f;
  };
  // Kept apart from the above and small, so that the compiler folds the
  // table's constant exponent into plain integer arithmetic at each use.
  auto GF = [&](const KindExponents& kind, GrowthRole role) {
    return factor(kind.Of(role).Value(in.input, in.output), role);
  };
  auto step = [trace](Extended value) {
    if (trace != nullptr) trace->steps.push_back(value);
    return value;
  };
  const bool zeroRate = in.kind >= 2 && in.kind <= 4 && r < kZeroRate;
  if (trace != nullptr) trace->zeroRateForm = zeroRate;

  // The kind follows the shapes of the two ranges (one term or a series),
  // and each formula moves the input amounts to the output terms at rate r
  // (kFormulaExponents shows the four with their growth factors):
  //   1  one term to one term: A moved from term i1 to term o2;
  //   2  a series to one term: the series' end value at i2, moved on to o2;
  //   3  one term to a series: A moved to the term before o1, spread as an
  //      annuity over the nOut output terms;
  //   4  a series to a series: the input series' present value at term 0,
  //      moved to the term before o1, spread over the output terms.
  // Below kZeroRate the series use their zero-rate forms (sums and shares).
  using enum GrowthRole;
  switch (in.kind) {
    case 1: {
      constexpr const KindExponents& k = kFormulaExponents[0];
      result.value = step(CheckedMul(GF(k, kMove), A));
      break;
    }
    case 2: {
      if (zeroRate) {
        result.value = step(CheckedMul(ld(nIn), A));
        break;
      }
      constexpr const KindExponents& k = kFormulaExponents[1];
      Extended t = step(CheckedMul(GF(k, kMove), A));
      t = step(CheckedMul(t, CheckedSub(GF(k, kSeries), 1.0L)));
      result.value = step(CheckedDiv(t, r));
      break;
    }
    case 3: {
      if (zeroRate) {
        result.value = step(CheckedDiv(A, ld(nOut)));
        break;
      }
      constexpr const KindExponents& k = kFormulaExponents[2];
      Extended t = step(CheckedMul(GF(k, kMove), A));
      t = step(CheckedMul(t, r));
      result.value = step(CheckedDiv(t, CheckedSub(1.0L, GF(k, kAnnuity))));
      break;
    }
    case 4: {
      if (zeroRate) {
        const Extended P = step(CheckedMul(ld(nIn), A));
        result.value = step(CheckedDiv(P, ld(nOut)));
        break;
      }
      constexpr const KindExponents& k = kFormulaExponents[3];
      Extended P = step(CheckedMul(GF(k, kMove), A));
      P = step(CheckedMul(P, CheckedSub(GF(k, kSeries), 1.0L)));
      P = step(CheckedDiv(P, r));
      Extended t = step(CheckedMul(GF(k, kToSpread), P));
      t = step(CheckedMul(t, r));
      result.value = step(CheckedDiv(t, CheckedSub(1.0L, GF(k, kAnnuity))));
      break;
    }
    default:
      break;
  }
  return result;
}

}  // namespace talvo

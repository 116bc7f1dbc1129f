// SPDX-License-Identifier: GPL-3.0-or-later
// The annuity formulas. Term differences and counts are computed in 64-bit
// integers and enter the arithmetic exactly.
#include "formula.h"

#include <cmath>

#include "float_fault.h"

namespace talvo {

namespace {

// ln(1 + x), the logarithm every growth factor of a rate shares.
long double GrowthLog(long double x) { return CheckedLn(CheckedAdd(1.0L, x)); }

// (1 + x)^n from ln(1 + x).
long double GrowthFactorOfLog(int64_t n, long double logOfBase, bool& tooLarge) {
  const long double L = CheckedMul(logOfBase, static_cast<long double>(n));
  if (std::fabs(L) > kGrowthGuard) {
    tooLarge = true;
    return 1;
  }
  return CheckedExp(L);
}

}  // namespace

long double GrowthFactor(int64_t n, long double x, bool& tooLarge) {
  return GrowthFactorOfLog(n, GrowthLog(x), tooLarge);
}

FormulaValue EvaluateFormula(const FormulaInput& in, FormulaTrace* trace) {
  FormulaValue result;
  const long double r = CheckedDiv(in.ratePercent, 100.0L);
  const int64_t i1 = in.input.first, i2 = in.input.last, o1 = in.output.first, o2 = in.output.last;
  const long double A = in.inputAmount;
  const int64_t nIn = in.input.Count();
  const int64_t nOut = in.output.Count();
  auto ld = [](int64_t v) { return static_cast<long double>(v); };
  // A growth factor, noted under its role. The factors of one evaluation
  // share ln(1 + r), taken at the first (a form without interest takes
  // none, and a fault comes where it always came).
  long double logOfBase = 0;
  bool haveLog = false;
  auto GF = [&](int64_t n, long double FormulaTrace::*role) {
    ++result.growthFactors;
    if (!haveLog) {
      logOfBase = GrowthLog(r);
      haveLog = true;
    }
    const long double factor = GrowthFactorOfLog(n, logOfBase, result.tooLarge);
    if (trace != nullptr) trace->*role = factor;
    return factor;
  };
  auto step = [trace](long double value) {
    if (trace != nullptr) trace->steps.push_back(value);
    return value;
  };
  const bool zeroRate = in.kind >= 2 && in.kind <= 4 && r < kZeroRate;
  if (trace != nullptr) trace->zeroRateForm = zeroRate;

  // The kind follows the shapes of the two ranges (one term or a series),
  // and each formula moves the input amounts to the output terms at rate r:
  //   1  one term to one term: A grown over the o2 - i1 terms between them;
  //   2  a series to one term: the series' end value A((1+r)^nIn - 1)/r,
  //      grown on from i2 to o2;
  //   3  one term to a series: A grown to the term before o1, spread as an
  //      annuity over the nOut output terms, r/(1 - (1+r)^-nOut);
  //   4  a series to a series: the input series' present value at term 0,
  //      grown to the term before o1, spread over the output terms.
  // Below kZeroRate the series use their zero-rate forms (sums and shares).
  switch (in.kind) {
    case 1:
      result.value = step(CheckedMul(GF(o2 - i1, &FormulaTrace::move), A));
      break;
    case 2: {
      if (zeroRate) {
        result.value = step(CheckedMul(ld(nIn), A));
        break;
      }
      long double t = step(CheckedMul(GF(o2 - i2, &FormulaTrace::move), A));
      t = step(CheckedMul(t, CheckedSub(GF(nIn, &FormulaTrace::series), 1.0L)));
      result.value = step(CheckedDiv(t, r));
      break;
    }
    case 3: {
      if (zeroRate) {
        result.value = step(CheckedDiv(A, ld(nOut)));
        break;
      }
      long double t = step(CheckedMul(GF(o1 - i1 - 1, &FormulaTrace::move), A));
      t = step(CheckedMul(t, r));
      result.value = step(CheckedDiv(t, CheckedSub(1.0L, GF(o1 - o2 - 1, &FormulaTrace::annuity))));
      break;
    }
    case 4: {
      if (zeroRate) {
        const long double P = step(CheckedMul(ld(nIn), A));
        result.value = step(CheckedDiv(P, ld(nOut)));
        break;
      }
      long double P = step(CheckedMul(GF(-i2, &FormulaTrace::move), A));
      P = step(CheckedMul(P, CheckedSub(GF(nIn, &FormulaTrace::series), 1.0L)));
      P = step(CheckedDiv(P, r));
      long double t = step(CheckedMul(GF(o1 - 1, &FormulaTrace::toSpread), P));
      t = step(CheckedMul(t, r));
      result.value = step(CheckedDiv(t, CheckedSub(1.0L, GF(-nOut, &FormulaTrace::annuity))));
      break;
    }
    default:
      break;
  }
  return result;
}

}  // namespace talvo

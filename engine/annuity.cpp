// SPDX-License-Identifier: GPL-3.0-or-later
// The annuity formulas and the calculation driver. Every step of a formula
// is one checked operation, in a fixed order and grouping, so results are
// reproducible to the last bit. Term differences and counts are computed in
// 64-bit integers and enter the arithmetic exactly.
#include <cmath>

#include "erkl.h"
#include "float_fault.h"
#include "number_text.h"

namespace talvo {
namespace {

// Beyond this |ln(factor)| a growth factor counts as failed (e^7000 is
// about 1e3040, far inside the extended range, so products stay finite).
constexpr long double kGrowthGuard = 7000;
// Below this rate per term (0.00001 %) the series use their zero-rate forms.
constexpr long double kZeroRate = 1e-7L;

}  // namespace

long double Erkl::GrowthFactor(int64_t n, long double x) {
  ++GrowthFactorCount;
  const long double s = CheckedAdd(1.0L, x);
  const long double L = CheckedMul(CheckedLn(s), static_cast<long double>(n));
  if (std::fabs(L) > kGrowthGuard) {
    CalcFailed = true;
    ProblemText = kTooLargeNumbersText;
    return 1;
  }
  return CheckedExp(L);
}

int32_t Erkl::TermShape(int i) const {
  return Fields[i].FirstTerm == Fields[i].LastTerm ? 1 : 2;
}

void Erkl::ChooseCalcKind() {
  if (RateMode == kKnownRate) {
    CalcKind = ShapeKind();
  } else if (RateMode == kUnknownRate) {
    CalcKind = kRateSearchKind;
  }
}

long double Erkl::EvaluateKind(FormulaTrace* trace) {
  ++EvaluationCount;
  const long double r = CheckedDiv(Fields[kRateField].Value, 100.0L);
  const int64_t i1 = Fields[kInputTermsField].FirstTerm;
  const int64_t i2 = Fields[kInputTermsField].LastTerm;
  const int64_t o1 = Fields[kOutputTermsField].FirstTerm;
  const int64_t o2 = Fields[kOutputTermsField].LastTerm;
  const long double A = Fields[kInputAmountField].Value;
  const int64_t nIn = i2 - i1 + 1;
  const int64_t nOut = o2 - o1 + 1;
  auto ld = [](int64_t v) { return static_cast<long double>(v); };
  // The derivation view reads the factors and steps back from a trace.
  auto GF = [&](int64_t n) {
    const long double factor = GrowthFactor(n, r);
    if (trace != nullptr) trace->factors.push_back(factor);
    return factor;
  };
  auto step = [trace](long double value) {
    if (trace != nullptr) trace->steps.push_back(value);
    return value;
  };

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
  switch (CalcKind) {
    case 1:
      return step(CheckedMul(GF(o2 - i1), A));
    case 2: {
      if (r < kZeroRate) return step(CheckedMul(ld(nIn), A));
      long double t = step(CheckedMul(GF(o2 - i2), A));
      t = step(CheckedMul(t, CheckedSub(GF(nIn), 1.0L)));
      return step(CheckedDiv(t, r));
    }
    case 3: {
      if (r < kZeroRate) return step(CheckedDiv(A, ld(nOut)));
      long double t = step(CheckedMul(GF(o1 - i1 - 1), A));
      t = step(CheckedMul(t, r));
      return step(CheckedDiv(t, CheckedSub(1.0L, GF(o1 - o2 - 1))));
    }
    case 4: {
      if (r < kZeroRate) {
        const long double P = step(CheckedMul(ld(nIn), A));
        return step(CheckedDiv(P, ld(nOut)));
      }
      long double P = step(CheckedMul(GF(-i2), A));
      P = step(CheckedMul(P, CheckedSub(GF(nIn), 1.0L)));
      P = step(CheckedDiv(P, r));
      long double t = step(CheckedMul(GF(o1 - 1), P));
      t = step(CheckedMul(t, r));
      return step(CheckedDiv(t, CheckedSub(1.0L, GF(-nOut))));
    }
    default:
      return 0;
  }
}

void Erkl::Calculate() {
  // The last step (clear Ready and CalcFailed) also runs when an arithmetic
  // fault passes through on its way to the top-level handler.
  struct EndOfCalculation {
    Erkl& core;
    ~EndOfCalculation() {
      core.Ready = false;
      core.CalcFailed = false;
    }
  } end{*this};

  const uint64_t evaluationsBefore = EvaluationCount;
  ChooseCalcKind();
  // Until it succeeds, no report pairs these entries with an older result;
  // a fault that ends the calculation leaves it so.
  if (CalcKind >= 1 && CalcKind <= kRateSearchKind) lastCalculationFailed_ = true;
  if (CalcKind >= 1 && CalcKind <= 4) {
    Felter& produced = Fields[UnknownField];
    produced.Value = EvaluateKind();
    if (CalcFailed) {
      NoPanelFit = true;
      ShowProblem(ProblemText);
    } else {
      produced.Text = FormatAmount(0, TwoDecimals, produced.Value);
      display_->SetLabel8Caption(kAmountCaption + produced.Text);
      display_->ShowPanel3();
      ShowTermTable();
    }
  } else if (CalcKind == kRateSearchKind) {
    SearchRate();
  }
  if (CalcFailed) {
    TermTableLines.clear();
    NoPanelFit = true;
  } else if (CalcKind >= 1 && CalcKind <= kRateSearchKind) {
    RecordCalculation(EvaluationCount - evaluationsBefore);
    lastCalculationFailed_ = false;
    clearedSinceCalculation_ = false;
    display_->CalculationDone();
  }
}

void Erkl::RecordCalculation(uint64_t evaluations) {
  CalculationRecord& r = LastCalculation;
  r.valid = true;
  r.rateMode = RateMode;
  r.kind = ShapeKind();
  r.rate = Fields[kRateField].Value;
  r.rateText = Fields[kRateField].Text;
  r.inputFirst = Fields[kInputTermsField].FirstTerm;
  r.inputLast = Fields[kInputTermsField].LastTerm;
  r.outputFirst = Fields[kOutputTermsField].FirstTerm;
  r.outputLast = Fields[kOutputTermsField].LastTerm;
  r.inputTermsText = Fields[kInputTermsField].Text;
  r.outputTermsText = Fields[kOutputTermsField].Text;
  r.inputAmount = Fields[kInputAmountField].Value;
  r.inputAmountText = Fields[kInputAmountField].Text;
  r.outputAmount = Fields[kOutputAmountField].Value;
  r.outputAmountText = Fields[kOutputAmountField].Text;
  r.twoDecimals = TwoDecimals;
  const bool searched = CalcKind == kRateSearchKind;
  r.searchLow = searched ? SearchLow : 0;
  r.searchHigh = searched ? SearchHigh : 0;
  r.evaluations = evaluations;
}

}  // namespace talvo

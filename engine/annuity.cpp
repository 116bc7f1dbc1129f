// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation driver, and the core's adapter to the annuity formulas:
// the field table's values in, the failure of a growth factor noted in the
// core's problem.
#include <cmath>

#include "erkl.h"
#include "float_fault.h"
#include "formula.h"
#include "number_text.h"

namespace talvo {

Extended Erkl::GrowthFactor(int64_t n, Extended x) {
  ++GrowthFactorCount;
  bool tooLarge = false;
  const Extended factor = talvo::GrowthFactor(n, x, tooLarge);
  if (tooLarge) {
    CalcFailed = true;
    ProblemText = kTooLargeNumbersText;
  }
  return factor;
}

int32_t Erkl::TermShape(int i) const { return Fields[i].FirstTerm == Fields[i].LastTerm ? 1 : 2; }

void Erkl::ChooseCalcKind() {
  if (RateMode == kKnownRate) {
    CalcKind = ShapeKind();
  } else if (RateMode == kUnknownRate) {
    CalcKind = kRateSearchKind;
  }
}

FormulaInput Erkl::CurrentFormulaInput() const {
  FormulaInput in;
  in.kind = CalcKind;
  in.ratePercent = Fields[kRateField].Value;
  in.input = Terms(kInputTermsField);
  in.output = Terms(kOutputTermsField);
  in.inputAmount = Fields[kInputAmountField].Value;
  return in;
}

Extended Erkl::EvaluateKind(FormulaTrace* trace) {
  ++EvaluationCount;
  const FormulaValue v = EvaluateFormula(CurrentFormulaInput(), trace);
  GrowthFactorCount += v.growthFactors;
  if (v.tooLarge) {
    CalcFailed = true;
    ProblemText = kTooLargeNumbersText;
  }
  return v.value;
}

std::optional<Extended> Erkl::KnownRateAmount() const {
  if (RateMode != kKnownRate) return std::nullopt;
  FormulaInput in = CurrentFormulaInput();
  in.kind = ShapeKind();  // as Calculate chooses it
  try {
    const FormulaValue v = EvaluateFormula(in);
    if (v.tooLarge) return std::nullopt;
    return v.value;
  } catch (const FloatFault&) {
    return std::nullopt;
  }
}

std::optional<ValueBounds> Erkl::KnownRateAmountBounds() const {
  if (RateMode != kKnownRate) return std::nullopt;
  FormulaInput in = CurrentFormulaInput();
  in.kind = ShapeKind();
  return BoundFormulaValue(in);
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

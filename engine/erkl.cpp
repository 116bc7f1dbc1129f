// SPDX-License-Identifier: GPL-3.0-or-later
// Field table and calculation state: the set-up of each mode, readiness,
// the clear command and the problem message.
#include "erkl.h"

namespace talvo {
namespace {

// Only one half of a row counts: InitFieldTable copies the two values for an amount and termLimit
// for a term range. limitsText repeats the numbers as text, so both must change together.
struct FieldLimits {
  bool isAmount;
  Extended minValue;
  Extended maxValue;
  int32_t termLimit;
  const char* limitsText;
};

// Records 1 to 5; the same in both modes.
TALVO_EXTENDED_CONSTEXPR std::array<FieldLimits, 5> kFieldLimits{{
    {true, 0, 10000, 0, "0..10000"},        // rate per term, percent
    {false, 0, 0, 10000, "10000"},          // input terms
    {true, 1, 10000000, 0, "1..10000000"},  // input amount per term
    {false, 0, 0, 10000, "10000"},          // output terms
    {true, 1, 10000000, 0, "1..10000000"},  // output amount per term
}};

}  // namespace

bool TakesDecimalComma(int field) {
  return field == kRateField || field == kInputAmountField || field == kOutputAmountField;
}

// Works on its own copy of the text and replaces every comma: "2,5" becomes "2.5" for field 1 but
// stays "2,5" for field 2.
std::string AsTyped(int field, std::string text) {
  if (TakesDecimalComma(field)) {
    for (char& c : text) {
      if (c == ',') c = '.';
    }
  }
  return text;
}

// A null display is replaced by silent_, so display_ is never null and the other methods call it
// unchecked.
Erkl::Erkl(PanelDisplay* display) : display_(display != nullptr ? display : &silent_) {}

void Erkl::ChooseMode(int mode) {
  RateMode = mode;
  InitFieldTable(mode);
}

bool Erkl::EnterText(int field, const std::string& text) {
  // AcceptEntry takes no arguments, so the field and its text must be in place before the call.
  CurrentField = field;
  EntryText = text;
  AcceptEntry();
  return Fields[field].Valid;
}

// Any mode other than kKnownRate gets the set-up with the rate unknown. Accepted texts and values
// stay in the records; only their Valid flags fall.
void Erkl::InitFieldTable(int mode) {
  ResetValidFlags();
  CurrentField = mode == kKnownRate ? kRateField : kInputTermsField;
  Ready = false;
  UnknownField = mode == kKnownRate ? kOutputAmountField : kRateField;
  FieldCount = 5;
  for (int i = 1; i <= 5; ++i) {
    // Records count from 1, the limits from 0: field 3 takes entry 2.
    const FieldLimits& limits = kFieldLimits[i - 1];
    Felter& rec = Fields[i];
    rec.IsAmount = limits.isAmount;
    if (limits.isAmount) {
      rec.MinValue = limits.minValue;
      rec.MaxValue = limits.maxValue;
    } else {
      rec.TermLimit = limits.termLimit;
    }
    rec.LimitsText = limits.limitsText;
  }
  TwoDecimals = false;
  NoPanelFit = false;
}

void Erkl::ResetValidFlags() {
  // Runs over all ten records rather than FieldCount, which is still 0 when the first mode is set
  // up.
  for (int i = 1; i <= 10; ++i) Fields[i].Valid = false;
}

void Erkl::ClearEntries() {
  if (RateMode == kKnownRate) {
    display_->EmptyEdit(kRateField);
  } else {
    display_->SetLabel2Caption(kRateCaption);
  }
  display_->EmptyEdit(kInputTermsField);
  display_->EmptyEdit(kInputAmountField);
  display_->EmptyEdit(kOutputTermsField);
  if (RateMode == kUnknownRate) {
    display_->EmptyEdit(kOutputAmountField);
  } else {
    display_->SetLabel8Caption(kAmountCaption);
  }
  display_->FocusEdit(RateMode == kKnownRate ? kRateField : kInputTermsField);
  for (int i = 1; i <= FieldCount && i <= 10; ++i) Fields[i].Valid = false;
  CurrentField = UnknownField == kRateField ? kInputTermsField : kRateField;
  // The records keep their texts, so this flag is what tells CheckReportBasis that the panel was
  // emptied.
  clearedSinceCalculation_ = true;
}

ReportBasis Erkl::CheckReportBasis(const std::vector<std::string>& shown) const {
  const CalculationRecord& c = LastCalculation;
  // A failure leaves the earlier record valid, so this test must come before those that rely on
  // the record.
  if (lastCalculationFailed_) return c.valid ? ReportBasis::kFailed : ReportBasis::kNoCalculation;
  if (!c.valid) return ReportBasis::kNoCalculation;
  if (RateMode != c.rateMode) return ReportBasis::kModeChanged;
  if (clearedSinceCalculation_) return ReportBasis::kCleared;
  // Must follow the field numbers, since field i is compared with element i - 1.
  const std::array<const std::string*, 5> calculated = {
      &c.rateText, &c.inputTermsText, &c.inputAmountText, &c.outputTermsText, &c.outputAmountText};
  for (int i = 1; i <= 5; ++i) {
    const std::string& text = *calculated[static_cast<size_t>(i - 1)];
    if (Fields[i].Text != text) return ReportBasis::kEntriesChanged;
  }
  // An empty list skips this check, and a shorter one is compared only as far as it goes.
  for (int i = 1; i <= FieldCount && i <= static_cast<int>(shown.size()); ++i) {
    if (i == UnknownField) continue;
    if (shown[static_cast<size_t>(i - 1)] != *calculated[static_cast<size_t>(i - 1)]) {
      return ReportBasis::kNotEntered;
    }
  }
  return ReportBasis::kReady;
}

void Erkl::UpdateReadiness() {
  bool ready = true;
  for (int i = 1; i <= FieldCount && i <= 10; ++i) {
    // The unknown field needs no entry: fields 1 to 4 decide with a known rate, 2 to 5 otherwise.
    if (i != UnknownField && !Fields[i].Valid) ready = false;
  }
  Ready = ready;
}

void Erkl::ShowProblem(const std::string& text) { display_->ShowProblem(text); }

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Entry acceptance: an entry is read, checked against its field's limits
// and accepted exactly as typed, or refused with its messages at once.
#include "erkl.h"
#include "text_reading.h"

namespace talvo {

TermRangeReading Erkl::ParseTermRange(const std::string& text) {
  TermRangeReading range;
  const auto dots = text.find("..");
  if (dots == std::string::npos) {
    const IntegerReading r = ReadInteger(text);
    range.first = range.last = r.value;
    range.code = r.code;
  } else if (dots == 0) {
    // ..n: the terms 1 to n
    const IntegerReading r = ReadInteger(std::string_view(text).substr(2));
    range.first = 1;
    range.last = r.value;
    range.code = r.code;
  } else if (dots + 2 == text.size()) {
    range.code = -1;  // a..: the end term is missing
  } else {
    const IntegerReading a = ReadInteger(std::string_view(text).substr(0, dots));
    range.first = a.value;
    range.code = a.code;
    if (range.code == 0) {
      const IntegerReading b = ReadInteger(std::string_view(text).substr(dots + 2));
      range.last = b.value;
      range.code = b.code;
    }
  }
  if (range.code == -1) {
    ShowProblem(kEndTermMissingText);
  } else if (range.code != 0) {
    ShowProblem(kTermErrorText);
  }
  return range;
}

bool Erkl::CheckLimits() {
  const Felter& rec = Fields[CurrentField];
  bool within;
  if (rec.IsAmount) {
    within = rec.MinValue <= rec.Value && rec.Value <= rec.MaxValue;
  } else {
    // Only the last term has a limit for typed entries; a pasted first term
    // far below zero is held to the same distance, so the term table stays
    // bounded.
    within = rec.LastTerm <= rec.TermLimit && rec.FirstTerm >= -rec.TermLimit;
  }
  if (!within) {
    switch (CurrentField) {
      case kRateField:
        ShowProblem(kRateLimitText + rec.LimitsText + ")");
        break;
      case kInputTermsField:
      case kOutputTermsField:
        ShowProblem(kTermLimitText + rec.LimitsText);
        break;
      default:
        ShowProblem(kAmountLimitText + rec.LimitsText);
        break;
    }
  }
  return within;
}

void Erkl::AcceptEntry() {
  Felter& rec = Fields[CurrentField];
  int code = 0;
  if (rec.IsAmount) {
    const DecimalReading r = ReadDecimal(EntryText);
    rec.Value = r.value;
    code = r.code;
  } else {
    const TermRangeReading r = ParseTermRange(EntryText);
    rec.FirstTerm = r.first;
    rec.LastTerm = r.last;
    code = r.code;
  }
  bool ok = CheckLimits();
  ok = ok && code == 0;
  rec.Valid = ok;
  if (ok) rec.Text = EntryText;
  EntryText.clear();
}

}  // namespace talvo

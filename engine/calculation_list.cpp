// SPDX-License-Identifier: GPL-3.0-or-later
// The session's list of calculations.
#include "calculation_list.h"

#include "erkl.h"

namespace talvo {

// Turns the core's last calculation into a list entry and keeps such entries newest first.
// ListedFrom copies the record's texts and blanks the computed one; Note then uses Find to update
// a matching entry or insert a new one. Note and Replace share the unsaved mark and the revision.
int ComputedField(int rateMode) { return rateMode == kKnownRate ? kOutputAmountField : kRateField; }

std::string ResultLine(const Erkl& core) {
  const CalculationRecord& c = core.LastCalculation;
  if (!c.valid) return {};
  if (c.rateMode == kKnownRate) return kAmountCaption + c.outputAmountText;
  return kRateCaption + c.rateText + " %";
}

ListedCalculation ListedFrom(const Erkl& core, const std::string& heading) {
  const CalculationRecord& c = core.LastCalculation;
  ListedCalculation listed;
  listed.rateMode = c.rateMode;
  listed.entries = {c.rateText, c.inputTermsText, c.inputAmountText, c.outputTermsText,
                    c.outputAmountText};
  // Fields count from 1, entries from 0. SameCalculation compares entries, so a result left here
  // would keep an unanswered exercise from matching.
  listed.entries[static_cast<size_t>(ComputedField(c.rateMode) - 1)].clear();
  // The two decimals change only the amount a known rate computes.
  listed.twoDecimals = c.rateMode == kKnownRate && c.twoDecimals;
  listed.heading = heading;
  listed.resultLine = ResultLine(core);
  return listed;
}

// Replace doesn't remove duplicates; the first match wins.
std::optional<size_t> CalculationList::Find(const ListedCalculation& calculation) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].SameCalculation(calculation)) return i;
  }
  return std::nullopt;
}

size_t CalculationList::Note(const ListedCalculation& calculation) {
  if (const auto found = Find(calculation)) {
    ListedCalculation& listed = items_[*found];
    // Repeating a calculation with the same result changes neither mark nor revision.
    if (listed.resultLine != calculation.resultLine) {
      listed.resultLine = calculation.resultLine;
      unsaved_ = true;
      ++revision_;
    }
    return *found;
  }
  // Inserting in front shifts every index returned earlier by one.
  items_.insert(items_.begin(), calculation);
  unsaved_ = true;
  ++revision_;
  return 0;
}

std::vector<ListedCalculation> CalculationList::Replace(std::vector<ListedCalculation> items) {
  std::swap(items_, items);
  unsaved_ = false;
  ++revision_;
  return items;
}

}  // namespace talvo

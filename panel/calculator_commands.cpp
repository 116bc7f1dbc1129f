// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel's commands over the core, for every face.
#include "calculator_commands.h"

#include "erkl.h"
#include "panel_names.h"
#include "spoken_text.h"
#include "text_layout.h"

namespace talvo {
namespace {

// The characters that typing lets into a field (a backspace arrives as
// text on some keyboards).
bool InEntryKeySet(char c) { return c == '\b' || c == ',' || c == '.' || (c >= '0' && c <= '9'); }

// The field that takes the focus after an accepted entry in field N
// (index N) while something is still missing: with a known rate 1 rate,
// 2, 3, 4 and back to the rate (5 is the result); with an unknown rate 2,
// 3, 4, 5 and back to 2 (the rate is the result).
constexpr int kNextKnown[6] = {0, 2, 3, 4, 1, 1};
constexpr int kNextUnknown[6] = {0, 2, 3, 4, 5, 2};

// Sets a flag for the length of a scope, whatever leaves it.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

CalculatorCommands::CalculatorCommands(Erkl& core, PanelFace& face) : core_(core), face_(face) {
  core_.SetDisplay(this);
}

CalculatorCommands::~CalculatorCommands() {
  if (core_.Display() == this) core_.SetDisplay(nullptr);
}

// --- Commands -----------------------------------------------------------------------

void CalculatorCommands::ChooseMode(int mode) {
  const int other = mode == kKnownRate ? kUnknownRate : kKnownRate;
  if (core_.RateMode == other) core_.ClearEntries();
  face_.ShowMode(mode);
  core_.ChooseMode(mode);
  // The set-up starts without decimals, so the box is cleared with it and
  // always shows what the next result uses.
  face_.SetTwoDecimalsBox(false);
  FocusEdit(mode == kKnownRate ? kRateField : kInputTermsField);
}

void CalculatorCommands::KeyInField(int field) { core_.SelectField(field); }

TypedAnswer CalculatorCommands::Typed(int field, const std::string& text) {
  core_.SelectField(field);
  for (size_t i = 0; i < text.size();) {
    // One character: a lead byte and its continuation bytes.
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    if (end - i > 1 || !InEntryKeySet(text[i])) {
      Tell(RefusedKeyNotice(text.substr(i, end - i)));
      return {TypedAnswer::kRefuse, {}};
    }
    i = end;
  }
  if (TakesDecimalComma(field) && text.find(',') != std::string::npos) {
    return {TypedAnswer::kReplace, AsTyped(field, text)};
  }
  return {TypedAnswer::kTake, {}};
}

void CalculatorCommands::Enter(int field) {
  core_.SelectField(field);
  if (IsPresent(face_.FieldText(field))) {
    EnterInField(field);
  } else {
    Tell(kEmptyFieldNotice);  // the screen shows nothing happening
  }
}

void CalculatorCommands::EnterInField(int field) {
  problemShown_ = false;
  const bool accepted = core_.EnterText(field, face_.FieldText(field));
  core_.UpdateReadiness();
  if (!accepted) {
    face_.SelectFieldText(field);  // ready to be typed over
    // An entry refused without a message box ("1.2.3", digits that read
    // inside the limits) is only selected on screen: say why by ear.
    if (!problemShown_) Tell(kUnreadableNotice);
  } else if (core_.Ready) {
    RunCalculation();
    AnnounceResult();
  } else {
    FocusEdit(core_.RateMode == kKnownRate ? kNextKnown[field] : kNextUnknown[field]);
  }
}

void CalculatorCommands::Ok() {
  if (core_.UnknownField == kRateField || core_.UnknownField == kOutputAmountField) {
    face_.SetFieldText(core_.UnknownField, {});
  }
  for (int field = 1; field <= 5; ++field) {
    const std::string text = face_.FieldText(field);
    if (IsPresent(text)) core_.EnterText(field, text);
  }
  core_.UpdateReadiness();
  if (core_.Ready) {
    RunCalculation();
    AnnounceResult();
  } else {
    Tell(kEntryMissingNotice);  // the screen shows nothing happening
  }
}

void CalculatorCommands::SetTwoDecimals(bool on) {
  core_.TwoDecimals = on;
  core_.UpdateReadiness();
  if (core_.Ready) {
    RunCalculation();
    // The result area and a rebuilt table show even when the calculation
    // failed: the table then follows the fields as they stand, so the
    // user still sees the terms the failed entry describes.
    ShowPanel3();
    core_.ShowTermTable();
    AnnounceResult();
  } else {
    FocusEdit(core_.RateMode == kKnownRate ? kRateField : kInputTermsField);
  }
}

void CalculatorCommands::Clear() {
  core_.ClearEntries();
  // The field the clear command left the focus in, by its name: a screen
  // reader takes the emptied field's caret for the focus itself.
  std::string name;
  if (focused_ >= 1 && focused_ <= 5 && core_.RateMode != kNoMode) {
    const PanelNames& names = core_.RateMode == kKnownRate ? kKnownRateNames : kUnknownRateNames;
    name = names.edits[focused_ - 1].name;
  }
  Tell(ClearedNotice(name));
}

void CalculatorCommands::ShowListed(const ListedCalculation& c) {
  const bool known = c.rateMode == kKnownRate;
  for (int field = 1; field <= 5; ++field) {
    face_.SetFieldText(field, c.entries[static_cast<size_t>(field - 1)]);
  }
  if (known) {
    face_.SetTwoDecimalsBox(c.twoDecimals);
    core_.TwoDecimals = c.twoDecimals;
  }
  // No result of another calculation stays beside these entries.
  if (known) {
    SetLabel8Caption(kAmountCaption);
  } else {
    SetLabel2Caption(kRateCaption);
  }
  const int last = known ? kOutputTermsField : kOutputAmountField;
  const bool exercise = c.resultLine.empty();
  for (int field = 1; field <= 5; ++field) {
    if (field == core_.UnknownField || (exercise && field == last)) continue;
    core_.EnterText(field, face_.FieldText(field));
  }
  core_.UpdateReadiness();
  if (core_.Ready) {
    RunCalculation();
    AnnounceResult();
  }
  FocusEdit(last);
  if (exercise) face_.PutCaretAtEnd(last);
}

std::string CalculatorCommands::ReportRefusal(ReportUse use) const {
  std::vector<std::string> shown;
  if (core_.RateMode != kNoMode) {
    for (int field = 1; field <= 5; ++field) shown.push_back(face_.FieldText(field));
  }
  return NoReportText(core_.CheckReportBasis(shown), use);
}

bool CalculatorCommands::ReportMayBeMade(ReportUse use) {
  const std::string why = ReportRefusal(use);
  if (why.empty()) return true;
  face_.ShowProblem(why);
  return false;
}

void CalculatorCommands::Copied() { Tell(kCopiedNotice); }

// The core's calculation, noting the result line it writes.
void CalculatorCommands::RunCalculation() {
  result_.clear();
  const FlagScope calculating(calculating_);
  core_.Calculate();
}

// Tells a screen reader the result line of the calculation just run; a
// failed calculation wrote none and has shown its problem box instead.
void CalculatorCommands::AnnounceResult() {
  if (result_.empty()) return;
  Tell(result_);
  result_.clear();
}

void CalculatorCommands::Tell(const std::string& shown) { face_.Tell(SpokenNumbers(shown)); }

// --- Display operations of the core ------------------------------------------------

void CalculatorCommands::ShowResultLine(int line, const std::string& caption) {
  face_.ShowResultLine(line, caption, SpokenNumbers(caption));
  if (calculating_) {
    result_ = caption;
  } else {
    face_.WithdrawNotice();  // the clear command took the result away
  }
}

void CalculatorCommands::SetLabel2Caption(const std::string& caption) {
  ShowResultLine(2, caption);
}

void CalculatorCommands::SetLabel8Caption(const std::string& caption) {
  ShowResultLine(8, caption);
}

void CalculatorCommands::ShowPanel3() { face_.ShowTermTableArea(); }

void CalculatorCommands::ClearMemo1() { face_.ClearTermTable(); }

void CalculatorCommands::ShowTermTable(const std::vector<std::string>& lines) {
  face_.ShowTermTable(lines, TermTableTermsOf(core_));
}

void CalculatorCommands::EmptyEdit(int field) { face_.SetFieldText(field, {}); }

void CalculatorCommands::FocusEdit(int field) {
  focused_ = field;
  face_.FocusField(field);
}

void CalculatorCommands::ShowProblem(const std::string& text) {
  problemShown_ = true;
  face_.ShowProblem(text);
}

void CalculatorCommands::CalculationDone() { face_.CalculationShown(); }

}  // namespace talvo

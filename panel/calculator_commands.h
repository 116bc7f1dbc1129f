// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel's behaviour, for every face: choosing a mode, the
// keys a field takes, Enter and the chain of fields it moves along, OK,
// the two-decimals box, the clear command, a listed calculation brought
// back, whether a report may be made, and what a screen reader is told
// about each. It is the core's display and hands what the core shows on
// to its face. A fault of the arithmetic (FloatFault) passes through every
// command to the face's own handler.
#pragma once

#include <string>
#include <vector>

#include "calculation_list.h"
#include "panel_display.h"
#include "panel_face.h"
#include "report.h"

namespace talvo {

class Erkl;

// What a field does with typed text (a key's printable characters).
struct TypedAnswer {
  enum Kind {
    kTake,     // the field takes the text as typed
    kRefuse,   // swallowed: a character is not one the fields take
    kReplace,  // the field takes `text` in its place (a decimal comma made a point)
  };
  Kind kind = kTake;
  std::string text;
};

class CalculatorCommands : public PanelDisplay {
 public:
  // Becomes the core's display until it ends; the face outlives it.
  CalculatorCommands(Erkl& core, PanelFace& face);
  ~CalculatorCommands() override;
  CalculatorCommands(const CalculatorCommands&) = delete;
  CalculatorCommands& operator=(const CalculatorCommands&) = delete;

  Erkl& Core() const { return core_; }

  // The mode commands: the other mode's entries are cleared, the panel set
  // up without decimals, the focus in the mode's first field.
  void ChooseMode(int mode);
  // Any key in a field: the core follows the field the user works in.
  void KeyInField(int field);
  // Printable text typed into a field. A refused character is named to a
  // screen reader, which has already echoed it as typed.
  TypedAnswer Typed(int field, const std::string& text);
  // Enter in a field: the field's text is entered, and then the panel
  // calculates once everything is given or moves on to the next field.
  void Enter(int field);
  // OK: every given field is entered, then the panel calculates.
  void Ok();
  // The two-decimals box changed by the user: calculates again.
  void SetTwoDecimals(bool on);
  // The clear command.
  void Clear();
  // The two-decimals key where it changes nothing: the unknown-rate mode
  // has no amount to round. Told to a screen reader, as the screen shows
  // nothing happening.
  void TwoDecimalsUnavailable();
  // A printable key typed in the term table, which only shows.
  void TypedInTermTable();
  // A calculation from the list back on screen, once its mode is chosen:
  // its entries and decimals, calculated again as OK does. An exercise
  // without a result has its given fields accepted but the last, where the
  // focus waits for the student's Enter.
  void ShowListed(const ListedCalculation& calculation);

  // Why no report (or derivation print or copy) may be made from the
  // fields as they stand, or empty when one may: the fields, the mode and
  // the table must belong to one successful calculation, and a text typed
  // since and not entered stops it too.
  std::string ReportRefusal(ReportUse use) const;
  // The same, told in a problem box; true when a report may be made.
  bool ReportMayBeMade(ReportUse use);
  // The report has been copied: the screen shows nothing of it.
  void Copied();

  // The core's display operations.
  void SetLabel2Caption(const std::string& caption) override;
  void SetLabel8Caption(const std::string& caption) override;
  void ShowPanel3() override;
  void ClearMemo1() override;
  void ShowTermTable(const std::vector<std::string>& lines) override;
  void EmptyEdit(int field) override;
  void FocusEdit(int field) override;
  void ShowProblem(const std::string& text) override;
  void CalculationDone() override;

 private:
  void EnterInField(int field);
  void RunCalculation();
  void AnnounceResult();
  void ShowResultLine(int line, const std::string& caption);
  void Tell(const std::string& shown);

  Erkl& core_;
  PanelFace& face_;
  bool calculating_ = false;   // the core is calculating: a result line it writes is a result
  std::string result_;         // the result line of the calculation just run, to announce
  bool problemShown_ = false;  // the core showed a problem box for the entry just made
  int focused_ = 0;            // the field the panel put the focus in last
};

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel as a face shows it: the desktop's widgets or the web
// page. The panel's commands (calculator_commands.h) decide what happens;
// a face only shows it, reads back what its fields hold, and tells a
// screen reader what it is handed.
#pragma once

#include <string>
#include <vector>

#include "spoken_text.h"

namespace talvo {

class PanelFace {
 public:
  virtual ~PanelFace() = default;

  // The mode's presentation: its title and captions, which fields show,
  // the fields' names for a screen reader, an empty term table with its
  // area hidden, and no notice left from before.
  virtual void ShowMode(int mode) = 0;
  // Result line 2 (the rate line) or 8 (the output amount line), as shown
  // and as a screen reader says it.
  virtual void ShowResultLine(int line, const std::string& shown, const std::string& spoken) = 0;
  // Makes the lower result area with the term table visible.
  virtual void ShowTermTableArea() = 0;
  virtual void ClearTermTable() = 0;
  // The term table's lines as shown, and the terms its rows are spoken
  // from (SpokenTermTableLines), for a face that speaks them when asked.
  virtual void ShowTermTable(const std::vector<std::string>& lines,
                             const TermTableTerms& terms) = 0;

  // Entry field 1..5: what it holds now, typed or entered.
  virtual std::string FieldText(int field) const = 0;
  virtual void SetFieldText(int field, const std::string& text) = 0;
  virtual void FocusField(int field) = 0;
  // The field's text selected, ready to be typed over.
  virtual void SelectFieldText(int field) = 0;
  // The caret at the end of the field's text, nothing selected.
  virtual void PutCaretAtEnd(int field) = 0;
  // The two-decimals box as the panel set it: no user's change, so it
  // calculates nothing.
  virtual void SetTwoDecimalsBox(bool on) = 0;

  // A refused entry, a failed calculation or a refused report, told in a
  // box the user closes.
  virtual void ShowProblem(const std::string& text) = 0;
  // A notice for a screen reader, already in its spoken form; the focus
  // stays where it is.
  virtual void Tell(const std::string& spoken) = 0;
  // The last notice is no longer true (the clear command took the result).
  virtual void WithdrawNotice() = 0;
  // A calculation has succeeded and is shown; the views that explain it
  // follow it.
  virtual void CalculationShown() = 0;
};

}  // namespace talvo

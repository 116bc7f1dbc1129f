// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel as the calculation core sees it: the few display
// operations that a calculation, the clear command and entry acceptance
// perform on the panel, plus the problem message box. The desktop panel
// implements it with widgets; the command-line program and the tests
// implement it without any window.
#pragma once

#include <string>
#include <vector>

namespace talvo {

class PanelDisplay {
 public:
  virtual ~PanelDisplay() = default;

  // Caption of the rate line (unknown-rate mode shows the found rate here).
  virtual void SetLabel2Caption(const std::string& caption) = 0;
  // Caption of the output amount line (known-rate mode shows the amount here).
  virtual void SetLabel8Caption(const std::string& caption) = 0;
  // Makes the lower result area with the term table visible.
  virtual void ShowPanel3() = 0;
  // Empties the term table view.
  virtual void ClearMemo1() = 0;
  // Shows freshly built term table lines in the result area.
  virtual void ShowTermTable(const std::vector<std::string>& lines) = 0;
  // Empties the edit of entry field 1..5.
  virtual void EmptyEdit(int field) = 0;
  // Puts the keyboard focus into the edit of entry field 1..5.
  virtual void FocusEdit(int field) = 0;
  // Tells the user about a refused entry or a failed calculation and
  // returns once the user has seen it (a modal box on the desktop).
  virtual void ShowProblem(const std::string& text) = 0;
};

// A panel that shows nothing: a base for programs without windows, which
// override only the operations they care about.
class SilentDisplay : public PanelDisplay {
 public:
  void SetLabel2Caption(const std::string&) override {}
  void SetLabel8Caption(const std::string&) override {}
  void ShowPanel3() override {}
  void ClearMemo1() override {}
  void ShowTermTable(const std::vector<std::string>&) override {}
  void EmptyEdit(int) override {}
  void FocusEdit(int) override {}
  void ShowProblem(const std::string&) override {}
};

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel of the web page, as the core sees it: every display
// operation the core performs is recorded in order, and the page replays
// the record on its own elements. It also carries out the panel's commands
// (an Enter in a field, OK, the two-decimals box, the clear command, a
// change of mode) the way the desktop panel does, so the page only hands
// over texts and shows what comes back.
#pragma once

#include <string>
#include <vector>

#include "derivation_words.h"
#include "erkl.h"

namespace talvo::web {

// One display operation, or one thing the page must do after a command.
struct PanelEvent {
  std::string op;         // label2, label8, showPanel3, clearMemo, table, empty, focus,
                          // problem, fault, select, announce, done
  int field = 0;          // empty, focus, select
  std::string text;       // label2, label8, problem, fault, announce (as shown)
  std::string spoken;     // label2, label8, announce: numbers with a decimal comma
  std::string linesJson;  // table: its lines as a JSON array, each behind one blank
};

class WebPanel : public PanelDisplay {
 public:
  WebPanel();

  // The commands of the panel. Each returns the events it caused as JSON:
  // {"events":[{"op":...}, ...]}.
  std::string ChooseMode(int mode);
  std::string Enter(int field, const std::string& text);
  std::string Ok(const std::vector<std::string>& texts);  // the five edits' texts
  std::string SetTwoDecimals(bool on);
  std::string Clear();

  // The report for printing or copying, or why there is none:
  // {"problem":"..."} or {"lines":[...], "clipboard":"...", "html":"..."}.
  std::string Report(const std::string& heading, bool print);
  // The derivation of the last successful calculation: its formula and
  // whole text as HTML, whether a balance is shown, and the notes.
  std::string DerivationPage();
  std::string BalanceCsvText();
  // The time line as drawing instructions for an SVG of the given size,
  // for a monospaced font of the given character width and line height.
  std::string Timeline(int width, int height, double charWidth, int lineHeight);

  // PanelDisplay
  void SetLabel2Caption(const std::string& caption) override;
  void SetLabel8Caption(const std::string& caption) override;
  void ShowPanel3() override;
  void ClearMemo1() override;
  void ShowTermTable(const std::vector<std::string>& lines) override;
  void EmptyEdit(int field) override;
  void FocusEdit(int field) override;
  void ShowProblem(const std::string& text) override;
  void CalculationDone() override;

  Erkl& Core() { return core_; }

 private:
  void EnterInField(int field, const std::string& text);
  void RunCalculation();
  template <typename Command>
  std::string Run(Command command);
  const Derivation& CurrentDerivation();

  Erkl core_;
  std::vector<PanelEvent> events_;
  bool calculating_ = false;
  std::string result_, resultSpoken_;
  bool derivationFresh_ = false;
  Derivation derivation_;
};

// Numbers as a Danish screen reader should read them: a point between two
// digits becomes a decimal comma; every other character stays.
std::string SpokenNumbers(const std::string& text);

}  // namespace talvo::web

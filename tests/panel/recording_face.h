// SPDX-License-Identifier: GPL-3.0-or-later
// A face for the panel's tests: it holds the five fields' texts as a user
// left them and records everything the panel shows, in order, one line
// each; what a screen reader is told and what a box says are also kept
// apart.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "panel_face.h"

namespace talvo::test {

class RecordingFace : public PanelFace {
 public:
  std::array<std::string, 6> texts;  // fields 1..5
  std::vector<std::string> calls;
  std::vector<std::string> told;      // notices, as spoken
  std::vector<std::string> problems;  // box texts
  std::vector<std::string> table;
  bool twoDecimals = false;
  int focused = 0;
  int calculationsShown = 0;

  void ShowMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
  void ShowResultLine(int line, const std::string& shown, const std::string& spoken) override {
    calls.push_back("line" + std::to_string(line) + " " + shown + " | " + spoken);
  }
  void ShowTermTableArea() override { calls.push_back("table area"); }
  void ClearTermTable() override { calls.push_back("table cleared"); }
  void ShowTermTable(const std::vector<std::string>& lines, const TermTableTerms& terms) override {
    calls.push_back("table of " + std::to_string(lines.size()) + ", spoken " +
                    std::to_string(SpokenTermTableLines(lines, terms).size()));
    table = lines;
  }
  std::string FieldText(int field) const override { return texts[static_cast<size_t>(field)]; }
  void SetFieldText(int field, const std::string& text) override {
    texts[static_cast<size_t>(field)] = text;
    calls.push_back("text " + std::to_string(field) + " '" + text + "'");
  }
  void FocusField(int field) override {
    focused = field;
    calls.push_back("focus " + std::to_string(field));
  }
  void SelectFieldText(int field) override { calls.push_back("select " + std::to_string(field)); }
  void PutCaretAtEnd(int field) override { calls.push_back("caret end " + std::to_string(field)); }
  void SetTwoDecimalsBox(bool on) override {
    twoDecimals = on;
    calls.push_back(on ? "box ticked" : "box cleared");
  }
  void ShowProblem(const std::string& text) override {
    problems.push_back(text);
    calls.push_back("problem " + text);
  }
  void Tell(const std::string& spoken) override {
    told.push_back(spoken);
    calls.push_back("tell " + spoken);
  }
  void WithdrawNotice() override { calls.push_back("withdraw"); }
  void CalculationShown() override { ++calculationsShown; }

  void Forget() {
    calls.clear();
    told.clear();
    problems.clear();
  }
};

}  // namespace talvo::test

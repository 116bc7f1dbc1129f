// SPDX-License-Identifier: GPL-3.0-or-later
// A panel stand-in for the core's tests: it records every display
// operation and every problem message, in order, as one line each.
#pragma once

#include <string>
#include <vector>

#include "panel_display.h"

namespace talvo::test {

class RecordingDisplay : public PanelDisplay {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> problems;
  std::vector<std::string> shownTable;

  void SetLabel2Caption(const std::string& c) override { calls.push_back("Label2: " + c); }
  void SetLabel8Caption(const std::string& c) override { calls.push_back("Label8: " + c); }
  void ShowPanel3() override { calls.push_back("ShowPanel3"); }
  void ClearMemo1() override { calls.push_back("ClearMemo1"); }
  void ShowTermTable(const std::vector<std::string>& lines) override {
    calls.push_back("ShowTermTable");
    shownTable = lines;
  }
  void EmptyEdit(int field) override { calls.push_back("EmptyEdit " + std::to_string(field)); }
  void FocusEdit(int field) override { calls.push_back("FocusEdit " + std::to_string(field)); }
  void ShowProblem(const std::string& text) override {
    calls.push_back("Problem: " + text);
    problems.push_back(text);
  }
  void Clear() {
    calls.clear();
    problems.clear();
    shownTable.clear();
  }
};

}  // namespace talvo::test

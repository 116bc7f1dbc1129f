// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as a calculation file. The reader must answer with
// calculations or a problem on a line of the file, never crash; every
// heading it takes is one a report may carry, and no problem text holds a
// character that would break or turn a terminal's line; a file refused from
// its first bytes is refused on line 1 when read whole; what it takes
// without a problem must write back to a file that reads as the same
// calculations and writes the same text again.
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calculation_file.h"
#include "line_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "da_DK.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const talvo::CalculationFileContents contents = talvo::ReadCalculationFile(text);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (contents.lines.size() != contents.calculations.size() ||
      contents.problems.size() != contents.calculations.size()) {
    std::abort();
  }
  for (size_t i = 0; i < contents.calculations.size(); ++i) {
    const auto& problem = contents.problems[i];
    if (problem &&
        (problem->line < contents.lines[i] || problem->line > lines || problem->text.empty())) {
      std::abort();
    }
  }
  for (const auto& problem : contents.problems) {
    if (problem && talvo::CheckLineText(problem->text) != talvo::LineTextFault::kNone) std::abort();
  }
  if (contents.fileProblem &&
      talvo::CheckLineText(contents.fileProblem->text) != talvo::LineTextFault::kNone) {
    std::abort();
  }
  const bool empty = text.empty() || text == "\xEF\xBB\xBF";  // told as empty instead
  if (const auto start = talvo::FileStartProblem(text); start && !empty) {
    if (!contents.fileProblem || contents.fileProblem->line != 1 ||
        contents.fileProblem->text != start->text) {
      std::abort();
    }
  }
  const auto problem = contents.FirstProblem();
  if (problem) {
    if (problem->line < 1 || problem->line > lines + 1 || problem->text.empty()) std::abort();
    if (!contents.Listed().empty()) std::abort();
    return 0;
  }
  const auto listed = contents.Listed();
  if (listed.size() != contents.calculations.size()) std::abort();
  for (const auto& c : listed) {
    if (talvo::HeadingRefusal(c.heading)) std::abort();
  }
  const std::string written = talvo::WriteCalculationFile(listed);
  const talvo::CalculationFileContents again = talvo::ReadCalculationFile(written);
  if (again.FirstProblem()) std::abort();
  const auto reread = again.Listed();
  if (reread.size() != listed.size()) std::abort();
  for (size_t i = 0; i < listed.size(); ++i) {
    if (!reread[i].SameCalculation(listed[i]) || reread[i].resultLine != listed[i].resultLine) {
      std::abort();
    }
  }
  if (talvo::WriteCalculationFile(reread) != written) std::abort();
  return 0;
}

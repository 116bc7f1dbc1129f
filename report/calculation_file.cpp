// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing calculation files. The reader takes a file line by
// line into raw calculations (a key and its text per line), then has each
// checked (calculation_file_check.cpp).
#include "calculation_file.h"

#include <charconv>

#include "calculation_file_check.h"
#include "calculation_file_lines.h"
#include "calculation_file_walk.h"
#include "erkl.h"

namespace talvo {

using namespace file_lines;

// Fields count from 1 and the key table from 0, so field 1 reads kFieldKeys[0]. The caller must
// keep field within 1..5.
const char* FileFieldKey(int field) { return kFieldKeys[static_cast<size_t>(field - 1)]; }

int EnterListed(Erkl& core, const ListedCalculation& calculation) {
  // The mode is chosen first because its set-up starts without decimals and the loop below relies
  // on UnknownField to skip the field that is calculated.
  core.ChooseMode(calculation.rateMode);
  core.TwoDecimals = calculation.twoDecimals;
  int refused = 0;
  for (int field = kRateField; field <= kOutputAmountField; ++field) {
    if (field == core.UnknownField) continue;
    // EnterText stands first in the condition, so the fields after a refused one are still
    // entered. The test for 0 keeps the earliest refusal: if fields 2 and 4 are refused, the
    // answer is 2.
    if (!core.EnterText(field, calculation.entries[static_cast<size_t>(field - 1)]) &&
        refused == 0) {
      refused = field;
    }
  }
  return refused;
}

std::optional<FileProblem> CalculationFileContents::FirstProblem() const {
  // A problem of the whole file wins, whatever its line.
  if (fileProblem) return fileProblem;
  std::optional<FileProblem> first;
  for (const std::optional<FileProblem>& problem : problems) {
    if (problem && (!first || problem->line < first->line)) first = problem;
  }
  return first;
}

std::vector<ListedCalculation> CalculationFileContents::Listed() const& {
  // All or nothing: one faulty calculation keeps the others from being listed too.
  if (FirstProblem()) return {};
  return calculations;
}

std::vector<ListedCalculation> CalculationFileContents::Listed() && {
  if (FirstProblem()) return {};
  return std::move(calculations);
}

std::optional<FileProblem> HeaderLineProblem(std::string_view line) {
  if (PrintableAsciiPrefix(line) != line.size() && LineTextProblem(line)) {
    return FileProblem{1, "er ikke en fil med Talvo-beregninger"};
  }
  const std::string_view header = kCalculationFileHeader;
  int version = 0;
  // The start is capped at the line's length because substr throws beyond it. A line shorter than
  // the header leaves an empty number, which from_chars refuses.
  const std::string_view number = line.substr(std::min(line.size(), header.size()));
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), version);
  // The order matters: number[0] is read only once from_chars has succeeded, so there is at least
  // one character. "1x" fails on the end pointer, "01" on the leading zero and "-1" on the lower
  // limit. A number too large for int is refused here as well, not reported as a newer version.
  if (line.substr(0, header.size()) != header || ec != std::errc() ||
      end != number.data() + number.size() || number[0] == '0' || version < 1) {
    return FileProblem{1, "er ikke en fil med Talvo-beregninger (første linje skal være \"" +
                              std::string(header) + std::to_string(kCalculationFileVersion) +
                              "\")"};
  }
  if (version > kCalculationFileVersion) {
    return FileProblem{1, "er skrevet af en nyere Talvo (version " + std::to_string(version) +
                              "); denne Talvo læser version " +
                              std::to_string(kCalculationFileVersion)};
  }
  return std::nullopt;
}

std::optional<FileProblem> FileStartProblem(std::string_view start) {
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  // Without a line feed, find gives npos and the whole text counts as the first line.
  std::string_view line = start.substr(0, start.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return HeaderLineProblem(line);
}

namespace {

// The calculations of a walk go to the checking.
class CheckingSink : public CalculationSink {
 public:
  explicit CheckingSink(CalculationChecking& checking) : checking_(checking) {}
  void Begin(int line, std::string_view mode) override { checking_.Begin(line, mode); }
  void Value(size_t keyIndex, int line, std::string_view text) override {
    // The value goes into the calculation that Begin opened last, so a Begin must come before the
    // first Value.
    checking_.Current()->values[keyIndex] = RawValue{line, text};
  }

 private:
  CalculationChecking& checking_;
};

}  // namespace

CalculationFileContents ReadCalculationFile(std::string_view text,
                                            const std::function<bool(double done)>& progress) {
  CalculationFileContents contents;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark

  // The calculations are checked while the lines are read.
  CalculationChecking checking(contents);
  CheckingSink sink(checking);
  CalculationFileWalker walker(&sink);
  // Walking the lines is the first half of the work, checking what is not
  // yet checked once they are walked the second.
  auto cancelled = [&] {
    // Setting fileProblem as well as the flag makes Listed() give nothing for a cancelled reading.
    checking.Abandon();
    contents.cancelled = true;
    contents.fileProblem = FileProblem{walker.Lines(), "læsningen blev afbrudt"};
    return contents;
  };
  std::function<bool(size_t)> walked;
  if (progress) {
    walked = [&](size_t done) {
      // Reading 300 of 1200 bytes reports 0.125.
      return progress(0.5 * static_cast<double>(done) / static_cast<double>(text.size()));
    };
  }
  // WalkText also gives false when the walker has met a problem, so only a stop without one counts
  // as cancelled.
  if (!WalkText(text, walker, walked) && !walker.Problem()) return cancelled();
  // End comes before the test of Problem(), so a problem it finds is reported too.
  walker.End();

  // A file that cannot be read as a whole says so alone: a calculation cut
  // short by its problem would only add problems of its own making.
  if (walker.Problem()) {
    contents.fileProblem = walker.Problem();
    checking.Abandon();
    return contents;
  }
  std::function<bool(size_t, size_t)> checked;
  if (progress) {
    checked = [&](size_t done, size_t count) {
      // With 3 of 4 checked this reports 0.875.
      return progress(0.5 + 0.5 * static_cast<double>(done) / static_cast<double>(count));
    };
  }
  if (!checking.Finish(true, checked)) return cancelled();
  return contents;
}

std::string WriteCalculationFile(const std::vector<ListedCalculation>& calculations) {
  std::string text = kCalculationFileHeader + std::to_string(kCalculationFileVersion) + "\n";
  for (const ListedCalculation& c : calculations) {
    text += '\n';
    text += std::string(kModeKey) + ": " +
            (c.rateMode == kKnownRate ? kKnownRateMode : kUnknownRateMode) + "\n";
    // The heading is written through EscapedHeading, while the entries below go out exactly as
    // they are held.
    if (!c.heading.empty())
      text += std::string(kHeadingKey) + ": " + EscapedHeading(c.heading) + "\n";
    // The calculated field gets no entry line; its outcome appears only in the result line.
    const int computed = ComputedField(c.rateMode);
    for (int field = 1; field <= 5; ++field) {
      if (field == computed) continue;
      text += std::string(kFieldKeys[field - 1]) + ": " + c.entries[field - 1] + "\n";
    }
    if (c.twoDecimals) text += std::string(kTwoDecimalsKey) + ": ja\n";
    if (!c.resultLine.empty()) text += std::string(kResultKey) + ": " + c.resultLine + "\n";
  }
  // An empty list still gives a complete file: the header, a blank line and the end line.
  text += "\n";
  text += kEndLine;
  text += "\n";
  return text;
}

std::string FileProblemText(std::string_view fileName, const FileProblem& problem) {
  return std::string(fileName) + ", linje " + std::to_string(problem.line) + ": " + problem.text;
}

}  // namespace talvo

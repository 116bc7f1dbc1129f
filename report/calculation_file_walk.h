// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a calculation file, taken one at a time: its header, its
// calculations (a mode line and the key lines after it), the end line. The
// walker holds what the format needs between lines and nothing of the
// lines themselves, so a file can be walked in pieces as it is read, or
// twice: once for its form alone, once for its calculations.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "calculation_file.h"
#include "calculation_file_lines.h"

namespace talvo {

// Where a walk puts the calculations it finds; the texts are views of the
// lines given to the walker, valid as long as the caller keeps those.
class CalculationSink {
 public:
  virtual ~CalculationSink() = default;
  virtual void Begin(int line, std::string_view mode) = 0;
  virtual void Value(size_t keyIndex, int line, std::string_view text) = 0;
};

class CalculationFileWalker {
 public:
  // Without a sink, only the file's form is checked.
  explicit CalculationFileWalker(CalculationSink* sink = nullptr) : sink_(sink) {}

  // The next line, without its line end (a CR before the LF is taken off
  // here). `printable`: the line is known to be printable ASCII. Gives
  // false once the file has a problem; no line is then taken.
  bool Line(std::string_view line, bool printable);

  // After the last line: a file that is empty or does not end as the
  // format ends has its problem now.
  void End();

  // The problem that ends the walk: the file as a whole cannot be read.
  const std::optional<FileProblem>& Problem() const { return problem_; }
  int Lines() const { return lineNumber_; }

  // Whether the line begins a calculation: a new calculation may be taken
  // apart from the lines before it.
  static bool BeginsCalculation(std::string_view line);

 private:
  bool Fail(int line, std::string text);

  CalculationSink* sink_;
  std::optional<FileProblem> problem_;
  int lineNumber_ = 0;
  bool ended_ = false;
  bool begun_ = false;                                           // a calculation has begun
  std::array<int, file_lines::kValueKeys.size()> valueLines_{};  // of the current calculation
};

// Walks the lines of a text, a whole file or a part of one that ends with a
// line end. `progress`, if given, is told now and then how many bytes are
// walked, and stops the walk by answering false. Gives false when the walk
// was stopped (by the progress or by the file's problem).
bool WalkText(std::string_view text, CalculationFileWalker& walker,
              const std::function<bool(size_t done)>& progress = nullptr);

}  // namespace talvo

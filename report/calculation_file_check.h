// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the calculations of a calculation file once its lines are read:
// each raw calculation (its mode and a text per key, viewed in the file's
// text) becomes a listed calculation, or a problem on its line.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "calculation_file.h"
#include "calculation_file_lines.h"

namespace talvo {

// A line's text, viewed in the file's text while it is read.
struct RawValue {
  int line = 0;  // 0: the calculation has no such line
  std::string_view text;
};

struct RawCalculation {
  int line = 0;
  std::string_view mode;
  std::array<RawValue, file_lines::kValueKeys.size()> values{};

  const RawValue* Find(std::string_view key) const {
    const RawValue& value = values[static_cast<size_t>(file_lines::KeyIndex(key))];
    return value.line != 0 ? &value : nullptr;
  }
};

// Checks a file's calculations while its lines are still being read: the
// reader begins each calculation here and fills in its lines; batches of
// complete calculations are checked on other threads meanwhile (one per
// processor beyond the reader's, once a file is large enough to gain), each
// with its own scratch core. Only the reading thread calls.
// The problem of a calculation that is the same as the one on firstLine.
std::string RepeatProblemText(int firstLine);

class CalculationChecking {
 public:
  // Into the contents' calculations, lines and problems.
  explicit CalculationChecking(CalculationFileContents& contents);
  ~CalculationChecking();  // waits for the threads; the checks in hand are dropped
  CalculationChecking(const CalculationChecking&) = delete;
  CalculationChecking& operator=(const CalculationChecking&) = delete;

  // A new calculation, from its mode line; the one before is complete.
  RawCalculation& Begin(int line, std::string_view mode);
  // The calculation being read, none before the first.
  RawCalculation* Current();

  // The file cannot be read: the threads are stopped, and the contents
  // hold no calculation.
  void Abandon();

  // Every calculation is read: the contents hold the calculations in the
  // file's order, each with its problem if it has one (refused entries, a
  // result line that is not Talvo's, or the same calculation as an earlier
  // one). Without `markRepeats`, a repeat is left for the caller to find
  // (a file checked in parts). `progress`, if given, is told now and then
  // how many of the calculations are checked, and stops the checking by
  // answering false: Finish then gives false, and the contents hold no
  // calculation.
  bool Finish(bool markRepeats = true,
              const std::function<bool(size_t checked, size_t count)>& progress = nullptr);

 private:
  struct Batch;
  struct Shared;
  void Submit();
  void StartThreads();
  void Stop();  // the threads end; what is not taken is left

  CalculationFileContents& contents_;
  std::unique_ptr<Shared> shared_;
};

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The form of a calculation file, line by line.
#include "calculation_file_walk.h"

#include <string>

namespace talvo {

using namespace file_lines;

// Records the problem and gives false, so Line can refuse a line and end its walk in one return.
// Once problem_ is set, Line takes no further line and End adds nothing, so the first problem
// found is the one kept.
bool CalculationFileWalker::Fail(int line, std::string text) {
  problem_ = FileProblem{line, std::move(text)};
  return false;
}

// Compares the key alone, so the mode's text is not judged here. It reads no state of the walker,
// so a line can be tested before it is walked.
bool CalculationFileWalker::BeginsCalculation(std::string_view line) {
  const auto keyLine = SplitKeyLine(line);
  return keyLine && keyLine->key == kModeKey;
}

bool CalculationFileWalker::Line(std::string_view line, bool printable) {
  // A refused line is not counted: Lines() stays at the line of the problem.
  if (problem_) return false;
  ++lineNumber_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CRLF
  if (lineNumber_ == 1) {
    if (auto problem = HeaderLineProblem(line)) {
      problem_ = std::move(problem);
      return false;
    }
    return true;
  }
  // This stands before the tests for "#" lines and for the end line, so unreadable text is
  // reported in a comment and after "slut" too.
  if (const auto why = printable ? std::nullopt : LineTextProblem(line)) {
    return Fail(lineNumber_, *why);
  }
  if (IsBlankLine(line) || line[0] == '#') return true;
  // Blank lines and "#" lines have already returned, so they may still follow "slut"; other text
  // may not.
  if (ended_) return Fail(lineNumber_, "tekst efter linjen \"slut\": " + Quoted(line));
  if (line == kEndLine) {
    ended_ = true;
    return true;
  }
  const auto keyLine = SplitKeyLine(line);
  const int keyIndex = keyLine ? KeyIndex(keyLine->key) : -1;
  if (!keyLine || (keyLine->key != kModeKey && keyIndex < 0)) {
    // A key spelt nearly right is named.
    const size_t colon = line.find(':');
    std::string hint;
    if (colon != std::string_view::npos) {
      hint = NearMissHint(line.substr(0, colon),
                          {kModeKey, kValueKeys[0], kValueKeys[1], kValueKeys[2], kValueKeys[3],
                           kValueKeys[4], kValueKeys[5], kValueKeys[6], kValueKeys[7]});
    }
    return Fail(lineNumber_, "ukendt linje: " + Quoted(line) + hint);
  }
  if (keyLine->key == kModeKey) {
    begun_ = true;
    // Each calculation may have each key once, so the lines seen are forgotten when a new one
    // begins. 0 can mean "not seen" because line numbers start at 1.
    valueLines_.fill(0);
    if (sink_ != nullptr) sink_->Begin(lineNumber_, keyLine->text);
    return true;
  }
  if (!begun_) {
    return Fail(lineNumber_,
                Quoted(keyLine->key) + " står før den første linje \"beregning: ...\"");
  }
  int& seen = valueLines_[static_cast<size_t>(keyIndex)];
  if (seen != 0) {
    return Fail(lineNumber_, Quoted(keyLine->key) +
                                 " står to gange i samme beregning (også linje " +
                                 std::to_string(seen) + ")");
  }
  seen = lineNumber_;
  if (sink_ != nullptr) sink_->Value(static_cast<size_t>(keyIndex), lineNumber_, keyLine->text);
  return true;
}

void CalculationFileWalker::End() {
  if (problem_) return;
  if (lineNumber_ == 0) {
    Fail(1, "er tom: ingen linje \"" + std::string(kCalculationFileHeader) +
                std::to_string(kCalculationFileVersion) + "\"");
  } else if (!ended_) {
    Fail(lineNumber_ + 1, "filen slutter uden linjen \"slut\"; den er måske afkortet");
  }
}

// End is left to the caller, since the text may be only a part of the file; the walker's line
// numbers run on from one part to the next.
bool WalkText(std::string_view text, CalculationFileWalker& walker,
              const std::function<bool(size_t done)>& progress) {
  // How many lines are walked between two words to the progress.
  constexpr int kProgressLines = 1 << 15;
  // Counted afresh in each call, so a text of fewer than 32768 lines reports no progress.
  int untilProgress = kProgressLines;
  size_t start = 0;
  while (start < text.size()) {
    // Most lines are printable ASCII up to their end: one pass finds the
    // end and shows the line needs no closer look.
    size_t end = start + PrintableAsciiPrefix(text.substr(start));
    const bool printable = end == text.size() || text[end] == '\n' ||
                           (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n');
    if (!printable || text[end] == '\r') end = text.find('\n', end);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Steps over the LF, so "a\nb\n" gives two lines and no empty third one.
    start = end + 1;
    if (!walker.Line(line, printable)) return false;
    if (--untilProgress == 0) {
      untilProgress = kProgressLines;
      if (progress && !progress(start)) return false;
    }
  }
  return true;
}

}  // namespace talvo

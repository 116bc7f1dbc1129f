// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a calculation file in parts that end where a calculation begins,
// so the views of a part's calculations stay valid while they are checked.
#include "calculation_file_stream.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "calculation_file_check.h"
#include "calculation_file_walk.h"
#include "file_input.h"

namespace talvo {
namespace {

// A part is cut at the first calculation that begins after this many bytes.
constexpr size_t kPart = size_t{1} << 20;
// What is read at a time after the first piece.
constexpr size_t kPiece = size_t{256} << 10;
// A line end and the mode key: where a calculation begins.
constexpr std::string_view kCalculationStart = "\nberegning:";
constexpr size_t kOverlap = kCalculationStart.size();

// Where the part that starts at `from` may end: after the first line end
// from `at` on (before a line that begins a calculation, with
// `atCalculations`); npos where the text holds none yet.
size_t FindCut(const std::string& text, size_t at, bool atCalculations) {
  if (!atCalculations) {
    const size_t end = text.find('\n', at);
    return end == std::string::npos ? end : end + 1;
  }
  // In a file whose form is checked, every line that begins with the mode
  // key begins a calculation.
  const size_t end = text.find(kCalculationStart, at);
  return end == std::string::npos ? end : end + 1;
}

// Reads the file in parts and gives each to `part`, which answers false to
// stop; a part ends with a line end, except the file's last. With
// `atCalculations` a part ends only where the next line begins a
// calculation. The first piece is checked on its own before more is read.
// Gives the problem that stopped the reading, if one did.
std::optional<StreamProblem> ReadParts(InputFile& file, bool atCalculations,
                                       const std::function<bool(std::string_view)>& part) {
  std::string text;
  uint64_t total = 0;
  bool first = true;
  size_t searchFrom = 0;  // where no cut was found up to
  for (;;) {
    const size_t piece = first ? kCalculationFileFirstPiece : kPiece;
    const size_t before = text.size();
    text.resize(before + piece);
    size_t got = 0;
    if (auto reason = file.Read(text.data() + before, piece, got)) {
      return StreamProblem{0, std::move(*reason)};
    }
    text.resize(before + got);
    total += got;
    if (total > kCalculationFileLimit) return StreamProblem{0, CalculationFileTooLargeText()};
    if (first && got > 0) {
      first = false;
      if (auto start = FileStartProblem(text)) return StreamProblem{1, std::move(start->text)};
    }
    const bool atEnd = got == 0;
    size_t cut = 0;
    while (cut < text.size()) {
      size_t next = std::string::npos;
      if (text.size() - cut >= kPart) {
        next = FindCut(text, std::max(cut + kPart, searchFrom), atCalculations);
      }
      if (next == std::string::npos) {
        if (!atEnd) {
          // Looked at again once more is read; a cut that the next piece
          // completes begins in the last few bytes.
          if (text.size() - cut >= kPart) {
            searchFrom = std::max(cut + kPart, text.size() - std::min(text.size(), kOverlap));
          }
          break;
        }
        next = text.size();  // the file's last part
      }
      if (!part(std::string_view(text).substr(cut, next - cut))) return std::nullopt;
      cut = next;
      searchFrom = 0;
    }
    text.erase(0, cut);
    searchFrom = searchFrom > cut ? searchFrom - cut : 0;
    if (atEnd) return std::nullopt;
  }
}

// Two independent hashes of what makes two calculations the same (mode,
// entries, decimals and heading), of 96 bits together: calculations whose
// fingerprints agree are taken as the same (two of a million different
// ones agree by chance with a likelihood below 1e-16).
struct Fingerprint {
  uint64_t a = 0;
  uint32_t b = 0;
  bool operator==(const Fingerprint&) const = default;
};

Fingerprint FingerprintOf(const ListedCalculation& c) {
  uint64_t a = 0xCBF29CE484222325ULL ^ static_cast<uint64_t>(c.rateMode * 2 + c.twoDecimals);
  uint64_t b = 0x13198A2E03707344ULL;
  auto add = [&a, &b](std::string_view text) {
    for (const char ch : text) {
      const auto byte = static_cast<unsigned char>(ch);
      a = (a ^ byte) * 0x100000001B3ULL;                         // FNV-1a
      b = ((b + byte + 1) * 0x9E3779B97F4A7C15ULL) ^ (b >> 29);  // another mix
    }
    // Where one text ends: "ab" + "c" is not "a" + "bc".
    a = (a ^ 0xFF) * 0x100000001B3ULL;
    b = ((b + 0x1FF) * 0xC2B2AE3D27D4EB4FULL) ^ (b >> 31);
  };
  for (const std::string& entry : c.entries) add(entry);
  add(c.heading);
  return Fingerprint{a, static_cast<uint32_t>(b ^ (b >> 32))};
}

// The fingerprints of the calculations so far that had no problem, with the
// line of each: open addressing, grown as it fills.
class EarlierCalculations {
 public:
  // The line of an earlier calculation with this fingerprint, or 0 after
  // noting it as the one on `line`.
  int Find(const Fingerprint& f, int line) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = f.a & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.line == 0) {
        slot = Slot{f.a, f.b, line};
        ++count_;
        return 0;
      }
      if (slot.a == f.a && slot.b == f.b) return slot.line;
    }
  }

 private:
  // 16 bytes a calculation at most, a quarter of the slots at least free.
  struct Slot {
    uint64_t a = 0;
    uint32_t b = 0;
    int line = 0;
  };
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(1024, old.size() * 2), Slot{});
    count_ = 0;
    for (const Slot& slot : old) {
      if (slot.line != 0) Find(Fingerprint{slot.a, slot.b}, slot.line);
    }
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

// The calculations of a part go to the part's checking.
class PartSink : public CalculationSink {
 public:
  explicit PartSink(CalculationChecking*& checking) : checking_(checking) {}
  void Begin(int line, std::string_view mode) override { checking_->Begin(line, mode); }
  void Value(size_t keyIndex, int line, std::string_view text) override {
    checking_->Current()->values[keyIndex] = RawValue{line, text};
  }

 private:
  CalculationChecking*& checking_;
};

}  // namespace

std::optional<StreamProblem> StreamCalculationFile(const std::string& path,
                                                   const CalculationTaker& take) {
  InputFile file;
  if (auto reason = file.Open(path)) return StreamProblem{0, std::move(*reason)};
  if (file.Size() > kCalculationFileLimit) {
    return StreamProblem{0, CalculationFileTooLargeText()};
  }

  // The first reading: the file's form alone.
  {
    CalculationFileWalker form;
    bool bom = true;
    auto problem = ReadParts(file, false, [&](std::string_view part) {
      if (bom && part.substr(0, 3) == "\xEF\xBB\xBF") part.remove_prefix(3);
      bom = false;
      return WalkText(part, form);
    });
    if (problem) return problem;
    form.End();
    if (form.Problem()) return StreamProblem{form.Problem()->line, form.Problem()->text};
  }

  // The second reading: the calculations, a part at a time.
  if (auto reason = file.Rewind()) return StreamProblem{0, std::move(*reason)};
  CalculationChecking* checking = nullptr;
  PartSink sink(checking);
  CalculationFileWalker walker(&sink);
  EarlierCalculations earlier;
  bool bom = true;
  bool stopped = false;
  auto problem = ReadParts(file, true, [&](std::string_view part) {
    if (bom && part.substr(0, 3) == "\xEF\xBB\xBF") part.remove_prefix(3);
    bom = false;
    CalculationFileContents contents;
    CalculationChecking partChecking(contents);
    checking = &partChecking;
    const bool walked = WalkText(part, walker);
    if (!walked) {  // the file changed since the first reading
      partChecking.Abandon();
      return false;
    }
    partChecking.Finish(false);
    for (size_t i = 0; i < contents.calculations.size(); ++i) {
      std::optional<FileProblem>& problem = contents.problems[i];
      if (!problem) {
        const int line = contents.lines[i];
        if (const int first = earlier.Find(FingerprintOf(contents.calculations[i]), line)) {
          problem = FileProblem{line, RepeatProblemText(first)};
        }
      }
      if (!take(contents.calculations[i], problem)) {
        stopped = true;
        return false;
      }
    }
    return true;
  });
  if (problem) return problem;
  if (stopped) return std::nullopt;
  walker.End();
  if (walker.Problem()) return StreamProblem{walker.Problem()->line, walker.Problem()->text};
  return std::nullopt;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The term table: every term from the earliest to the latest that either
// series touches, in two columns side by side, with the input and output
// amount texts beside the terms they fall on.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "erkl.h"
#include "number_text.h"
#include "text_layout.h"

namespace talvo {
namespace {

constexpr size_t kInputWidth = 10;
constexpr size_t kTermWidth = 6;
constexpr size_t kOutputWidth = 15;
constexpr std::string_view kGap = "         ";  // 9 blanks between the columns

// What every row is made of: the two amount cells (or blanks where a term
// has no amount) and the terms each series covers.
struct RowCells {
  std::string_view input, noInput, output, noOutput;
  TermRange in, out;
};

char* Put(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

// The term right-aligned in its column, as IntegerText(term, kTermWidth).
char* PutTerm(char* out, int64_t term) {
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, term).ptr;
  const auto length = static_cast<size_t>(end - digits);
  if (length < kTermWidth) out = std::fill_n(out, kTermWidth - length, ' ');
  return std::copy(std::cbegin(digits), end, out);
}

// Writes the rows for terms b.. (left column) and b + rows.. (right
// column, up to e) into out[0..rows), each composed in `line` and copied
// once. A table of 10000 terms has 5000 rows, the bulk of a search's or a
// calculation's work. Kept out of line and free of objects to destroy, so
// its one allocating call per row is a plain call: in the WebAssembly
// build a call that may throw where destructors must run on the way out
// passes through a JavaScript trampoline (the vector's own emplace_back
// has such a destructor).
[[gnu::noinline]] void WriteRows(std::string* out, const RowCells& cells, int64_t b, int64_t e,
                                 int64_t rows, char* line) {
  for (int64_t k = 0; k < rows; ++k) {
    const int64_t t = b + k;
    const int64_t u = t + rows;
    char* p = line;
    p = Put(p, cells.in.Holds(t) ? cells.input : cells.noInput);
    p = PutTerm(p, t);
    p = Put(p, cells.out.Holds(t) ? cells.output : cells.noOutput);
    p = Put(p, kGap);
    p = Put(p, cells.in.Holds(u) ? cells.input : cells.noInput);
    p = u <= e ? PutTerm(p, u) : Put(p, " ");
    p = Put(p, cells.out.Holds(u) ? cells.output : " ");
    out[k].assign(line, static_cast<size_t>(p - line));
  }
}

}  // namespace

void Erkl::BuildTermTable() {
  TermTableLines.clear();
  TermTableLines.emplace_back(" ");
  TermTableLines.emplace_back(kTermTableHeader);
  TermTableLines.emplace_back(" ");

  const TermRange in = Terms(kInputTermsField), out = Terms(kOutputTermsField);
  const int64_t b = MinInt(in.first, out.first);
  const int64_t e = MaxInt(in.last, out.last);
  const int64_t q = (e - b) / 2;
  if (q >= 0) {
    const int64_t rows = q + 1;
    const std::string inputCell = RightAligned(Fields[kInputAmountField].Text, kInputWidth);
    const std::string outputCell = RightAligned(Fields[kOutputAmountField].Text, kOutputWidth);
    const std::string noInput(kInputWidth, ' ');
    const std::string noOutput(kOutputWidth, ' ');
    // Room for the widest row: two of each cell and term (20 digits at most).
    std::string line(
        2 * (inputCell.size() + 20 + std::max(outputCell.size(), kOutputWidth)) + kGap.size(), ' ');
    TermTableLines.reserve(TermTableLines.size() + static_cast<size_t>(rows) + 2);
    const size_t first = TermTableLines.size();
    TermTableLines.resize(first + static_cast<size_t>(rows));
    WriteRows(&TermTableLines[first], {inputCell, noInput, outputCell, noOutput, in, out}, b, e,
              rows, line.data());
  }
  TermTableLines.emplace_back(" ");
  TermTableLines.emplace_back(" ");
}

void Erkl::ShowTermTable() {
  if (!TermTableWanted) return;
  BuildTermTable();
  display_->ShowTermTable(TermTableLines);
}

}  // namespace talvo

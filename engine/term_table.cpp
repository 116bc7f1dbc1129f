// SPDX-License-Identifier: GPL-3.0-or-later
// The term table: every term from the earliest to the latest that either
// series touches, in two columns side by side, with the input and output
// amount texts beside the terms they fall on.
#include "erkl.h"
#include "number_text.h"
#include "text_layout.h"

namespace talvo {
namespace {

constexpr size_t kInputWidth = 10;
constexpr int kTermWidth = 6;
constexpr size_t kOutputWidth = 15;
constexpr const char* kGap = "         ";  // 9 blanks between the columns

}  // namespace

void Erkl::BuildTermTable() {
  TermTableLines.clear();
  TermTableLines.emplace_back(" ");
  TermTableLines.emplace_back(kTermTableHeader);
  TermTableLines.emplace_back(" ");

  const TermRange in = Terms(kInputTermsField), out = Terms(kOutputTermsField);
  const int64_t i1 = in.first, i2 = in.last, o1 = out.first, o2 = out.last;
  const std::string& inputText = Fields[kInputAmountField].Text;
  const std::string& outputText = Fields[kOutputAmountField].Text;

  const int64_t b = MinInt(i1, o1);
  const int64_t e = MaxInt(i2, o2);
  const int64_t q = (e - b) / 2;
  if (q >= 0) {
    const int64_t rows = q + 1;
    const std::string inputCell = RightAligned(inputText, kInputWidth);
    const std::string outputCell = RightAligned(outputText, kOutputWidth);
    const std::string noInput(kInputWidth, ' ');
    const std::string noOutput(kOutputWidth, ' ');
    TermTableLines.reserve(TermTableLines.size() + static_cast<size_t>(rows) + 2);
    for (int64_t k = 0; k < rows; ++k) {
      const int64_t t = b + k;
      const int64_t u = t + rows;
      std::string row;
      row.reserve(2 * (inputCell.size() + outputCell.size()) + 32);
      row += i1 <= t && t <= i2 ? inputCell : noInput;
      row += IntegerText(t, kTermWidth);
      row += o1 <= t && t <= o2 ? outputCell : noOutput;
      row += kGap;
      row += i1 <= u && u <= i2 ? inputCell : noInput;
      row += u <= e ? IntegerText(u, kTermWidth) : std::string(" ");
      row += o1 <= u && u <= o2 ? outputCell : std::string(" ");
      TermTableLines.push_back(std::move(row));
    }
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

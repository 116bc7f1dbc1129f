// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any accepted pair of term ranges gives a term table of
// R + 5 lines with rows of the rule's lengths, and never more than 10001
// rows. The input is the two range texts, separated by a newline.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "erkl.h"
#include "text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\n');
  if (split == std::string::npos) return 0;

  talvo::Erkl core;  // no panel: messages go nowhere
  core.ChooseMode(talvo::kKnownRate);
  const std::string texts[2] = {input.substr(0, split), input.substr(split + 1)};
  const int fields[2] = {talvo::kInputTermsField, talvo::kOutputTermsField};
  for (int k = 0; k < 2; ++k) {
    if (!core.EnterText(fields[k], texts[k])) return 0;
  }
  core.Fields[talvo::kInputAmountField].Text = "100";
  core.Fields[talvo::kOutputAmountField].Text = "116";
  core.BuildTermTable();

  const int64_t i1 = core.Fields[2].FirstTerm, i2 = core.Fields[2].LastTerm;
  const int64_t o1 = core.Fields[4].FirstTerm, o2 = core.Fields[4].LastTerm;
  const int64_t b = std::min(i1, o1), e = std::max(i2, o2);
  const int64_t rows = e - b <= -2 ? 0 : (e - b) / 2 + 1;
  if (rows > 10001) std::abort();
  const auto& lines = core.TermTableLines;
  if (static_cast<int64_t>(lines.size()) != rows + 5) std::abort();
  if (lines[0] != " " || lines[1] != talvo::kTermTableHeader || lines[2] != " ") std::abort();
  if (lines[lines.size() - 1] != " " || lines[lines.size() - 2] != " ") std::abort();
  for (int64_t k = 0; k < rows; ++k) {
    const int64_t u = b + k + rows;
    const size_t length = talvo::CharCount(lines[3 + k]);
    const size_t expected = o1 <= u && u <= o2 ? 71 : (u <= e ? 57 : 52);
    if (length != expected) std::abort();
  }
  return 0;
}

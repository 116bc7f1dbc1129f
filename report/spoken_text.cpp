// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken texts. The rows of the term table are spoken from the field
// table's terms and texts by the same rule that lays the table out: the
// terms from the earliest to the latest in two halves side by side.
#include "spoken_text.h"

#include <algorithm>
#include <cstdint>

#include "erkl.h"
#include "number_text.h"

namespace talvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One half of a row: the three cells of a term.
std::string SpokenHalf(bool paysIn, const std::string& in, int64_t term, bool paysOut,
                       const std::string& out) {
  return "Inddata " + (paysIn ? SpokenNumbers(in) : std::string("tom")) + ", termin " +
         IntegerText(term, 0) + ", Uddata " + (paysOut ? SpokenNumbers(out) : std::string("tom"));
}

}  // namespace

std::string SpokenNumbers(std::string_view shown) {
  std::string spoken(shown);
  for (size_t i = 1; i + 1 < spoken.size(); ++i) {
    if (spoken[i] == '.' && IsDigit(spoken[i - 1]) && IsDigit(spoken[i + 1])) spoken[i] = ',';
  }
  return spoken;
}

std::string ClearedNotice(std::string_view focusedField) {
  return "Felterne er ryddet; fokus i " + std::string(focusedField);
}

std::string RefusedKeyNotice(std::string_view character) {
  const std::string name = character == " " ? "Mellemrum" : "Tegnet " + std::string(character);
  return name + " accepteres ikke: kun cifre, punktum og komma";
}

std::vector<std::string> SpokenTermTableLines(const Erkl& core) {
  std::vector<std::string> spoken;
  const std::vector<std::string>& shown = core.TermTableLines;
  const int64_t i1 = core.Fields[kInputTermsField].FirstTerm;
  const int64_t i2 = core.Fields[kInputTermsField].LastTerm;
  const int64_t o1 = core.Fields[kOutputTermsField].FirstTerm;
  const int64_t o2 = core.Fields[kOutputTermsField].LastTerm;
  const std::string& in = core.Fields[kInputAmountField].Text;
  const std::string& out = core.Fields[kOutputAmountField].Text;
  const int64_t b = std::min(i1, o1);
  const int64_t e = std::max(i2, o2);
  const int64_t rows = e >= b ? (e - b) / 2 + 1 : 0;
  // Three lines above the rows (blank, header, blank), two blanks below.
  constexpr size_t kRowsStart = 3;
  if (shown.size() != kRowsStart + static_cast<size_t>(rows) + 2) {
    // Not the table of these fields: read it as shown.
    for (const std::string& line : shown) spoken.push_back(SpokenNumbers(line));
    return spoken;
  }
  for (size_t k = 0; k < shown.size(); ++k) {
    if (k < kRowsStart || k >= kRowsStart + static_cast<size_t>(rows)) {
      spoken.push_back(SpokenNumbers(shown[k]));
      continue;
    }
    const int64_t t = b + static_cast<int64_t>(k - kRowsStart);
    const int64_t u = t + rows;
    std::string line = SpokenHalf(i1 <= t && t <= i2, in, t, o1 <= t && t <= o2, out);
    if (u <= e) line += "; " + SpokenHalf(i1 <= u && u <= i2, in, u, o1 <= u && u <= o2, out);
    spoken.push_back(line);
  }
  return spoken;
}

}  // namespace talvo

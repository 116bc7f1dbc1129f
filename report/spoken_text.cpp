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

namespace {

// Where the rows lie among TermTableLines: three lines above them (blank,
// header, blank), two blanks below.
constexpr size_t kRowsStart = 3;

struct TermRows {
  int64_t first = 0;  // the earliest term
  int64_t last = -1;  // the latest term
  int64_t count = 0;  // rows: the terms in two halves side by side
};

// The rows the table of the fields has; none when the shown lines are not it.
TermRows RowsOfTable(const Erkl& core) {
  const int64_t i1 = core.Fields[kInputTermsField].FirstTerm;
  const int64_t i2 = core.Fields[kInputTermsField].LastTerm;
  const int64_t o1 = core.Fields[kOutputTermsField].FirstTerm;
  const int64_t o2 = core.Fields[kOutputTermsField].LastTerm;
  TermRows rows;
  rows.first = std::min(i1, o1);
  rows.last = std::max(i2, o2);
  rows.count = rows.last >= rows.first ? (rows.last - rows.first) / 2 + 1 : 0;
  if (core.TermTableLines.size() != kRowsStart + static_cast<size_t>(rows.count) + 2) {
    rows.count = -1;
  }
  return rows;
}

bool Pays(const Erkl& core, int termsField, int64_t term) {
  return core.Fields[termsField].FirstTerm <= term && term <= core.Fields[termsField].LastTerm;
}

}  // namespace

std::vector<std::string> SpokenTermTableLines(const Erkl& core) {
  std::vector<std::string> spoken;
  const std::vector<std::string>& shown = core.TermTableLines;
  const TermRows rows = RowsOfTable(core);
  if (rows.count < 0) {
    // Not the table of these fields: read it as shown.
    for (const std::string& line : shown) spoken.push_back(SpokenNumbers(line));
    return spoken;
  }
  const std::string& in = core.Fields[kInputAmountField].Text;
  const std::string& out = core.Fields[kOutputAmountField].Text;
  for (size_t k = 0; k < shown.size(); ++k) {
    if (k < kRowsStart || k >= kRowsStart + static_cast<size_t>(rows.count)) {
      spoken.push_back(SpokenNumbers(shown[k]));
      continue;
    }
    const int64_t t = rows.first + static_cast<int64_t>(k - kRowsStart);
    const int64_t u = t + rows.count;
    std::string line =
        SpokenHalf(Pays(core, kInputTermsField, t), in, t, Pays(core, kOutputTermsField, t), out);
    if (u <= rows.last) {
      line += "; " + SpokenHalf(Pays(core, kInputTermsField, u), in, u,
                                Pays(core, kOutputTermsField, u), out);
    }
    spoken.push_back(line);
  }
  return spoken;
}

std::vector<std::array<std::string, 6>> TermTableRows(const Erkl& core) {
  std::vector<std::array<std::string, 6>> table;
  const TermRows rows = RowsOfTable(core);
  if (rows.count <= 0) return table;
  const std::string& in = core.Fields[kInputAmountField].Text;
  const std::string& out = core.Fields[kOutputAmountField].Text;
  table.reserve(static_cast<size_t>(rows.count));
  for (int64_t t = rows.first; t < rows.first + rows.count; ++t) {
    std::array<std::string, 6> cells;
    for (size_t half = 0; half < 2; ++half) {
      const int64_t term = t + static_cast<int64_t>(half) * rows.count;
      if (term > rows.last) break;
      if (Pays(core, kInputTermsField, term)) cells[3 * half] = in;
      cells[3 * half + 1] = IntegerText(term, 0);
      if (Pays(core, kOutputTermsField, term)) cells[3 * half + 2] = out;
    }
    table.push_back(std::move(cells));
  }
  return table;
}

}  // namespace talvo

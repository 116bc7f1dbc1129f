// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken texts. The rows of the term table are spoken from the field
// table's terms and texts by the same rule that lays the table out: the
// terms from the earliest to the latest in two halves side by side.
#include "spoken_text.h"

#include <algorithm>
#include <cctype>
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
  std::string commas(shown);
  for (size_t i = 1; i + 1 < commas.size(); ++i) {
    if (commas[i] == '.' && IsDigit(commas[i - 1]) && IsDigit(commas[i + 1])) commas[i] = ',';
  }
  // A number in exponent form ("1,99913233519E-0007"), which a voice
  // spells letter by letter, as the power of ten it stands for: "1,99913233519
  // gange 10 opløftet i minus 7".
  std::string spoken;
  for (size_t i = 0; i < commas.size(); ++i) {
    const char c = commas[i];
    if (c == 'E' && i > 0 && IsDigit(commas[i - 1])) {
      size_t j = i + 1;
      const bool negative = j < commas.size() && commas[j] == '-';
      if (j < commas.size() && (commas[j] == '-' || commas[j] == '+')) ++j;
      const size_t digits = j;
      while (j < commas.size() && IsDigit(commas[j])) ++j;
      const bool wordEnds =
          j == commas.size() || !std::isalnum(static_cast<unsigned char>(commas[j]));
      if (j > digits && wordEnds) {
        size_t first = digits;
        while (first + 1 < j && commas[first] == '0') ++first;
        spoken += " gange 10 opløftet i ";
        if (negative) spoken += "minus ";
        spoken.append(commas, first, j - first);
        i = j - 1;
        continue;
      }
    }
    spoken += c;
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

// The rows the table of the fields has; -1 of them when the shown lines are
// not it.
TermRows RowsOfTable(const std::vector<std::string>& shown, const TermTableTerms& terms) {
  TermRows rows;
  rows.first = std::min(terms.firstIn, terms.firstOut);
  rows.last = std::max(terms.lastIn, terms.lastOut);
  rows.count = rows.last >= rows.first ? (rows.last - rows.first) / 2 + 1 : 0;
  if (shown.size() != kRowsStart + static_cast<size_t>(rows.count) + 2) rows.count = -1;
  return rows;
}

bool PaysIn(const TermTableTerms& terms, int64_t t) {
  return terms.firstIn <= t && t <= terms.lastIn;
}
bool PaysOut(const TermTableTerms& terms, int64_t t) {
  return terms.firstOut <= t && t <= terms.lastOut;
}

}  // namespace

TermTableTerms TermTableTermsOf(const Erkl& core) {
  return {core.Fields[kInputTermsField].FirstTerm,  core.Fields[kInputTermsField].LastTerm,
          core.Fields[kOutputTermsField].FirstTerm, core.Fields[kOutputTermsField].LastTerm,
          core.Fields[kInputAmountField].Text,      core.Fields[kOutputAmountField].Text};
}

std::vector<std::string> SpokenTermTableLines(const Erkl& core) {
  return SpokenTermTableLines(core.TermTableLines, TermTableTermsOf(core));
}

std::vector<std::string> SpokenTermTableLines(const std::vector<std::string>& shown,
                                              const TermTableTerms& terms) {
  std::vector<std::string> spoken;
  const TermRows rows = RowsOfTable(shown, terms);
  if (rows.count < 0) {
    // Not the table of these fields: read it as shown.
    for (const std::string& line : shown) spoken.push_back(SpokenNumbers(line));
    return spoken;
  }
  for (size_t k = 0; k < shown.size(); ++k) {
    if (k < kRowsStart || k >= kRowsStart + static_cast<size_t>(rows.count)) {
      spoken.push_back(SpokenNumbers(shown[k]));
      continue;
    }
    const int64_t t = rows.first + static_cast<int64_t>(k - kRowsStart);
    const int64_t u = t + rows.count;
    std::string line = SpokenHalf(PaysIn(terms, t), terms.in, t, PaysOut(terms, t), terms.out);
    if (u <= rows.last) {
      line += "; " + SpokenHalf(PaysIn(terms, u), terms.in, u, PaysOut(terms, u), terms.out);
    }
    spoken.push_back(line);
  }
  return spoken;
}

std::vector<std::array<std::string, 6>> TermTableRows(const Erkl& core) {
  std::vector<std::array<std::string, 6>> table;
  const TermTableTerms terms = TermTableTermsOf(core);
  const TermRows rows = RowsOfTable(core.TermTableLines, terms);
  if (rows.count <= 0) return table;
  table.reserve(static_cast<size_t>(rows.count));
  for (int64_t t = rows.first; t < rows.first + rows.count; ++t) {
    std::array<std::string, 6> cells;
    for (size_t half = 0; half < 2; ++half) {
      const int64_t term = t + static_cast<int64_t>(half) * rows.count;
      if (term > rows.last) break;
      if (PaysIn(terms, term)) cells[3 * half] = terms.in;
      cells[3 * half + 1] = IntegerText(term, 0);
      if (PaysOut(terms, term)) cells[3 * half + 2] = terms.out;
    }
    table.push_back(std::move(cells));
  }
  return table;
}

}  // namespace talvo

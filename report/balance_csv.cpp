// SPDX-License-Identifier: GPL-3.0-or-later
// Balance CSV.
#include "balance_csv.h"

#include "derivation_text.h"
#include "portable_chars.h"

namespace talvo {
namespace {

// An amount at full precision: 17 significant digits, which a spreadsheet's
// double holds, with a decimal comma and an exponent only where the plain
// digits would run beyond them.
std::string FullAmount(Extended value) {
  char buffer[64];
  std::string text(buffer, GeneralChars(buffer, buffer + sizeof buffer, value, 17));
  for (char& c : text) {
    if (c == '.') c = ',';
    if (c == 'e') c = 'E';
  }
  return text == "-0" ? "0" : text;
}

std::string FullCell(const BalanceRow& row, size_t column) {
  switch (column) {
    case 1:
      return FullAmount(row.opening);
    case 2:
      return FullAmount(row.interest);
    case 3:
      return row.paysIn ? FullAmount(row.paidIn) : std::string();
    case 4:
      return row.paysOut ? FullAmount(row.paidOut) : std::string();
    case 5:
      return FullAmount(row.closing);
    default:
      return BalanceCell(row, column);
  }
}

}  // namespace

std::string BalanceCsv(const Derivation& derivation) {
  std::string csv;
  csv.reserve(48 + derivation.closing.size() * 64);
  for (size_t k = 0; k < kBalanceColumns.size(); ++k) {
    if (k > 0) csv += ';';
    csv += kBalanceColumns[k];
  }
  csv += '\n';
  // In whole øre each cell is exact as the table shows it; otherwise each
  // carries the full precision, so a row re-checked in a spreadsheet adds up
  // to its last digits.
  const bool exact = derivation.cents.used;
  for (size_t i = 0; i < derivation.closing.size(); ++i) {
    const BalanceRow row = BalanceRowAt(derivation, i);
    for (size_t k = 0; k < kBalanceColumns.size(); ++k) {
      if (k > 0) csv += ';';
      csv += exact ? WithDecimalComma(BalanceCell(row, k)) : FullCell(row, k);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Balance CSV.
#include "balance_csv.h"

#include "derivation_text.h"

namespace talvo {

std::string BalanceCsv(const Derivation& derivation) {
  std::string csv;
  csv.reserve(48 + derivation.closing.size() * 64);
  for (size_t k = 0; k < kBalanceColumns.size(); ++k) {
    if (k > 0) csv += ';';
    csv += kBalanceColumns[k];
  }
  csv += '\n';
  for (size_t i = 0; i < derivation.closing.size(); ++i) {
    const auto cells = BalanceCells(BalanceRowAt(derivation, i));
    for (size_t k = 0; k < cells.size(); ++k) {
      if (k > 0) csv += ';';
      for (const char c : cells[k]) csv += c == '.' ? ',' : c;
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation as text: plain lines for the command line, the clipboard
// and the printed balance, and HTML for the formula view and the clipboard's
// rich form, the formula markup written as formula_markup.h says.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "derivation_words.h"
#include "formula_markup.h"

namespace talvo {

// What the derivation's views show before the first successful calculation.
inline constexpr const char* kNoCalculationText = "Der er endnu ingen beregning at vise.";

inline constexpr std::array<const char*, 6> kBalanceColumns = {"Termin",  "Primo",  "Rente",
                                                               "Inddata", "Uddata", "Ultimo"};

// The six cells of a balance row: the term and the amounts as number
// texts; a cell is empty where nothing is paid.
std::array<std::string, 6> BalanceCells(const BalanceRow& row);
std::string BalanceCell(const BalanceRow& row, size_t column);
// A cell as a screen reader says it: its column's name, then its value
// with a decimal comma, or "tom" ("Primo 315,25", "Inddata tom"), so a row
// read as one names each of its values.
std::string SpokenBalanceCell(const BalanceRow& row, size_t column);

// For each column, the longest text any of its cells can have (from the
// extreme values, without writing every row).
std::array<std::string, 6> WidestBalanceCells(const Derivation& derivation);

// A cell shows a negative amount (an amount that rounds to zero never does).
inline bool IsNegativeText(std::string_view cell) { return !cell.empty() && cell[0] == '-'; }

// The sentences below the balance (markup): first what the table shows
// (whole øre and the last payment, or the full precision), then the
// derivation's own notes.
std::vector<std::string> BalanceNotes(const Derivation& derivation);

// A number as a Danish spreadsheet reads it: the point of a number text
// becomes a comma.
std::string WithDecimalComma(std::string_view text);

// Plain lines, each one blank where a line is empty: the formula part
// (title to result), the balance part (table and the sentences below it),
// and both after each other.
std::vector<std::string> FormulaLines(const Derivation& derivation);
std::vector<std::string> BalanceLines(const Derivation& derivation);
std::vector<std::string> DerivationLines(const Derivation& derivation);

// HTML body content: the formula part, and the whole derivation with the
// balance as a table (negative balances in red).
std::string FormulaHtml(const Derivation& derivation);
// The formula part as spoken, one text for each line of FormulaHtml (each
// paragraph, and each line break inside one), so that a screen reader
// stepping through the formula view line by line hears the line shown.
std::vector<std::string> FormulaSpokenLines(const Derivation& derivation);
std::string DerivationHtml(const Derivation& derivation);
// The same for the clipboard, as a spreadsheet reads it too: no line is
// taken for a formula.
std::string DerivationCopyHtml(const Derivation& derivation);
// A picture of the rich form: its address (only a PNG in a data: URL is
// taken), its size in CSS pixels and its words for a reader who cannot see
// it.
struct HtmlPicture {
  std::string source;
  int width = 0;
  int height = 0;
  std::string alt;
};
// The clipboard's form with the time line's picture between the formula
// part and the balance, where the derivation window shows it.
std::string DerivationCopyHtml(const Derivation& derivation, const HtmlPicture& timeline);
// A whole HTML document around body content, in the windows' font: the
// clipboard's rich form of the derivation.
std::string HtmlDocument(const std::string& body);

// The print job's name: the report's, and " - Udregning".
std::string DerivationJobName(const std::string& heading);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The report's table for the clipboard. Its rows follow the report's lines
// (heading, title, rate, both series, the term table side by side), so a
// pasted copy reads as the printed one does.
#include "report_html.h"

#include <vector>

#include "derivation_text.h"
#include "formula_markup.h"
#include "number_text.h"
#include "text_layout.h"

namespace talvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the digits starting at i end.
size_t DigitsEnd(std::string_view text, size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// [-]digits[.digits][E(+|-)digits], as the number texts of the fields and
// the computed amounts are written.
bool IsNumberText(std::string_view text) {
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  size_t end = DigitsEnd(text, i);
  if (end == i) return false;
  i = end;
  if (i < text.size() && text[i] == '.') {
    end = DigitsEnd(text, i + 1);
    if (end == i + 1) return false;
    i = end;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    end = DigitsEnd(text, i);
    if (end == i) return false;
    i = end;
  }
  return i == text.size();
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The phrases of a line whose columns are set apart by two blanks or more
// (the series' titles, the term table's header).
std::vector<std::string> Phrases(std::string_view line) {
  std::vector<std::string> phrases;
  size_t i = 0;
  while (i < line.size()) {
    const size_t first = line.find_first_not_of(' ', i);
    if (first == std::string_view::npos) break;
    size_t end = line.find("  ", first);
    if (end == std::string_view::npos) end = line.size();
    phrases.emplace_back(line.substr(first, end - first));
    i = end;
  }
  return phrases;
}

std::string Row(const std::string& cells) { return "<tr>" + cells + "</tr>\n"; }

std::string TermCell(int64_t term) { return ReportCopyCell(IntegerText(term, 0)); }

// The term table's rows as the report writes them: terms b.. on the left,
// the rest on the right, each amount beside the terms its series covers.
void AppendTermRows(std::string& html, const ReportInput& input) {
  const TermRange in = input.inputTerms, out = input.outputTerms;
  const int64_t b = MinInt(in.first, out.first);
  const int64_t e = MaxInt(in.last, out.last);
  const int64_t q = (e - b) / 2;
  if (q < 0) return;
  const std::string inputCell = ReportCopyCell(input.fieldTexts[2]);
  const std::string outputCell = ReportCopyCell(input.fieldTexts[4]);
  const std::string empty = "<td></td>";
  const int64_t rows = q + 1;
  html.reserve(html.size() + static_cast<size_t>(rows) * 160);
  for (int64_t k = 0; k < rows; ++k) {
    const int64_t t = b + k;
    const int64_t u = t + rows;
    html += "<tr>";
    html += in.Holds(t) ? inputCell : empty;
    html += TermCell(t);
    html += out.Holds(t) ? outputCell : empty;
    html += in.Holds(u) ? inputCell : empty;
    html += u <= e ? TermCell(u) : empty;
    html += out.Holds(u) ? outputCell : empty;
    html += "</tr>\n";
  }
}

}  // namespace

std::string ReportCopyCell(std::string_view text, int columns) {
  std::string cell = "<td";
  if (columns > 1) cell += " colspan=\"" + std::to_string(columns) + "\"";
  if (const std::string_view number = Trimmed(text); IsNumberText(number)) {
    cell += " align=\"right\">" + WithDecimalComma(number);
  } else {
    // The text format, as Calc (language 1030, Danish) and other
    // spreadsheets mark it.
    cell += " sdnum=\"1030;0;@\" style=\"mso-number-format:'\\@'\">" + HtmlEscaped(text);
  }
  return cell + "</td>";
}

std::string ReportCopyHtml(const ReportInput& input) {
  std::string html =
      "<html><head><meta charset=\"utf-8\"></head>"
      "<body style=\"font-family:'Courier New'\">\n<table>\n";
  const std::string gap = Row("<td></td>");
  if (IsPresent(input.heading)) html += Row(ReportCopyCell(input.heading, 6)) + gap;
  const bool known = input.rateMode == kKnownRate;
  html += Row(ReportCopyCell(known ? kKnownRateTitle : kUnknownRateTitle, 6)) + gap;
  html += Row(ReportCopyCell(Trimmed(kReportRateLabel)) + ReportCopyCell(input.fieldTexts[0]) +
              ReportCopyCell("%"));
  html += gap;
  std::string titles;
  for (const std::string& p : Phrases(known ? kKnownRateColumns : kUnknownRateColumns))
    titles += ReportCopyCell(p, 3);
  html += Row(titles);
  html += Row(ReportCopyCell(Trimmed(kLeftTermsLabel)) + ReportCopyCell(input.fieldTexts[1]) +
              "<td></td>" + ReportCopyCell(Trimmed(kRightTermsLabel)) +
              ReportCopyCell(input.fieldTexts[3]));
  html += Row(ReportCopyCell(Trimmed(kLeftAmountLabel)) + ReportCopyCell(input.fieldTexts[2]) +
              "<td></td>" + ReportCopyCell(Trimmed(kRightAmountLabel)) +
              ReportCopyCell(input.fieldTexts[4]));
  if (!input.termTable.empty()) {
    html += gap;
    std::string header;
    for (const std::string& p : Phrases(kTermTableHeader)) header += ReportCopyCell(p);
    html += Row(header);
    AppendTermRows(html, input);
  }
  html += "</table>\n</body></html>\n";
  return html;
}

}  // namespace talvo

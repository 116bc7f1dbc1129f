// SPDX-License-Identifier: GPL-3.0-or-later
// Derivation texts. Columns of the plain balance are right-aligned by
// characters and never cut, like the term table.
#include "derivation_text.h"

#include <algorithm>

#include "number_text.h"
#include "report.h"
#include "spoken_text.h"
#include "text_layout.h"

namespace talvo {
namespace {

// One term column and five amount columns make a line of 6 + 5 * 15 = 81 characters. The sentences
// wrap at the same width, so a change here moves both.
constexpr size_t kTermColumnWidth = 6;
constexpr size_t kAmountColumnWidth = 15;
// Sentences are wrapped to the width of the balance table.
constexpr size_t kSentenceWidth = kTermColumnWidth + 5 * kAmountColumnWidth;
constexpr const char* kNegativeColour = "#c00000";

// Takes the same widths, in the same order, as BalanceLine; otherwise the headings would not stand
// over their columns.
std::string BalanceHeaderLine() {
  std::string line = RightAligned(kBalanceColumns[0], kTermColumnWidth);
  for (size_t i = 1; i < kBalanceColumns.size(); ++i) {
    line += RightAligned(kBalanceColumns[i], kAmountColumnWidth);
  }
  return line;
}

std::string BalanceLine(const BalanceRow& row) {
  const auto cells = BalanceCells(row);
  std::string line = RightAligned(cells[0], kTermColumnWidth);
  for (size_t i = 1; i < cells.size(); ++i) line += RightAligned(cells[i], kAmountColumnWidth);
  return line;
}

// The text is not wrapped, so a formula stays on one line however long it is. Empty text without
// an indent becomes a single blank, the form the blank lines have elsewhere in these lists.
void AddPlain(std::vector<std::string>& lines, const std::string& markup,
              const std::string& indent = "") {
  const std::string text = indent + MarkupToPlain(markup);
  lines.push_back(text.empty() ? " " : text);
}

// The end of the word at start: the next blank outside brackets, so a
// formula in a sentence is never broken inside its brackets.
size_t WordEnd(const std::string& text, size_t start) {
  // In "renten (1 + r) er" the word that starts at 7 ends at 14, after the closing bracket. A
  // closing bracket without an opening one is ignored; an opening one that is never closed makes
  // the rest of the text one word.
  int depth = 0;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && depth > 0) --depth;
    if (text[i] == ' ' && depth == 0) return i;
  }
  return text.size();
}

// A sentence in lines of at most kSentenceWidth characters, broken at
// blanks; a word longer than that stands whole.
void AddSentence(std::vector<std::string>& lines, const std::string& markup,
                 const std::string& indent = "") {
  const std::string text = MarkupToPlain(markup);
  std::string line = indent;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = WordEnd(text, start);
    const std::string word = text.substr(start, end - start);
    // True while the line holds only its indent. A word too long for the width then goes on this
    // line, instead of leaving an empty line above it.
    const bool first = line.size() == indent.size();
    // Measured in characters, not bytes, so Danish letters do not break a line early. The 1 is the
    // blank between the words: a line of 78 characters takes a word of 2 (81) but not one of 3
    // (82).
    if (!first && CharCount(line) + 1 + CharCount(word) > kSentenceWidth) {
      lines.push_back(line);
      line = indent;
    }
    if (line.size() > indent.size()) line += ' ';
    line += word;
    // Steps over the blank that ended the word. After the last word start lies beyond the text,
    // which ends the loop.
    start = end + 1;
  }
  lines.push_back(line.empty() ? " " : line);
}

// Paragraphs close together, so the worked example's derivation fits one
// window; an indented one holds a formula.
constexpr const char* kParagraph = "<p style=\"margin-top:6px; margin-bottom:0px\">";
constexpr const char* kIndented =
    "<p style=\"margin-top:2px; margin-bottom:0px; margin-left:16px\">";

std::string Paragraph(const std::string& markup) {
  return kParagraph + MarkupToHtml(markup) + "</p>\n";
}

// The text goes into the HTML as it stands, without escaping, so it must be a fixed word, as in
// the calls below.
std::string Heading(const char* text) {
  return std::string(kParagraph) + "<b>" + text + "</b></p>\n";
}

}  // namespace

// The cases follow the order of kBalanceColumns, with the closing balance last. A term without a
// payment gives an empty cell, not a zero amount, so paysIn and paysOut decide here and not the
// amount itself.
std::string BalanceCell(const BalanceRow& row, size_t column) {
  switch (column) {
    case 0:
      return IntegerText(row.term, 0);
    case 1:
      return BalanceAmountText(row.opening);
    case 2:
      return BalanceAmountText(row.interest);
    case 3:
      return row.paysIn ? BalanceAmountText(row.paidIn) : std::string();
    case 4:
      return row.paysOut ? BalanceAmountText(row.paidOut) : std::string();
    default:
      return BalanceAmountText(row.closing);
  }
}

// When the table has rows, one note on how its balance was calculated comes first, and the
// derivation's own notes follow it. The cases are tried in order: amounts too large for whole øre,
// a last payment that differs from the others, a balance that does not end at zero, and last a
// balance that ends at 0.00.
std::vector<std::string> BalanceNotes(const Derivation& d) {
  std::vector<std::string> notes;
  if (!d.closing.empty()) {
    const CentBalance& cents = d.cents;
    // Takes whole øre and divides only for the display: 12345 becomes 123.45.
    const auto kr = [](int64_t ore) {
      return BalanceAmountText(static_cast<Extended>(ore) / 100.0L);
    };
    const std::string adds = "hver række går op: Primo + Rente + Inddata − Uddata = Ultimo";
    // The first term has a row of its own, hence the - 1: 10 rows from term 1 end at term 10.
    const std::string last =
        IntegerText(d.firstTerm + static_cast<int64_t>(d.closing.size()) - 1, 0);
    // Tested first, because the cent figures read by the cases below count only when the balance
    // was calculated in whole øre.
    if (!cents.used) {
      notes.push_back(
          "Beløbene er for store til at regnes i hele øre, så tabellen viser saldoen i fuld "
          "præcision, "
          "afrundet til de viste cifre; " +
          adds +
          " i de fulde tal (CSV-filen har dem med 17 cifre), men kan afvige i det sidste viste "
          "ciffer.");
    } else if (cents.difference != 0) {
      // The note names one side only: Uddata when its last payment differs from the usual one,
      // otherwise Inddata. The amounts below must follow the same choice.
      const bool out = cents.lastPaidOut != cents.paidOut;
      notes.push_back(
          "Saldoen er regnet i hele øre: hver termins rente er afrundet til øre, og beløbene "
          "betales med to decimaler. Sidste " +
          std::string(out ? "Uddata" : "Inddata") + " i termin " + last + " er " +
          kr(out ? cents.lastPaidOut : cents.lastPaidIn) + " i stedet for " +
          kr(out ? cents.paidOut : cents.paidIn) + ", så saldoen ender i 0.00, og " + adds + ".");
    } else if (cents.remainder != 0) {
      notes.push_back(
          "Saldoen er regnet i hele øre: hver termins rente er afrundet til øre, og beløbene "
          "betales med to decimaler; " +
          adds + ". Den ender på " + kr(cents.remainder) + " efter termin " + last + ".");
    } else {
      notes.push_back(
          "Saldoen er regnet i hele øre: hver termins rente er afrundet til øre, og beløbene "
          "betales med to decimaler; den ender i 0.00, og " +
          adds + ".");
    }
  }
  notes.insert(notes.end(), d.notes.begin(), d.notes.end());
  return notes;
}

// Changes each point in the text, so it suits a single cell, "1234.50" to "1234,50", and not a
// sentence, whose full stops would change too.
std::string WithDecimalComma(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

// The column also picks the name from kBalanceColumns, so it must be a real column here, although
// BalanceCell takes a larger number as the closing balance. An empty cell is spoken as "tom",
// since the column's name alone would leave the listener waiting for an amount.
std::string SpokenBalanceCell(const BalanceRow& row, size_t column) {
  const std::string cell = BalanceCell(row, column);
  return std::string(kBalanceColumns[column]) + " " + (cell.empty() ? "tom" : SpokenNumbers(cell));
}

std::array<std::string, 6> BalanceCells(const BalanceRow& row) {
  std::array<std::string, 6> cells;
  for (size_t k = 0; k < cells.size(); ++k) cells[k] = BalanceCell(row, k);
  return cells;
}

// Finds what each column must have room for without making the text of each row: the longest texts
// are sought at the extremes of the balance, the first and last term, and the payments. Without
// rows the headers alone decide.
std::array<std::string, 6> WidestBalanceCells(const Derivation& d) {
  std::array<std::string, 6> widest;
  for (size_t k = 0; k < widest.size(); ++k) widest[k] = kBalanceColumns[k];
  if (d.closing.empty()) return widest;
  auto keepLonger = [&](size_t k, const std::string& text) {
    // Only a longer text replaces the one kept, so a header stays when a cell merely equals it in
    // length.
    if (CharCount(text) > CharCount(widest[k])) widest[k] = text;
  };
  // Both ends are needed: a negative balance has a sign and may be longer than the highest one.
  // The start balance counts too, since it is an opening balance but need not be among the closing
  // ones.
  Extended low = d.startBalance, high = d.startBalance;
  for (const Extended c : d.closing) {
    low = std::min(low, c);
    high = std::max(high, c);
  }
  const int64_t lastTerm = d.firstTerm + static_cast<int64_t>(d.closing.size()) - 1;
  keepLonger(0, IntegerText(d.firstTerm, 0));
  keepLonger(0, IntegerText(lastTerm, 0));
  for (const Extended v : {low, high}) {
    keepLonger(1, BalanceAmountText(v));
    // The interest follows the balance it is calculated from, so its extremes come from the same
    // two balances times the rate.
    keepLonger(2, BalanceAmountText(v * d.balanceRate));
    keepLonger(5, BalanceAmountText(v));
  }
  keepLonger(3, BalanceAmountText(d.record.inputAmount));
  keepLonger(4, BalanceAmountText(d.record.outputAmount));
  // The last payment can differ from the usual one and need a digit more, as 1000.01 beside
  // 999.99.
  if (d.cents.used) {
    keepLonger(3, BalanceAmountText(static_cast<Extended>(d.cents.lastPaidIn) / 100.0L));
    keepLonger(4, BalanceAmountText(static_cast<Extended>(d.cents.lastPaidOut) / 100.0L));
  }
  return widest;
}

// The plain form of the derivation, without the balance. Sentences are wrapped by AddSentence,
// while symbols, formulas and steps go through AddPlain and keep one line each. FormulaHtml and
// FormulaSpokenLines give the same parts in the same order, so a part added here belongs there
// too.
std::vector<std::string> FormulaLines(const Derivation& d) {
  std::vector<std::string> lines;
  if (!d.valid) {
    lines.emplace_back(kNoCalculationText);
    return lines;
  }
  lines.push_back("Udregning: " + d.title);
  lines.push_back(d.kindLine);
  lines.emplace_back(" ");
  for (const std::string& w : d.words) AddSentence(lines, w);
  lines.emplace_back(" ");
  lines.emplace_back("Symboler:");
  for (const std::string& s : d.symbols) AddPlain(lines, s, "  ");
  lines.emplace_back(" ");
  lines.emplace_back("Formel:");
  AddPlain(lines, d.formula, "  ");
  lines.emplace_back("Med tallene:");
  AddPlain(lines, d.formulaWithNumbers, "  ");
  lines.emplace_back(" ");
  lines.emplace_back("Trin:");
  for (size_t i = 0; i < d.steps.size(); ++i) {
    const std::string number = std::to_string(i + 1) + ". ";
    AddPlain(lines, d.steps[i].symbols, "  " + number);
    // As many blanks as the step's number has characters, so the "=" stands two characters in from
    // the start of the symbols, for step 1 and step 10 alike.
    const std::string indent = "  " + std::string(number.size(), ' ') + "  = ";
    AddPlain(lines, d.steps[i].numbers, indent);
    // The value is plain text, not markup, so it is added without MarkupToPlain; FormulaHtml
    // escapes it for the same reason.
    lines.push_back(indent + d.steps[i].valueText);
  }
  // Without a search the list is empty, and front() below must not be called.
  if (!d.search.empty()) {
    lines.emplace_back(" ");
    lines.emplace_back("Søgning:");
    AddPlain(lines, d.search.front(), "  ");  // the equation, whole
    for (size_t i = 1; i < d.search.size(); ++i) AddSentence(lines, d.search[i], "  ");
  }
  lines.emplace_back(" ");
  for (const std::string& r : d.result) AddSentence(lines, r);
  return lines;
}

// BalancePages relies on this order: "Saldo:" first, the column headings second, then one line for
// each row. A line put in before the rows must be followed by a change to its kBalanceHeadingLine.
// An invalid derivation gives no lines, so it gets no balance pages.
std::vector<std::string> BalanceLines(const Derivation& d) {
  std::vector<std::string> lines;
  if (!d.valid) return lines;
  // The 4 are "Saldo:", the column headings, the blank line and the note BalanceNotes adds. Notes
  // that wrap take more lines, and the vector then simply grows.
  lines.reserve(d.closing.size() + d.notes.size() + 4);
  lines.emplace_back("Saldo:");
  if (!d.closing.empty()) {
    lines.push_back(BalanceHeaderLine());
    for (size_t i = 0; i < d.closing.size(); ++i) lines.push_back(BalanceLine(BalanceRowAt(d, i)));
  }
  lines.emplace_back(" ");
  for (const std::string& n : BalanceNotes(d)) AddSentence(lines, n);
  return lines;
}

std::vector<std::string> DerivationLines(const Derivation& d) {
  std::vector<std::string> lines = FormulaLines(d);
  // FormulaLines has already said that there is no calculation, so nothing follows it.
  if (!d.valid) return lines;
  lines.emplace_back(" ");
  const std::vector<std::string> balance = BalanceLines(d);
  lines.insert(lines.end(), balance.begin(), balance.end());
  return lines;
}

namespace {

// The formula's page as HTML, each step's lines after its first led by
// stepLead.
std::string FormulaHtml(const Derivation& d, const char* stepLead) {
  // The title, the kind line and the step values are plain text and are escaped here; the other
  // parts are markup and go through MarkupToHtml. stepLead is put in as HTML, so it may hold an
  // entity such as a fixed blank.
  if (!d.valid) return Paragraph(kNoCalculationText);
  std::string html;
  html += std::string(kParagraph) + "<b>" + HtmlEscaped(d.title) + "</b><br>" +
          HtmlEscaped(d.kindLine) + "</p>\n";
  for (const std::string& w : d.words) html += Paragraph(w);
  html += Heading("Symboler");
  html += kIndented;
  for (size_t i = 0; i < d.symbols.size(); ++i) {
    html += (i > 0 ? "<br>" : "") + MarkupToHtml(d.symbols[i]);
  }
  html += "</p>\n";
  html += Heading("Formel");
  html += kIndented + MarkupToHtml(d.formula) + "</p>\n";
  html += Heading("Med tallene");
  html += kIndented + MarkupToHtml(d.formulaWithNumbers) + "</p>\n";
  html += Heading("Trin");
  // Paragraphs with a hanging number, not a table: a table costs a document
  // layout far more.
  for (size_t i = 0; i < d.steps.size(); ++i) {
    const DerivationStep& s = d.steps[i];
    // The negative indent pulls only the first line back: the number starts at 48 - 32 = 16 px,
    // level with the indented formulas, and the lines after each break start at 48 px.
    html += "<p style=\"margin-top:4px; margin-bottom:0px; margin-left:48px; text-indent:-32px\">" +
            std::to_string(i + 1) + ".&nbsp;&nbsp;" + MarkupToHtml(s.symbols) + "<br>" + stepLead +
            MarkupToHtml(s.numbers) + "<br>" + stepLead + "<b>" + HtmlEscaped(s.valueText) +
            "</b></p>\n";
  }
  if (!d.search.empty()) {
    html += Heading("Søgning");
    for (const std::string& s : d.search) html += Paragraph(s);
  }
  html += std::string(kParagraph) + "<b>";
  for (size_t i = 0; i < d.result.size(); ++i) {
    html += (i > 0 ? "<br>" : "") + MarkupToHtml(d.result[i]);
  }
  html += "</b></p>\n";
  return html;
}

// A PNG picture as a data: URL: its prefix, then base64 only, so the
// address can hold nothing that leaves the attribute or loads anything.
bool IsPngDataUrl(std::string_view source) {
  constexpr std::string_view kPrefix = "data:image/png;base64,";
  // The prefix with nothing after it is refused too. Only the characters are checked, not whether
  // they decode to a picture.
  if (!source.starts_with(kPrefix) || source.size() == kPrefix.size()) return false;
  for (const char c : source.substr(kPrefix.size())) {
    const bool base64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (!base64) return false;
  }
  return true;
}

std::string PictureHtml(const HtmlPicture& p) {
  // A source in another form gives no picture at all. The test must stay before the line below,
  // which writes the source into the attribute unescaped; the alt text has no such test and is
  // escaped instead.
  if (!IsPngDataUrl(p.source)) return {};
  return "<p><img src=\"" + p.source + "\" width=\"" + std::to_string(p.width) + "\" height=\"" +
         std::to_string(p.height) + "\" alt=\"" + HtmlEscaped(p.alt) + "\"></p>\n";
}

// The time line stands between the formula and the balance, and only when the caller gives one. An
// invalid derivation ends after its one paragraph, with neither picture nor table.
std::string DerivationHtml(const Derivation& d, const char* stepLead,
                           const HtmlPicture* timeline = nullptr) {
  std::string html = FormulaHtml(d, stepLead);
  if (!d.valid) return html;
  if (timeline != nullptr) html += PictureHtml(*timeline);
  html += Heading("Saldo");
  if (!d.closing.empty()) {
    // About 200 bytes a row, so a long table is built with few moves of the string. It is an
    // estimate only: a wrong one costs time or memory, not text.
    html.reserve(html.size() + d.closing.size() * 200);
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
    for (const char* column : kBalanceColumns) html += std::string("<th>") + column + "</th>";
    html += "</tr>\n";
    for (size_t i = 0; i < d.closing.size(); ++i) {
      const auto cells = BalanceCells(BalanceRowAt(d, i));
      html += "<tr>";
      for (const std::string& cell : cells) {
        // A Danish spreadsheet pastes the cells as numbers only with a
        // decimal comma; the plain text keeps the point of the screen.
        const std::string number = WithDecimalComma(cell);
        html += "<td align=\"right\">";
        // The sign is looked for in the cell as BalanceCell made it, while the number shown is the
        // one with the decimal comma.
        html += IsNegativeText(cell)
                    ? std::string("<font color=\"") + kNegativeColour + "\">" + number + "</font>"
                    : number;
        html += "</td>";
      }
      html += "</tr>\n";
    }
    html += "</table>\n";
  }
  for (const std::string& n : BalanceNotes(d)) html += Paragraph(n);
  return html;
}

// A line of a step begins with "=".
constexpr const char* kStepLead = "= ";
// In a spreadsheet the copy is pasted into, a cell that begins with "=" is
// a formula (Calc worked "= 1.05^5 - 1" out as 1054, others as Err:501); a
// fixed blank before it keeps it text.
constexpr const char* kSpreadsheetStepLead = "&nbsp;= ";

}  // namespace

// Calls the two-argument function of the same name above; the lead given is what tells the two
// apart.
std::string FormulaHtml(const Derivation& d) { return FormulaHtml(d, kStepLead); }

std::string DerivationHtml(const Derivation& d) { return DerivationHtml(d, kStepLead); }

// Differs from DerivationHtml only in the lead of the step lines, so what is copied keeps the
// wording of what is shown.
std::string DerivationCopyHtml(const Derivation& d) {
  return DerivationHtml(d, kSpreadsheetStepLead);
}

std::string DerivationCopyHtml(const Derivation& d, const HtmlPicture& timeline) {
  return DerivationHtml(d, kSpreadsheetStepLead, &timeline);
}

// The body is put in as it stands, so it must already be HTML, with its plain text escaped.
std::string HtmlDocument(const std::string& body) {
  return "<html><body style=\"font-family:'Courier New'\">" + body + "</body></html>";
}

// One entry for each sentence or formula: nothing is wrapped and there are no blank lines, since a
// line break or an empty line means nothing when heard. Plain text goes through SpokenNumbers and
// markup through MarkupToSpoken. The balance is not included; its cells are spoken one at a time
// by SpokenBalanceCell.
std::vector<std::string> FormulaSpokenLines(const Derivation& d) {
  std::vector<std::string> lines;
  if (!d.valid) {
    lines.emplace_back(kNoCalculationText);
    return lines;
  }
  lines.push_back(SpokenNumbers(d.title));
  lines.push_back(SpokenNumbers(d.kindLine));
  for (const std::string& w : d.words) lines.push_back(MarkupToSpoken(w));
  lines.emplace_back("Symboler");
  for (const std::string& s : d.symbols) lines.push_back(MarkupToSpoken(s));
  lines.emplace_back("Formel");
  lines.push_back(MarkupToSpoken(d.formula));
  lines.emplace_back("Med tallene");
  lines.push_back(MarkupToSpoken(d.formulaWithNumbers));
  lines.emplace_back("Trin");
  for (size_t i = 0; i < d.steps.size(); ++i) {
    const DerivationStep& s = d.steps[i];
    // Each step gives three entries: its number with the symbols, then the numbers, then the
    // value, the last two led by "=" as in the printed form.
    lines.push_back(std::to_string(i + 1) + ". " + MarkupToSpoken(s.symbols));
    lines.push_back("= " + MarkupToSpoken(s.numbers));
    lines.push_back("= " + SpokenNumbers(s.valueText));
  }
  if (!d.search.empty()) {
    lines.emplace_back("Søgning");
    for (const std::string& s : d.search) lines.push_back(MarkupToSpoken(s));
  }
  for (const std::string& r : d.result) lines.push_back(MarkupToSpoken(r));
  return lines;
}

std::string DerivationJobName(const std::string& heading) {
  return PrintJobName(heading) + " - Udregning";
}

}  // namespace talvo

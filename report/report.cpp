// SPDX-License-Identifier: GPL-3.0-or-later
// Report composition. Columns are aligned by characters, so the Danish
// letters count once each.
#include "report.h"

#include "erkl.h"
#include "text_layout.h"

namespace talvo {
namespace {

// The left text of a labelled line is filled up to this many characters, so
// the right label starts at column 40 and the right text at column 60.
constexpr size_t kLeftTextWidth = 17;

// Both left labels are 22 characters long, so with the left text filled to 17 the right label
// follows 22 + 17 = 39 characters. The right labels are 20 characters, which puts the right text
// after 59. A label of another length shifts its row out of line with the other one.
std::string LabelledLine(const char* leftLabel, const std::string& leftText, const char* rightLabel,
                         const std::string& rightText) {
  return leftLabel + leftText + Filler(leftText, kLeftTextWidth) + rightLabel + rightText;
}

}  // namespace

// Everything is copied by value, so the result stays as it was when the core changes afterwards.
ReportInput ReportInputFrom(const Erkl& core, const std::string& heading) {
  ReportInput input;
  input.heading = heading;
  input.rateMode = core.RateMode;
  // The core's fields count from 1 and the array from 0: index 0 is the rate, 1 and 3 the terms, 2
  // and 4 the amounts.
  for (int i = 0; i < 5; ++i) input.fieldTexts[i] = core.Fields[i + 1].Text;
  input.termTable = core.TermTableLines;
  input.inputTerms = core.Terms(kInputTermsField);
  input.outputTerms = core.Terms(kOutputTermsField);
  return input;
}

// The lines are cleared before the term table is read, so lines must not be the same vector as
// input.termTable.
void BuildReport(const ReportInput& input, std::vector<std::string>& lines) {
  lines.clear();
  // Twelve is the most lines added around the table: three with a heading, eight from the title to
  // the blank above the table, and one blank below it.
  lines.reserve(input.termTable.size() + 12);
  if (IsPresent(input.heading)) {
    lines.push_back(input.heading);
    lines.emplace_back(" ");
    lines.emplace_back(" ");
  }
  const bool known = input.rateMode == kKnownRate;
  lines.emplace_back(known ? kKnownRateTitle : kUnknownRateTitle);
  lines.emplace_back(" ");
  lines.push_back(kReportRateLabel + input.fieldTexts[0] + " %");
  lines.emplace_back(" ");
  lines.emplace_back(known ? kKnownRateColumns : kUnknownRateColumns);
  lines.push_back(
      LabelledLine(kLeftTermsLabel, input.fieldTexts[1], kRightTermsLabel, input.fieldTexts[3]));
  lines.push_back(
      LabelledLine(kLeftAmountLabel, input.fieldTexts[2], kRightAmountLabel, input.fieldTexts[4]));
  lines.emplace_back(" ");
  lines.insert(lines.end(), input.termTable.begin(), input.termTable.end());
  lines.emplace_back(" ");
}

std::string ControlCopyText(std::string_view text) {
  // The characters are whole UTF-8 sequences: the text is valid UTF-8, so
  // none of these bytes' runs can begin inside another character.
  static constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  static constexpr std::string_view kFrameMarks[] = {"\xEF\xB7\x90", "\xEF\xB7\x91"};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(kNoBreakSpace)) {
      out += ' ';
      i += kNoBreakSpace.size();
    } else if (rest.starts_with(kFrameMarks[0]) || rest.starts_with(kFrameMarks[1])) {
      out += '\n';
      // Both frame marks are three bytes long, so the first one's size serves for either.
      i += kFrameMarks[0].size();
    } else {
      // Other bytes pass one at a time, so a longer character such as "ø" comes out whole after
      // two rounds.
      out += text[i++];
    }
  }
  return out;
}

std::string ClipboardText(const std::vector<std::string>& reportLines) {
  std::string text = " ";
  // An empty report leaves just the single blank, with no line feed after it.
  if (!reportLines.empty()) text += '\n' + JoinLines(reportLines);
  return text;
}

void BuildReport(Erkl& core, const std::string& heading) {
  // The term table is copied into the input before ReportLines is cleared and refilled.
  BuildReport(ReportInputFrom(core, heading), core.ReportLines);
}

std::string NoReportText(ReportBasis basis, ReportUse use) {
  const bool print = use == ReportUse::kPrint;
  const std::string verb = print ? "udskrive" : "kopiere";
  const std::string before = print ? "før du udskriver" : "før du kopierer";
  // Shared by the three cases where the entries or the mode no longer match the last result; the
  // others end with their own advice.
  const std::string again = "Beregn igen (Enter i det sidste felt eller OK), " + before + ".";
  switch (basis) {
    case ReportBasis::kReady:
      return {};
    case ReportBasis::kNoCalculation:
      return "Der er endnu ingen beregning at " + verb +
             ". Udfyld felterne, og tryk Enter i det sidste felt for at beregne.";
    case ReportBasis::kFailed:
      return "Den sidste beregning mislykkedes, så der er intet resultat at " + verb +
             ". Ret indtastningerne, og beregn igen.";
    case ReportBasis::kModeChanged:
      return "Der er skiftet mellem kendt og ukendt rentefod siden sidste beregning, så felterne "
             "hører ikke til resultatet. " +
             again;
    case ReportBasis::kCleared:
      return "Felterne er ryddet siden sidste beregning, så der er intet resultat at " + verb +
             ". Udfyld felterne, og beregn igen.";
    case ReportBasis::kEntriesChanged:
      return "Indtastningerne er ændret siden sidste beregning, så resultatet hører ikke til "
             "dem. " +
             again;
    case ReportBasis::kNotEntered:
      return "Et felt viser en tekst, der ikke er indtastet (Enter) siden sidste beregning, så "
             "resultatet hører ikke til den. " +
             again;
  }
  // Reached only by a value outside the listed cases, and then gives the same empty text as
  // kReady.
  return {};
}

std::string PrintJobName(const std::string& heading) {
  // The heading's own blanks at either end mean nothing in a queue's list;
  // a heading of blanks alone names nothing.
  const size_t first = heading.find_first_not_of(' ');
  // The npos test must come before substr, which throws on such a start. Past it a non-blank
  // character exists, so last is always found.
  if (!IsPresent(heading) || first == std::string::npos) return "Talvo";
  const size_t last = heading.find_last_not_of(' ');
  // "  Bil " has first 2 and last 4, so three characters are kept: "Talvo - Bil". Blanks inside
  // the heading stay.
  return "Talvo - " + heading.substr(first, last - first + 1);
}

}  // namespace talvo

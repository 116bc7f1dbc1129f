// SPDX-License-Identifier: GPL-3.0-or-later
// The report that the user prints or copies: an optional heading, the
// mode's title, the rate, both series side by side and the term table.
// It is composed from plain inputs and reads no window.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "erkl.h"

namespace talvo {

struct ReportInput {
  std::string heading;  // the heading dialog's text; left out unless present
  int rateMode = 0;     // 1 known rate; any other value titles the unknown-rate mode
  std::array<std::string, 5> fieldTexts;  // texts of entry fields 1..5
  std::vector<std::string> termTable;     // the term table lines, unchanged
  TermRange inputTerms, outputTerms;      // the terms of fields 2 and 4, as the table has them
};

inline constexpr const char* kKnownRateTitle = "Rente: Rente med kendt rentefod";
inline constexpr const char* kUnknownRateTitle = "Rente: Rente med ukendt rentefod";
inline constexpr const char* kReportRateLabel = "Rentefod pr. termin:   ";
inline constexpr const char* kKnownRateColumns =
    "            Inddata (Givet beløb):                Uddata (Beregnet beløb):";
inline constexpr const char* kUnknownRateColumns =
    "          Inddata Udbetaling:                  Uddata Tilbagebetaling:";
inline constexpr const char* kLeftTermsLabel = "Termin(er):           ";
inline constexpr const char* kRightTermsLabel = "Termin(er):         ";
inline constexpr const char* kLeftAmountLabel = "Beløb pr. termin:     ";
inline constexpr const char* kRightAmountLabel = "Beløb pr. termin:   ";

// Gathers the report's inputs from the core's state and the heading.
ReportInput ReportInputFrom(const Erkl& core, const std::string& heading);

// Replaces reportLines with the report of the input.
void BuildReport(const ReportInput& input, std::vector<std::string>& reportLines);

// The report as the clipboard takes it: a line of one blank, then every
// report line.
std::string ClipboardText(const std::vector<std::string>& reportLines);

// The plain text that a rich-text control's copy gives of a text set in
// it, as the desktop copies the report: a no-break space becomes a blank,
// and the control's frame marks (U+FDD0, U+FDD1) line feeds. The page's
// copy gives the same bytes through it.
std::string ControlCopyText(std::string_view text);

// Builds the core's ReportLines from its own state and the heading.
void BuildReport(Erkl& core, const std::string& heading);

// What a report is made for: paper or the clipboard (the report's and the
// derivation's commands alike).
enum class ReportUse { kPrint, kCopy };

// Why there is nothing to print or copy, and what to do, when the fields do
// not hold one successful calculation's entries and result; empty when they do.
std::string NoReportText(ReportBasis basis, ReportUse use);

// The name of a print job, as a print queue lists it and a PDF printer names
// its file: "Talvo", and " - " and the heading when one is present.
std::string PrintJobName(const std::string& heading);

}  // namespace talvo

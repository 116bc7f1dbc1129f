// SPDX-License-Identifier: GPL-3.0-or-later
// The report as the clipboard's rich form: one table that a Danish
// spreadsheet pastes cell by cell, amounts and terms as numbers with a
// decimal comma, every other text as text. The plain text of the clipboard
// stays the report's lines (report.h).
#pragma once

#include <string>
#include <string_view>

#include "report.h"

namespace talvo {

// A whole HTML document holding the report's table, in the report's
// monospaced font.
std::string ReportCopyHtml(const ReportInput& input);

// One cell of the copy: a number text (digits, a point, an exponent) goes
// as a number with a decimal comma; anything else is marked as text, so
// that a spreadsheet neither works it out as a formula ("=", "+", "-", "@"
// at its start) nor reads a date or a number into it.
std::string ReportCopyCell(std::string_view text, int columns = 1);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the report: the layout measured on a printer, and the painting
// of the chosen pages. The painting takes the printer as a parameter, so a
// PDF printer serves as well as a real one.
#pragma once

#include <QFont>
#include <QPrinter>
#include <string>
#include <vector>

#include "page_layout.h"

namespace talvo {

// The printer font: the screen font's face at its size in whole points
// (Courier New of 13 pixels at 96 dpi prints as 10 points).
QFont PrinterFont(const QFont& screenFont);

// The page layout of lineCount report lines on the printer's current page.
PageLayout MeasurePageLayout(QPrinter& printer, const QFont& screenFont, int lineCount);

// Prints the pages of range by the layout measured now. Returns false
// (nothing printed) when the job cannot begin.
bool PrintReportPages(QPrinter& printer, const QFont& screenFont,
                      const std::vector<std::string>& lines, bool allPages, int fromPage,
                      int toPage);

}  // namespace talvo

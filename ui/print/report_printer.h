// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the report: the layout measured on a printer, and the painting
// of the chosen pages. The painting takes the printer as a parameter, so a
// PDF printer serves as well as a real one.
#pragma once

#include <QFont>
#include <QPrinter>
#include <functional>
#include <string>
#include <vector>

#include "page_choice.h"
#include "page_layout.h"

class QPainter;

namespace talvo {

// The printer font: the screen font's face at its size in whole points
// (Courier New of 13 pixels at 96 dpi prints as 10 points).
QFont PrinterFont(const QFont& screenFont);

// The page layout of lineCount report lines on the printer's current page.
PageLayout MeasurePageLayout(QPrinter& printer, const QFont& screenFont, int lineCount);

// How many characters of a report line reach the printer's page: from the
// left margin to the right edge of its printable area, in the printer font.
int MeasureLineCharacters(QPrinter& printer, const QFont& screenFont);

// What came of a job on the printer's side.
enum class PrintOutcome {
  Printed,   // every chosen page went to the printer
  NotBegun,  // the job could not begin; nothing was printed
  Failed,    // the printer refused a page or ended in an error state
  Aborted,   // the printer aborted the job
};

// Ends a job that was begun: what came of it, from the painter's end, the
// printer's state and whether a new page was refused on the way.
PrintOutcome EndPrintJob(QPainter& painter, QPrinter& printer, bool pageRefused);

// Paints one page (numbered from 1) of a job in the printer font, black;
// ascent is the font's ascent on the printer, from a text cell's top to
// its baseline.
using PagePainter = std::function<void(QPainter& painter, int page, int ascent)>;

// The one page loop of every job: begins it, paints each chosen page on a
// sheet of its own and ends it. A job is begun and ended even when no page
// is chosen.
PrintOutcome PaintPages(QPrinter& printer, const QFont& screenFont, const std::vector<int>& pages,
                        const PagePainter& paintPage);

// Prints the chosen pages by the layout measured now, each page after the
// first on a new sheet. A job is begun and ended even when no page is
// chosen.
PrintOutcome PrintReportPages(QPrinter& printer, const QFont& screenFont,
                              const std::vector<std::string>& lines, const PageChoice& choice);

}  // namespace talvo

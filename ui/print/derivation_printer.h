// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a derivation by the report's print path: the report's printer
// font, margins and line slots. The first page holds the heading, the
// formula and the time line; the balance follows on the next pages, with
// the table's column headings on every page of rows and a page number on
// every page, as report/derivation_pages lays them out. The painting takes
// the printer as a parameter, so a PDF printer serves as well as a real one.
#pragma once

#include <QFont>
#include <QPrinter>
#include <string>

#include "derivation_words.h"
#include "page_choice.h"
#include "report_printer.h"

namespace talvo {

// The printout's pages on the printer's page: the formula page and the
// balance pages.
int DerivationPageCount(QPrinter& printer, const QFont& screenFont, const Derivation& derivation);

// Prints the chosen pages, as PrintReportPages prints the report's: page 1
// is the formula page with the heading above it, page p the balance's page
// p - 1.
PrintOutcome PrintDerivationPages(QPrinter& printer, const QFont& screenFont,
                                  const Derivation& derivation, const std::string& heading,
                                  const PageChoice& choice);

}  // namespace talvo

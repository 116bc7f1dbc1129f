// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a derivation by the report's print path: the report's printer
// font, margins and page arithmetic. The first page holds the formula and
// the time line; the balance lines follow on the next pages, placed in line
// slots as the report's lines are. The painting takes the printer as a
// parameter, so a PDF printer serves as well as a real one.
#pragma once

#include <QFont>
#include <QPrinter>
#include <string>
#include <vector>

#include "derivation_words.h"
#include "page_choice.h"
#include "report_printer.h"

namespace talvo {

// Pages for the first page and the balance lines on the printer's page.
int DerivationPageCount(QPrinter& printer, const QFont& screenFont,
                        const std::vector<std::string>& balanceLines);

// Prints the chosen pages, as PrintReportPages prints the report's: page 1
// is the formula page, page p the balance's page p - 1.
PrintOutcome PrintDerivationPages(QPrinter& printer, const QFont& screenFont,
                                  const Derivation& derivation,
                                  const std::vector<std::string>& balanceLines,
                                  const PageChoice& choice);

}  // namespace talvo

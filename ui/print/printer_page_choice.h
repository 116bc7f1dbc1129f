// SPDX-License-Identifier: GPL-3.0-or-later
// The page choice that the print dialog left on a printer, read into the
// report's own terms and taken off the printer, so the program prints the
// chosen pages itself and the print system has nothing left to select.
#pragma once

#include <QPrinter>

#include "page_choice.h"

namespace talvo {

// Reads the range kind, the page ranges, the parity, the page order and
// the copies the printer cannot make itself; removes the page selection
// that Qt's print dialog hands on to CUPS as job options.
PageChoice TakePageChoice(QPrinter& printer);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the print dialog's page choice from the printer.
#include "printer_page_choice.h"

#include <QPageRanges>
#include <QPrintEngine>
#include <QStringList>
#include <QVariant>

namespace talvo {
namespace {

// The key under which Qt's CUPS print engine keeps the job options chosen
// in the dialog, as a list of name, value, name, value.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

PageParity ParityOf(const QString& pageSet) {
  if (pageSet == "odd") return PageParity::Odd;
  if (pageSet == "even") return PageParity::Even;
  return PageParity::All;
}

PageParity Swapped(PageParity parity) {
  if (parity == PageParity::Odd) return PageParity::Even;
  if (parity == PageParity::Even) return PageParity::Odd;
  return parity;
}

// Takes "page-ranges" and "page-set" off the printer's CUPS job options and
// returns the parity that "page-set" asked for.
PageParity TakeCupsPageSelection(QPrinter& printer) {
  QPrintEngine* engine = printer.printEngine();
  const QStringList options = engine->property(kCupsOptions).toStringList();
  QStringList kept;
  PageParity parity = PageParity::All;
  for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
    if (options[i] == "page-set") {
      parity = ParityOf(options[i + 1]);
    } else if (options[i] != "page-ranges") {
      kept << options[i] << options[i + 1];
    }
  }
  if (kept.size() != options.size()) engine->setProperty(kCupsOptions, kept);
  return parity;
}

}  // namespace

PageChoice TakePageChoice(QPrinter& printer) {
  PageChoice choice;
  choice.allPages = printer.printRange() != QPrinter::PageRange;
  if (!choice.allPages) {
    // The dialog's page list arrives sorted and merged; a from-to range is
    // one range.
    for (const QPageRanges::Range& r : printer.pageRanges().toRangeList()) {
      choice.ranges.push_back({r.from, r.to});
    }
    if (choice.ranges.empty()) choice.ranges.push_back({printer.fromPage(), printer.toPage()});
  }

  if (printer.outputFormat() == QPrinter::NativeFormat) {
    choice.parity = TakeCupsPageSelection(printer);
    // The dialog counts odd and even on the job's own pages, assuming the
    // job starts at the first page chosen, and swaps the two when that page
    // is even. The report's page numbers are what the user meant.
    if (!choice.allPages && printer.fromPage() % 2 == 0) choice.parity = Swapped(choice.parity);
  }
  choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
  // A print queue makes its copies itself; a PDF file gets them painted.
  if (!printer.supportsMultipleCopies()) {
    choice.copies = printer.copyCount();
    choice.collate = printer.collateCopies();
  }
  return choice;
}

}  // namespace talvo

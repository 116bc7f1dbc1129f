// SPDX-License-Identifier: GPL-3.0-or-later
// Report printing: measure, then one text output per line at its slot.
#include "report_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace talvo {

QFont PrinterFont(const QFont& screenFont) {
  QFont font(screenFont);
  if (screenFont.pixelSize() > 0) {
    font.setPointSize(static_cast<int>(std::lround(screenFont.pixelSize() * 72.0 / 96.0)));
  }
  return font;
}

PageLayout MeasurePageLayout(QPrinter& printer, const QFont& screenFont, int lineCount) {
  const QFontMetrics metrics(PrinterFont(screenFont), &printer);
  // The height of a line of text, as a printer reports the height of "Wg".
  const int lineHeight = metrics.height();
  return ComputePageLayout(lineHeight, printer.logicalDpiY(), printer.height(), lineCount);
}

int MeasureLineCharacters(QPrinter& printer, const QFont& screenFont) {
  const PageLayout layout = MeasurePageLayout(printer, screenFont, 0);
  // The printer font is monospaced: a line of digits is as wide as any
  // line of as many characters.
  constexpr int kSample = 100;
  const int sampleWidth =
      QFontMetrics(PrinterFont(screenFont), &printer).horizontalAdvance(QString(kSample, '0'));
  return LineCharacters(layout, printer.width(), sampleWidth, kSample);
}

PrintOutcome EndPrintJob(QPainter& painter, QPrinter& printer, bool pageRefused) {
  const bool ended = painter.end();
  if (printer.printerState() == QPrinter::Aborted) return PrintOutcome::Aborted;
  if (pageRefused || !ended || printer.printerState() == QPrinter::Error) {
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

PrintOutcome PaintPages(QPrinter& printer, const QFont& screenFont, const std::vector<int>& pages,
                        const PagePainter& paintPage) {
  QPainter painter;
  if (!painter.begin(&printer)) return PrintOutcome::NotBegun;
  const QFont font = PrinterFont(screenFont);
  const int ascent = QFontMetrics(font, &printer).ascent();
  bool pageRefused = false;
  for (size_t n = 0; n < pages.size(); ++n) {
    if (n > 0 && !printer.newPage()) {
      pageRefused = true;
      break;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    paintPage(painter, pages[n], ascent);
  }
  return EndPrintJob(painter, printer, pageRefused);
}

PrintOutcome PrintReportPages(QPrinter& printer, const QFont& screenFont,
                              const std::vector<std::string>& lines, const PageChoice& choice) {
  const PageLayout layout = MeasurePageLayout(printer, screenFont, static_cast<int>(lines.size()));
  return PaintPages(printer, screenFont, ChoosePages(layout, choice),
                    [&](QPainter& painter, int page, int ascent) {
                      for (int slot = 0; slot < layout.LinesPerPage; ++slot) {
                        const int i = ReportLineAt(layout, page, slot);
                        if (i < 0) continue;
                        // The slot's top is the top of the text cell; QPainter
                        // writes on the baseline.
                        painter.drawText(layout.LeftMargin, SlotTop(layout, slot) + ascent,
                                         QString::fromStdString(lines[i]));
                      }
                    });
}

}  // namespace talvo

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

bool PrintReportPages(QPrinter& printer, const QFont& screenFont,
                      const std::vector<std::string>& lines, bool allPages, int fromPage,
                      int toPage) {
  const PageLayout layout = MeasurePageLayout(printer, screenFont, static_cast<int>(lines.size()));
  const PageRange range = ChoosePageRange(layout, allPages, fromPage, toPage);

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setFont(PrinterFont(screenFont));
  painter.setPen(Qt::black);
  const int ascent = QFontMetrics(painter.font(), &printer).ascent();
  for (int page = range.first; page <= range.last; ++page) {
    for (int slot = 0; slot < layout.LinesPerPage; ++slot) {
      const int i = ReportLineAt(layout, page, slot);
      if (i < 0) continue;
      // The slot's top is the top of the text cell; QPainter writes on the baseline.
      painter.drawText(layout.LeftMargin, SlotTop(layout, slot) + ascent,
                       QString::fromStdString(lines[i]));
    }
    if (page < range.last) printer.newPage();
  }
  painter.end();
  return true;
}

}  // namespace talvo

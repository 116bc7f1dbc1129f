// SPDX-License-Identifier: GPL-3.0-or-later
// Derivation printing.
#include "derivation_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

#include "derivation_text.h"
#include "page_layout.h"
#include "report_printer.h"
#include "timeline_view.h"

namespace talvo {
namespace {

// The first page: the formula as the window sets it, then the time line
// across the width of the text, smaller where the formula leaves less room.
void PaintFirstPage(QPainter& painter, QPrinter& printer, const QFont& screenFont,
                    const PageLayout& layout, const Derivation& derivation) {
  // The left margin is taken off twice, so the text keeps the same distance from both edges.
  const int width = printer.width() - 2 * layout.LeftMargin;
  QTextDocument document;
  // Must come before the text is measured: the document then lays out in the printer's pixels. At
  // the screen's resolution the height read below would not fit the page.
  document.documentLayout()->setPaintDevice(&printer);
  document.setDefaultFont(PrinterFont(screenFont));
  document.setHtml(QString::fromStdString(FormulaHtml(derivation)));
  // The width breaks the formula into lines and so settles the document's height, from which the
  // picture's top is worked out.
  document.setTextWidth(width);
  painter.save();
  painter.translate(layout.LeftMargin, layout.TopMargin);
  document.drawContents(&painter);
  painter.restore();

  const int gap = layout.LineHeight;
  const int top = layout.TopMargin + static_cast<int>(document.size().height()) + gap;
  // Negative when the formula and the gap reach past the bottom margin; the scale then becomes 0
  // and the page carries the formula alone.
  const int room = printer.height() - layout.BottomMargin - top;
  const QSize picture = kTimelinePictureSize;
  double scale = static_cast<double>(width) / picture.width();
  // The smaller factor wins, so the picture keeps its 2 to 1 shape. With a width of 4000 and a
  // room of 1500 the factors are 4 and 3: it is painted 3000 by 1500 from the left margin.
  scale = std::min(scale, static_cast<double>(std::max(room, 0)) / picture.height());
  if (scale <= 0) return;
  painter.save();
  // Moved before scaling, so that the offset stays in printer pixels and only the picture's own
  // 1000 by 500 units grow.
  painter.translate(layout.LeftMargin, top);
  painter.scale(scale, scale);
  PaintTimeline(painter, QRect(QPoint(0, 0), picture), derivation);
  painter.restore();
}

}  // namespace

int DerivationPageCount(QPrinter& printer, const QFont& screenFont,
                        const std::vector<std::string>& balanceLines) {
  return 1 + MeasurePageLayout(printer, screenFont, static_cast<int>(balanceLines.size())).PageCount;
}

PrintOutcome PrintDerivationPages(QPrinter& printer, const QFont& screenFont,
                                  const Derivation& derivation,
                                  const std::vector<std::string>& balanceLines,
                                  const PageChoice& choice) {
  // Kept apart from the layout with the extra page, since ReportLineAt counts in the balance's own
  // pages.
  const PageLayout lines =
      MeasurePageLayout(printer, screenFont, static_cast<int>(balanceLines.size()));
  // Page 1 is the formula page; page p >= 2 is page p - 1 of the balance.
  PageLayout all = lines;
  // With 3 balance pages the choice is made among 4, and page 4 prints balance page 3.
  all.PageCount = lines.PageCount + 1;
  const std::vector<int> pages = ChoosePages(all, choice);

  QPainter painter;
  if (!painter.begin(&printer)) return PrintOutcome::NotBegun;
  const int ascent = QFontMetrics(PrinterFont(screenFont), &printer).ascent();
  bool pageRefused = false;
  for (size_t n = 0; n < pages.size(); ++n) {
    // Beginning the painter has already opened the first sheet, so a new page is asked for only
    // between pages; asking before the first would leave a blank sheet.
    if (n > 0 && !printer.newPage()) {
      pageRefused = true;
      break;
    }
    if (pages[n] == 1) {
      PaintFirstPage(painter, printer, screenFont, lines, derivation);
      continue;
    }
    painter.setFont(PrinterFont(screenFont));
    painter.setPen(Qt::black);
    for (int slot = 0; slot < lines.LinesPerPage; ++slot) {
      const int i = ReportLineAt(lines, pages[n] - 1, slot);
      // A negative index means that the slot holds no line.
      if (i < 0) continue;
      // Text is drawn from its baseline, hence the ascent, measured for the printer, added to the
      // slot's top.
      painter.drawText(lines.LeftMargin, SlotTop(lines, slot) + ascent,
                       QString::fromStdString(balanceLines[static_cast<size_t>(i)]));
    }
  }
  return EndPrintJob(painter, printer, pageRefused);
}

}  // namespace talvo

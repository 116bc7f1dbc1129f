// SPDX-License-Identifier: GPL-3.0-or-later
// Derivation printing.
#include "derivation_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

#include "derivation/timeline_view.h"
#include "derivation_pages.h"
#include "derivation_text.h"
#include "page_layout.h"
#include "report_printer.h"

namespace talvo {
namespace {

// Writes a line of text in the printer font with the top of its cell at y.
void DrawLine(QPainter& painter, const PageLayout& layout, int ascent, int y,
              const std::string& line) {
  painter.drawText(layout.LeftMargin, y + ascent, QString::fromStdString(line));
}

// The first page below its heading lines: the formula as the window sets
// it, then the time line across the width of the text, smaller where the
// formula leaves less room.
void PaintFirstPage(QPainter& painter, QPrinter& printer, const QFont& screenFont,
                    const PageLayout& layout, int top, const Derivation& derivation) {
  const int width = printer.width() - 2 * layout.LeftMargin;
  QTextDocument document;
  document.documentLayout()->setPaintDevice(&printer);
  document.setDefaultFont(PrinterFont(screenFont));
  document.setHtml(QString::fromStdString(FormulaHtml(derivation)));
  document.setTextWidth(width);
  painter.save();
  painter.translate(layout.LeftMargin, top);
  document.drawContents(&painter);
  painter.restore();

  const int gap = layout.LineHeight;
  const int pictureTop = top + static_cast<int>(document.size().height()) + gap;
  const int room = printer.height() - layout.BottomMargin - pictureTop;
  const QSize picture = kTimelinePictureSize;
  double scale = static_cast<double>(width) / picture.width();
  scale = std::min(scale, static_cast<double>(std::max(room, 0)) / picture.height());
  if (scale <= 0) return;
  painter.save();
  painter.translate(layout.LeftMargin, pictureTop);
  painter.scale(scale, scale);
  PaintTimeline(painter, QRect(QPoint(0, 0), picture), derivation);
  painter.restore();
}

}  // namespace

int DerivationPageCount(QPrinter& printer, const QFont& screenFont, const Derivation& derivation) {
  const PageLayout layout = MeasurePageLayout(printer, screenFont, 0);
  return DerivationPageCount(BalancePages(derivation, layout.LinesPerPage));
}

PrintOutcome PrintDerivationPages(QPrinter& printer, const QFont& screenFont,
                                  const Derivation& derivation, const std::string& heading,
                                  const PageChoice& choice) {
  const PageLayout layout = MeasurePageLayout(printer, screenFont, 0);
  const std::vector<std::vector<std::string>> balance =
      BalancePages(derivation, layout.LinesPerPage);
  const int pageCount = DerivationPageCount(balance);
  // Page 1 is the formula page; page p >= 2 is balance page p - 2.
  PageLayout all = layout;
  all.PageCount = pageCount;
  return PaintPages(
      printer, screenFont, ChoosePages(all, choice), [&](QPainter& painter, int page, int ascent) {
        if (page < 1) return;  // an empty page ahead of page 1
        DrawLine(painter, layout, ascent, PageNumberTop(layout), PageNumberText(page, pageCount));
        if (page == 1) {
          const std::vector<std::string> above = DerivationHeadingLines(heading);
          for (size_t slot = 0; slot < above.size(); ++slot) {
            DrawLine(painter, layout, ascent, SlotTop(layout, static_cast<int>(slot)), above[slot]);
          }
          PaintFirstPage(painter, printer, screenFont, layout,
                         SlotTop(layout, static_cast<int>(above.size())), derivation);
          return;
        }
        const std::vector<std::string>& lines = balance[static_cast<size_t>(page - 2)];
        for (size_t slot = 0; slot < lines.size(); ++slot) {
          DrawLine(painter, layout, ascent, SlotTop(layout, static_cast<int>(slot)), lines[slot]);
        }
      });
}

}  // namespace talvo

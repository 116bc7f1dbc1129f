// SPDX-License-Identifier: GPL-3.0-or-later
// Time line painting. The layout (positions, label steps, bands, scales)
// comes from ComputeTimelineLayout; this file measures the labels and
// paints.
#include "timeline_view.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "base/look.h"
#include "derivation_text.h"
#include "number_text.h"
#include "timeline_layout.h"

namespace talvo {
namespace {

const QColor kInputColour(31, 78, 156);    // payments in: blue, above the axis
const QColor kOutputColour(178, 34, 34);   // payments out: red, below the axis
const QColor kBalanceColour(46, 125, 50);  // the balance: green
constexpr double kHead = 5;                // half width of an arrow head
constexpr int kLegendX = 16;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A label on a light ground, so it stays legible where a line passes.
void DrawLabel(QPainter& p, const QFontMetricsF& fm, QPointF baseline, const QString& text) {
  const QRectF box(baseline.x() - 1, baseline.y() - fm.ascent(), fm.horizontalAdvance(text) + 2,
                   fm.ascent() + fm.descent());
  p.fillRect(box, QColor(255, 255, 255, 210));
  p.drawText(baseline, text);
}

// An arrow from the axis to the tip, its head at the tip.
void DrawArrow(QPainter& p, double x, double axisY, double tipY, bool heads) {
  p.drawLine(QPointF(x, axisY), QPointF(x, tipY));
  if (!heads) return;
  const double back = tipY < axisY ? tipY + 2 * kHead : tipY - 2 * kHead;
  QPolygonF head;
  head << QPointF(x, tipY) << QPointF(x - kHead, back) << QPointF(x + kHead, back);
  p.drawPolygon(head);
}

// One series of payments: an arrow per term, or one band where the arrows
// would merge; the amount at every labelled arrow or once over the band.
void DrawSeries(QPainter& p, const TimelineLayout& l, const QFontMetricsF& fm, int64_t first,
                int64_t last, int length, const QString& label, const QColor& colour, bool up) {
  if (first > last) return;
  p.setPen(QPen(colour, 1.5));
  p.setBrush(colour);
  const double tipY = up ? l.axisY - length : l.axisY + length;
  const double labelY = up ? tipY - fm.descent() - 3 : tipY + fm.ascent() + 3;
  if (l.bands && last > first) {
    const double x0 = l.X(first), x1 = std::max(l.X(last), x0 + 2);
    QColor fill = colour;
    fill.setAlpha(45);
    p.setBrush(fill);
    const QRectF band(QPointF(x0, std::min<double>(l.axisY, tipY)),
                      QPointF(x1, std::max<double>(l.axisY, tipY)));
    p.drawRect(band);
    // The amount inside the band, in its middle.
    const QString text = label + " pr. termin";
    DrawLabel(p, fm,
              QPointF(band.center().x() - fm.horizontalAdvance(text) / 2,
                      band.center().y() + (fm.ascent() - fm.descent()) / 2),
              text);
    return;
  }
  const bool heads = l.termSpacing >= 2 * kHead + 2 || first == last;
  const double labelWidth = fm.horizontalAdvance(label);
  for (int64_t t = first; t <= last; ++t) {
    DrawArrow(p, l.X(t), l.axisY, tipY, heads);
    if ((t - first) % l.amountLabelStep == 0) {
      DrawLabel(p, fm, QPointF(l.X(t) - labelWidth / 2, labelY), label);
    }
  }
}

void DrawLegend(QPainter& p, const QFontMetricsF& fm, const Derivation& d, double y) {
  const CalculationRecord& c = d.record;
  double x = kLegendX;
  auto item = [&](const QColor& colour, const QString& text, int kind) {
    p.setPen(QPen(colour, 2));
    p.setBrush(colour);
    const double mid = y - fm.ascent() / 2 + 1;
    if (kind == 0) DrawArrow(p, x + 6, mid + 6, mid - 6, true);
    if (kind == 1) DrawArrow(p, x + 6, mid - 6, mid + 6, true);
    if (kind == 2) p.drawLine(QPointF(x, mid), QPointF(x + 14, mid));
    p.setPen(Qt::black);
    p.drawText(QPointF(x + 20, y), text);
    x += 20 + fm.horizontalAdvance(text) + 24;
  };
  item(kInputColour, "Inddata " + Q(c.inputAmountText) + " pr. termin", 0);
  item(kOutputColour, "Uddata " + Q(c.outputAmountText) + " pr. termin", 1);
  item(kBalanceColour, "Saldo (ultimo)", 2);
}

// The balance's points; where several terms share a pixel column, only
// their lowest and highest balance, so 10001 terms stay a light line.
QPolygonF BalanceLine(const TimelineLayout& l, const Derivation& d,
                      const std::vector<long double>& closing) {
  QPolygonF line;
  const size_t n = closing.size();
  if (l.termSpacing >= 0.5) {
    line.reserve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i) {
      line << QPointF(l.X(d.firstTerm + static_cast<int64_t>(i)), l.BalanceY(closing[i]));
    }
    return line;
  }
  size_t i = 0;
  while (i < n) {
    const double column = std::floor(l.X(d.firstTerm + static_cast<int64_t>(i)));
    long double low = closing[i], high = closing[i];
    size_t j = i + 1;
    while (j < n && std::floor(l.X(d.firstTerm + static_cast<int64_t>(j))) == column) {
      low = std::min(low, closing[j]);
      high = std::max(high, closing[j]);
      ++j;
    }
    line << QPointF(column, l.BalanceY(closing[i]));
    if (high != low) line << QPointF(column, l.BalanceY(high)) << QPointF(column, l.BalanceY(low));
    line << QPointF(column, l.BalanceY(closing[j - 1]));
    i = j;
  }
  return line;
}

void DrawBalance(QPainter& p, const TimelineLayout& l, const Derivation& d,
                 const std::vector<long double>& closing) {
  p.setPen(QPen(kBalanceColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(BalanceLine(l, d, closing));
  if (l.termSpacing >= 8) {
    p.setBrush(kBalanceColour);
    for (size_t i = 0; i < closing.size(); ++i) {
      p.drawEllipse(QPointF(l.X(d.firstTerm + static_cast<int64_t>(i)), l.BalanceY(closing[i])),
                    2.5, 2.5);
    }
  }
}

// The largest balance and the last one, as the table writes them.
void LabelBalance(QPainter& p, const TimelineLayout& l, const QFontMetricsF& fm,
                  const Derivation& d, const std::vector<long double>& closing,
                  double amountLabelWidth) {
  size_t top = 0;
  for (size_t i = 1; i < closing.size(); ++i) {
    if (std::fabs(closing[i]) > std::fabs(closing[top])) top = i;
  }
  p.setPen(kBalanceColour);
  const size_t last = closing.size() - 1;
  auto annotate = [&](size_t i, bool leftOfPoint) {
    const int64_t term = d.firstTerm + static_cast<int64_t>(i);
    const QString text = Q(BalanceAmountText(closing[i]));
    const double x = l.X(term);
    const double y = l.BalanceY(closing[i]);
    const double w = fm.horizontalAdvance(text);
    // Clear of an amount label on the term's arrow.
    const BalanceRow row = BalanceRowAt(d, i);
    const double push = 6 + (row.paysIn || row.paysOut ? amountLabelWidth / 2 : 0);
    const double tx = leftOfPoint ? x - w - push : x + push;
    // Above the point unless the line comes from or goes on above it.
    const size_t next = leftOfPoint ? (i > 0 ? i - 1 : i) : (i < last ? i + 1 : i);
    const bool lineAbove = l.BalanceY(closing[next]) < y;
    const double ty = lineAbove ? y + fm.ascent() + 4 : y - 6;
    DrawLabel(p, fm, QPointF(tx, ty), text);
  };
  if (top != last) annotate(top, top > last / 2);
  annotate(last, true);
}

const QColor kGridColour(200, 200, 200);
constexpr const char* kAxisCaption = "Termin";

void DrawAxis(QPainter& p, const TimelineLayout& l, const QFontMetricsF& fm, int64_t first,
              int64_t last) {
  const int64_t step = l.termLabelStep;
  // The first multiple of the step at or after the first term.
  const int64_t firstLabel = first + (((step - first % step) % step) + step) % step;
  // A faint line up from each numbered term, so a number finds its arrows.
  p.setPen(QPen(kGridColour, 1, Qt::DotLine));
  for (int64_t t = firstLabel; t <= last; t += step) {
    p.drawLine(QPointF(l.X(t), l.top), QPointF(l.X(t), l.bottom));
  }
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(QPointF(l.left - 10, l.axisY), QPointF(l.right + 10, l.axisY));
  if (l.termSpacing >= 3) {
    for (int64_t t = first; t <= last; ++t) {
      p.drawLine(QPointF(l.X(t), l.axisY - 2), QPointF(l.X(t), l.axisY + 2));
    }
  }
  const double labelY = l.bottom + fm.ascent() + 2;
  for (int64_t t = firstLabel; t <= last; t += step) {
    const QString text = QString::number(t);
    p.drawLine(QPointF(l.X(t), l.axisY - 4), QPointF(l.X(t), l.axisY + 4));
    p.drawText(QPointF(l.X(t) - fm.horizontalAdvance(text) / 2, labelY), text);
  }
  p.drawText(QPointF(l.captionX, labelY), kAxisCaption);
}

}  // namespace

void PaintTimeline(QPainter& painter, const QRect& rect, const Derivation& d) {
  painter.save();
  painter.setClipRect(rect);
  painter.fillRect(rect, Qt::white);
  painter.translate(rect.topLeft());
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QFont font = ScreenFont(kReportFontPixels);
  painter.setFont(font);
  const QFontMetricsF fm(font);
  painter.setPen(Qt::black);

  const QRectF area(16, 16, rect.width() - 32, rect.height() - 32);
  if (!d.valid || d.closing.empty()) {
    QString text = "Der er endnu ingen beregning at vise.";
    if (d.valid) {
      QStringList notes;
      for (const std::string& n : d.notes) notes << Q(MarkupToPlain(n));
      text = "Tidslinjen kan ikke tegnes.\n\n" + notes.join('\n');
    }
    painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
    return;
  }

  const CalculationRecord& c = d.record;
  const int64_t first = d.firstTerm;
  const int64_t last = d.firstTerm + static_cast<int64_t>(d.closing.size()) - 1;
  const QString inputLabel = Q(c.inputAmountText);
  const QString outputLabel = Q(c.outputAmountText);
  long double largest = std::fabs(d.startBalance);
  // The balance as the Saldo table and the CSV show it.
  const std::vector<long double> closing = ShownClosing(d);
  for (const long double v : closing) largest = std::max(largest, std::fabs(v));

  TimelineInput in;
  in.firstTerm = first;
  in.lastTerm = last;
  in.width = rect.width();
  in.height = rect.height();
  in.textHeight = static_cast<int>(std::ceil(fm.height()));
  in.termLabelWidth = static_cast<int>(std::ceil(std::max(
      fm.horizontalAdvance(QString::number(first)), fm.horizontalAdvance(QString::number(last)))));
  in.inputLabelWidth = static_cast<int>(std::ceil(fm.horizontalAdvance(inputLabel)));
  in.outputLabelWidth = static_cast<int>(std::ceil(fm.horizontalAdvance(outputLabel)));
  in.captionWidth = static_cast<int>(std::ceil(fm.horizontalAdvance(kAxisCaption)));
  in.inputAmount = c.inputAmount;
  in.outputAmount = std::fabs(c.outputAmount);
  in.largestBalance = largest;
  const TimelineLayout l = ComputeTimelineLayout(in);

  DrawLegend(painter, fm, d, 16 + fm.ascent());
  DrawAxis(painter, l, fm, first, last);
  // The payments over the balance line, and the balance's labels over all.
  DrawBalance(painter, l, d, closing);
  DrawSeries(painter, l, fm, c.inputFirst, c.inputLast, l.inputLength, inputLabel, kInputColour,
             true);
  DrawSeries(painter, l, fm, c.outputFirst, c.outputLast, l.outputLength, outputLabel,
             kOutputColour, false);
  LabelBalance(painter, l, fm, d, closing, std::max(in.inputLabelWidth, in.outputLabelWidth));
  painter.restore();
}

QImage TimelineImage(const Derivation& derivation) {
  QImage image(kTimelinePictureSize, QImage::Format_RGB32);
  const int dotsPerMeter = qRound(kTimelinePictureDpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QPainter painter(&image);
  PaintTimeline(painter, image.rect(), derivation);
  painter.end();
  return image;
}

TimelineView::TimelineView(QWidget* parent) : QWidget(parent) {
  setObjectName("TimelineView");
  setAccessibleName("Tidslinje");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TimelineView::SetDerivation(const Derivation* derivation) {
  derivation_ = derivation;
  update();
}

void TimelineView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  static const Derivation kNone;
  PaintTimeline(painter, rect(), derivation_ != nullptr ? *derivation_ : kNone);
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Time line painting. The drawing (every line, shape and text, and where)
// comes from BuildTimelineDrawing; this file measures the font for it and
// paints its primitives with QPainter.
#include "timeline_view.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPolygonF>
#include <string_view>
#include <variant>

#include "base/look.h"
#include "spoken_text.h"
#include "timeline_drawing.h"

namespace talvo {
namespace {

QColor Colour(TimelineRole role) {
  switch (role) {
    case TimelineRole::kInput:
      return {31, 78, 156};  // payments in: blue, above the axis
    case TimelineRole::kOutput:
      return {178, 34, 34};  // payments out: red, below the axis
    case TimelineRole::kBalance:
      return {46, 125, 50};  // the balance: green
    case TimelineRole::kGrid:
      return {200, 200, 200};
    case TimelineRole::kText:
      break;
  }
  return Qt::black;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

QPointF Point(TimelinePoint p) { return {p.x, p.y}; }

QPolygonF Polygon(const std::vector<TimelinePoint>& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const TimelinePoint& p : points) polygon << Point(p);
  return polygon;
}

// Paints one primitive; the brush fills the closed shapes.
class PrimitivePainter {
 public:
  PrimitivePainter(QPainter& painter, const QFontMetricsF& metrics) : p(painter), fm(metrics) {}

  void operator()(const TimelineLine& line) {
    p.setPen(QPen(Colour(line.role), line.width, line.dotted ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(Point(line.from), Point(line.to));
  }
  void operator()(const TimelinePolyline& line) {
    p.setPen(QPen(Colour(line.role), line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(Polygon(line.points));
  }
  void operator()(const TimelinePolygon& shape) {
    const QColor colour = Colour(shape.role);
    p.setPen(QPen(colour, shape.width));
    p.setBrush(colour);
    p.drawPolygon(Polygon(shape.points));
  }
  void operator()(const TimelineBand& band) {
    const QColor colour = Colour(band.role);
    QColor fill = colour;
    fill.setAlpha(45);
    p.setPen(QPen(colour, band.width));
    p.setBrush(fill);
    p.drawRect(QRectF(QPointF(band.left, band.top), QPointF(band.right, band.bottom)));
  }
  void operator()(const TimelineDot& dot) {
    const QColor colour = Colour(dot.role);
    p.setPen(QPen(colour, dot.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawEllipse(Point(dot.centre), dot.radius, dot.radius);
  }
  void operator()(const TimelineText& text) {
    const QString words = Q(text.text);
    const QPointF baseline(TimelineTextLeft(text, fm.horizontalAdvance(words)), text.at.y);
    if (text.ground) {
      // A light box behind the text.
      p.fillRect(QRectF(baseline.x() - 1, baseline.y() - fm.ascent(),
                        fm.horizontalAdvance(words) + 2, fm.ascent() + fm.descent()),
                 QColor(255, 255, 255, 210));
    }
    p.setPen(Colour(text.role));
    p.drawText(baseline, words);
  }

 private:
  QPainter& p;
  const QFontMetricsF& fm;
};

// The font as the drawing measures it.
TimelineFont Measured(const QFontMetricsF& fm) {
  TimelineFont measure;
  measure.width = [&fm](std::string_view text) {
    return fm.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  };
  measure.ascent = fm.ascent();
  measure.descent = fm.descent();
  measure.lineHeight = fm.height();
  return measure;
}

}  // namespace

QString TimelineDescription(const Derivation& derivation) {
  const QFontMetricsF fm(ScreenFont(kReportFontPixels));
  return Q(SpokenNumbers(BuildTimelineDrawing(derivation, kTimelinePictureSize.width(),
                                              kTimelinePictureSize.height(), Measured(fm))
                             .description));
}

void PaintTimeline(QPainter& painter, const QRect& rect, const Derivation& derivation) {
  painter.save();
  painter.setClipRect(rect);
  painter.fillRect(rect, Qt::white);
  painter.translate(rect.topLeft());
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QFont font = ScreenFont(kReportFontPixels);
  painter.setFont(font);
  const QFontMetricsF fm(font);

  const TimelineDrawing drawing =
      BuildTimelineDrawing(derivation, rect.width(), rect.height(), Measured(fm));
  PrimitivePainter paint(painter, fm);
  for (const TimelinePrimitive& primitive : drawing.primitives) std::visit(paint, primitive);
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
  // A stop of the keyboard, so a screen reader reaches what the picture
  // shows in words.
  setFocusPolicy(Qt::StrongFocus);
}

void TimelineView::SetDerivation(const Derivation* derivation) {
  derivation_ = derivation;
  static const Derivation kNone;
  setAccessibleDescription(TimelineDescription(derivation != nullptr ? *derivation : kNone));
  update();
}

void TimelineView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  static const Derivation kNone;
  PaintTimeline(painter, rect(), derivation_ != nullptr ? *derivation_ : kNone);
}

}  // namespace talvo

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

// The picture's colours: the paper's (white, the series in blue and red,
// the balance in green), or a dark desktop's, where the ground and the
// text are the palette's own and the series' colours are lightened so they
// stand out on it.
struct Colours {
  QColor ground = Qt::white;
  QColor text = Qt::black;
  QColor grid{200, 200, 200};
  QColor input{31, 78, 156};   // payments in, above the axis
  QColor output{178, 34, 34};  // payments out, below the axis
  QColor balance{46, 125, 50};

  QColor Of(TimelineRole role) const {
    switch (role) {
      case TimelineRole::kInput:
        return input;
      case TimelineRole::kOutput:
        return output;
      case TimelineRole::kBalance:
        return balance;
      case TimelineRole::kGrid:
        return grid;
      case TimelineRole::kText:
        break;
    }
    return text;
  }
};

Colours ColoursOf(const QPalette* palette) {
  Colours colours;
  // A light desktop keeps the paper's picture.
  if (palette == nullptr || palette->color(QPalette::Base).lightness() >= 128) return colours;
  colours.ground = palette->color(QPalette::Base);
  colours.text = palette->color(QPalette::Text);
  colours.grid = QColor(96, 96, 96);
  colours.input = QColor(120, 170, 255);
  colours.output = QColor(255, 125, 125);
  colours.balance = QColor(120, 210, 130);
  return colours;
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
  PrimitivePainter(QPainter& painter, const QFontMetricsF& metrics, const Colours& colours)
      : p(painter), fm(metrics), c(colours) {}

  void operator()(const TimelineLine& line) {
    p.setPen(QPen(c.Of(line.role), line.width, line.dotted ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(Point(line.from), Point(line.to));
  }
  void operator()(const TimelinePolyline& line) {
    p.setPen(QPen(c.Of(line.role), line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(Polygon(line.points));
  }
  void operator()(const TimelinePolygon& shape) {
    const QColor colour = c.Of(shape.role);
    p.setPen(QPen(colour, shape.width));
    p.setBrush(colour);
    p.drawPolygon(Polygon(shape.points));
  }
  void operator()(const TimelineBand& band) {
    const QColor colour = c.Of(band.role);
    QColor fill = colour;
    fill.setAlpha(45);
    p.setPen(QPen(colour, band.width));
    p.setBrush(fill);
    p.drawRect(QRectF(QPointF(band.left, band.top), QPointF(band.right, band.bottom)));
  }
  void operator()(const TimelineDot& dot) {
    const QColor colour = c.Of(dot.role);
    p.setPen(QPen(colour, dot.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawEllipse(Point(dot.centre), dot.radius, dot.radius);
  }
  void operator()(const TimelineText& text) {
    const QString words = Q(text.text);
    const QPointF baseline(TimelineTextLeft(text, fm.horizontalAdvance(words)), text.at.y);
    if (text.ground) {
      // A box of the ground's colour behind the text.
      QColor ground = c.ground;
      ground.setAlpha(210);
      p.fillRect(QRectF(baseline.x() - 1, baseline.y() - fm.ascent(),
                        fm.horizontalAdvance(words) + 2, fm.ascent() + fm.descent()),
                 ground);
    }
    p.setPen(c.Of(text.role));
    p.drawText(baseline, words);
  }

 private:
  QPainter& p;
  const QFontMetricsF& fm;
  const Colours& c;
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

void PaintTimeline(QPainter& painter, const QRect& rect, const Derivation& derivation,
                   const QPalette* palette, const QFont* textFont) {
  const Colours colours = ColoursOf(palette);
  painter.save();
  painter.setClipRect(rect);
  painter.fillRect(rect, colours.ground);
  painter.translate(rect.topLeft());
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QFont font = textFont != nullptr ? *textFont : ScreenFont(kReportFontPixels);
  painter.setFont(font);
  const QFontMetricsF fm(font);

  const TimelineDrawing drawing =
      BuildTimelineDrawing(derivation, rect.width(), rect.height(), Measured(fm));
  PrimitivePainter paint(painter, fm, colours);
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
  // The picture's font, set on the view so the screen's text size scales it.
  setFont(ScreenFont(kReportFontPixels));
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
  // On the screen the picture follows the desktop's palette; copied,
  // saved and printed it stays on white paper.
  const QPalette colours = palette();
  const QFont text = font();
  PaintTimeline(painter, rect(), derivation_ != nullptr ? *derivation_ : kNone, &colours, &text);
}

}  // namespace talvo

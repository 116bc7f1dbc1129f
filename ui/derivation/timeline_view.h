// SPDX-License-Identifier: GPL-3.0-or-later
// The time line picture of a derivation: the term axis, the input payments
// as arrows above it and the output payments as arrows below it with their
// amounts, and the balance as a line over the terms. One painting routine
// serves the window, the clipboard image, the PNG and SVG files and print.
#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "derivation_words.h"

namespace talvo {

// The size a picture is exported and copied at, in pixels.
inline constexpr QSize kTimelinePictureSize{1000, 500};
// The picture's resolution as a file: its physical size in a document.
inline constexpr int kTimelinePictureDpi = 96;

// Paints the picture into rect, background included: white paper, or the
// palette's ground and text where a palette of a dark desktop is given; its
// texts in the picture's own font, or in the font given (the screen's text
// size).
void PaintTimeline(QPainter& painter, const QRect& rect, const Derivation& derivation,
                   const QPalette* palette = nullptr, const QFont* font = nullptr);

// The picture at its export size.
QImage TimelineImage(const Derivation& derivation);

// What the picture shows, in words: the legend's items, or why nothing is
// drawn.
QString TimelineDescription(const Derivation& derivation);

class TimelineView : public QWidget {
  Q_OBJECT

 public:
  explicit TimelineView(QWidget* parent = nullptr);

  // The derivation painted; it must outlive the view or be replaced.
  void SetDerivation(const Derivation* derivation);

  QSize sizeHint() const override { return {760, 380}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Derivation* derivation_ = nullptr;
};

}  // namespace talvo

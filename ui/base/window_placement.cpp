// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a window beside the region it must leave clear.
#include "window_placement.h"

#include <QScreen>
#include <algorithm>
#include <utility>

namespace talvo {
namespace {

// The window's rectangle at the top-left corner of a room: the preferred
// size, or the room's where that is smaller.
QRect Fitted(const QRect& room, const QSize& preferred) {
  // A room that starts past the area's edge has a negative size, raised to 0 here: from x 1930 to
  // 1919 the width is -10.
  return QRect(room.topLeft(), preferred.boundedTo(room.size().expandedTo(QSize(0, 0))));
}

bool Holds(const QRect& room, const QSize& smallest) {
  return room.width() >= smallest.width() && room.height() >= smallest.height();
}

// Widened before the product, which could overflow an int.
qint64 Area(const QSize& size) { return qint64{size.width()} * size.height(); }

}  // namespace

QRect PlaceBeside(const QRect& area, const QRect& keepClear, const QSize& preferred,
                  const QSize& smallest) {
  // right() is the last pixel inside: for a region from 0, 800 wide, it is 799, so the room starts
  // at 800 plus the gap.
  const int rightLeft = keepClear.right() + 1 + kBesideGap;
  const int rightTop = std::max(keepClear.top(), area.top());
  const QRect right(QPoint(rightLeft, rightTop), QPoint(area.right(), area.bottom()));
  const int belowTop = keepClear.bottom() + 1 + kBesideGap;
  const int belowLeft = std::max(keepClear.left(), area.left());
  const QRect below(QPoint(belowLeft, belowTop), QPoint(area.right(), area.bottom()));

  if (Holds(right, smallest)) return Fitted(right, preferred);
  if (Holds(below, smallest)) return Fitted(below, preferred);
  const QRect a = Fitted(right, preferred);
  const QRect b = Fitted(below, preferred);
  // Neither room holds the smallest size: the larger fitted area wins, the right one on a tie, and
  // the window may end up below that size.
  return Area(a.size()) >= Area(b.size()) ? a : b;
}

PlacedBeside::PlacedBeside(QWidget* window, std::function<QRect()> keepClear, QSize preferred)
    : window_(window), keepClear_(std::move(keepClear)), preferred_(preferred), frame_(window) {}

void PlacedBeside::Place() {
  const QWidget* parent = window_->parentWidget();
  const QScreen* screen = parent != nullptr ? parent->screen() : window_->screen();
  const QRect clear = keepClear_();
  // Without a screen or a region the window stays where it is and placing_ is unchanged.
  if (screen == nullptr || clear.isEmpty()) return;
  const QMargins frame = frame_.Margins();
  // PlaceBeside works on outer rectangles, so both sizes are grown by the frame.
  frame_.Place(PlaceBeside(screen->availableGeometry(), clear, preferred_.grownBy(frame),
                           window_->minimumSizeHint().grownBy(frame)));
  placing_ = true;
}

void PlacedBeside::Follow(const QEvent* event) {
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && placing_ &&
      frame_.MarginsChanged() &&
      !(window_->windowState() &
        (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
    Place();
    // Place has just set placing_ again; cleared here, so that later frame changes leave the
    // window alone.
    placing_ = false;
  }
}

}  // namespace talvo

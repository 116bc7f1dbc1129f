// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window opens beside the calculator: in the room right of the
// region it must leave clear (the entry fields and the result lines), or
// below it where the room to the right is too narrow. Rectangles are outer
// frames in screen coordinates.
#pragma once

#include <QEvent>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

#include "window_frame.h"

namespace talvo {

// Space kept between the region left clear and the window beside it.
inline constexpr int kBesideGap = 8;

// The outer rectangle for a window of the preferred size, within area and
// clear of keepClear: right of it with its top at the region's top, made
// smaller where the room is smaller. Where the room to the right cannot take
// the window at its smallest size, below the region from its left edge;
// where neither room can, the larger of the two.
QRect PlaceBeside(const QRect& area, const QRect& keepClear, const QSize& preferred,
                  const QSize& smallest);

// A window of the calculator's that opens beside what it must leave clear,
// within the calculator's screen: it asks for its frame there before it is
// shown, and once more after the window manager has framed it (the frame's
// margins are known only then), unless the user has maximised it since.
class PlacedBeside {
 public:
  // keepClear gives the region in screen coordinates, empty where there
  // is none to keep clear (the window then stays where it is); preferred
  // is the window's client size where the screen has room.
  PlacedBeside(QWidget* window, std::function<QRect()> keepClear, QSize preferred);

  // Places the window; done before it is shown.
  void Place();
  // The client size wanted from now on.
  void SetPreferred(QSize preferred) { preferred_ = preferred; }
  // Handed every event of the window: a move or resize that brings the
  // frame's margins places the window again.
  void Follow(const QEvent* event);

 private:
  QWidget* window_;
  std::function<QRect()> keepClear_;
  QSize preferred_;
  WindowFrame frame_;
  bool placing_ = false;  // placed; its frame may not be known yet
};

}  // namespace talvo

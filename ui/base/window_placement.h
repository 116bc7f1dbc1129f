// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window opens beside the calculator: in the room right of the
// region it must leave clear (the entry fields and the result lines), or
// below it where the room to the right is too narrow. Rectangles are outer
// frames in screen coordinates.
#pragma once

#include <QRect>
#include <QSize>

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

}  // namespace talvo

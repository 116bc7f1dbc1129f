// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window opens beside the region it must leave clear: to the right
// while that room takes it at its smallest size, else below, else the
// larger room; never across the region.
#include "base/window_placement.h"

#include <gtest/gtest.h>

namespace talvo::test {
namespace {

TEST(WindowPlacementTest, BesideTheRegionOrBelowIt) {
  // A calculator's fields at the top-left of a 1280 x 900 screen.
  const QRect screen(0, 0, 1280, 900);
  const QRect fields(0, 90, 690, 210);  // right edge 689, bottom 299
  const QSize preferred(862, 685);
  const QSize smallest(500, 300);
  struct Case {
    const char* name;
    QRect area;
    QSize preferred;
    QRect expected;
  } cases[] = {
      {"room right for the whole window", QRect(0, 0, 1700, 900), preferred,
       QRect(698, 90, 862, 685)},
      {"narrower room right: the window narrower", screen, preferred, QRect(698, 90, 582, 685)},
      {"a low screen: the window lower as well", QRect(0, 0, 1280, 600), preferred,
       QRect(698, 90, 582, 510)},
      {"too narrow right: below the fields", QRect(0, 0, 1100, 900), preferred,
       QRect(0, 308, 862, 592)},
      {"neither holds it: the larger room, right", QRect(0, 0, 1150, 500), preferred,
       QRect(698, 90, 452, 410)},
      {"neither holds it: the larger room, below", QRect(0, 0, 900, 560), preferred,
       QRect(0, 308, 862, 252)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect placed = PlaceBeside(c.area, fields, c.preferred, smallest);
    EXPECT_EQ(placed, c.expected);
    EXPECT_FALSE(placed.intersects(fields));
    EXPECT_TRUE(c.area.contains(placed));
  }
}

}  // namespace
}  // namespace talvo::test

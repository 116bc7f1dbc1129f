// SPDX-License-Identifier: GPL-3.0-or-later
// The time line's layout from 1 to 10001 terms: no two term numbers or
// amounts meet, arrows turn into bands only where they would merge, and
// the scales keep the arrows and the balance inside the picture.
#include "timeline_layout.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(TimelineLayout, LabelsNeverMeetAndBandsOnlyWhereArrowsMerge) {
  struct {
    int64_t first;
    int64_t last;
    int64_t termStep;
    bool bands;
  } cases[] = {
      {5, 5, 1, false},        // one term, in the middle
      {1, 5, 1, false},        // the worked example
      {0, 120, 10, false},     // a 120-term loan: arrows 6 pixels apart
      {0, 10000, 1000, true},  // the largest table: bands
      {-10000, 0, 1000, true},
  };
  for (const auto& c : cases) {
    TimelineInput in;
    in.firstTerm = c.first;
    in.lastTerm = c.last;
    in.width = 1000;
    in.height = 500;
    in.textHeight = 16;
    in.termLabelWidth = 48;
    in.inputLabelWidth = 48;
    in.outputLabelWidth = 56;
    in.captionWidth = 48;
    in.inputAmount = 100000;
    in.outputAmount = 1110.21L;
    in.largestBalance = 100000;
    const TimelineLayout l = ComputeTimelineLayout(in);
    const std::string what = std::to_string(c.first) + ".." + std::to_string(c.last);
    EXPECT_EQ(l.termLabelStep, c.termStep) << what;
    EXPECT_EQ(l.bands, c.bands) << what;
    if (c.first < c.last) {
      EXPECT_GE(l.termLabelStep * l.termSpacing, in.termLabelWidth) << what;
      EXPECT_GE(l.amountLabelStep * l.termSpacing, in.outputLabelWidth) << what;
      EXPECT_DOUBLE_EQ(l.X(c.last), l.right) << what;
    } else {
      EXPECT_EQ(l.left, in.width / 2) << what;
    }
    // The numbers at both ends and the caption stay inside the picture.
    EXPECT_GE(l.left - in.termLabelWidth / 2, 0) << what;
    EXPECT_LE(l.right + in.termLabelWidth / 2, l.captionX) << what;
    // The longer arrow and the largest balance reach no further than the
    // drawing area.
    EXPECT_LE(l.axisY - l.inputLength - in.textHeight, l.axisY) << what;
    EXPECT_GE(l.axisY - l.inputLength - in.textHeight, l.top) << what;
    EXPECT_LE(l.axisY + l.outputLength + in.textHeight, l.bottom) << what;
    EXPECT_GE(l.BalanceY(in.largestBalance), l.top) << what;
    EXPECT_LE(l.BalanceY(-in.largestBalance), l.bottom) << what;
    EXPECT_GE(l.outputLength, 24) << what;  // the smaller amount still shows
  }
}

TEST(TimelineLayout, LabelStepsAreOneTwoFive) {
  EXPECT_EQ(LabelStep(100, 40), 1);
  EXPECT_EQ(LabelStep(25, 40), 2);
  EXPECT_EQ(LabelStep(10, 40), 5);
  EXPECT_EQ(LabelStep(3, 40), 20);
  EXPECT_EQ(LabelStep(0.09, 56), 1000);
}

}  // namespace
}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the time line picture: where each term lies, which term
// numbers and amounts get a label so no two labels meet, when the arrows of
// a series lie so close that the series is drawn as one band, and the
// scales of the arrows and the balance. Plain arithmetic on sizes that the
// face measures; the drawing (timeline_drawing.h) places its primitives
// with it.
#pragma once

#include <cstdint>

#include "extended.h"

namespace talvo {

struct TimelineInput {
  int64_t firstTerm = 0;  // the earliest and the latest term shown
  int64_t lastTerm = 0;
  int width = 0;  // the picture, pixels
  int height = 0;
  int textHeight = 0;        // height of a line of label text
  int termLabelWidth = 0;    // the widest term number
  int inputLabelWidth = 0;   // the input amount's label
  int outputLabelWidth = 0;  // the output amount's label
  int captionWidth = 0;      // the axis caption, at the right end of the term numbers
  Extended inputAmount = 0;
  Extended outputAmount = 0;
  Extended largestBalance = 0;  // the largest magnitude of the balance, 0 without one
};

struct TimelineLayout {
  int left = 0;      // x of the first term
  int right = 0;     // x of the last term
  int captionX = 0;  // x of the axis caption
  int top = 0;       // the drawing area between the legend and the term numbers
  int bottom = 0;
  int axisY = 0;                // the term axis; inputs above it, outputs below
  double termSpacing = 0;       // pixels from one term to the next
  int64_t termLabelStep = 1;    // a term number at every multiple of this
  int64_t amountLabelStep = 1;  // an amount at every arrow whose term is a multiple of this
  bool bands = false;           // a series of several terms is drawn as a band, not as arrows
  int inputLength = 0;          // arrow lengths, pixels
  int outputLength = 0;
  double balanceScale = 0;  // pixels per unit of balance, upwards for a positive balance

  double X(int64_t term) const {
    return left + static_cast<double>(term - firstTerm) * termSpacing;
  }
  double BalanceY(Extended balance) const {
    return axisY - static_cast<double>(balance) * balanceScale;
  }
  int64_t firstTerm = 0;
};

// Arrows closer than this merge into a band.
inline constexpr double kMinArrowSpacing = 6;

TimelineLayout ComputeTimelineLayout(const TimelineInput& input);

// The smallest of 1, 2, 5, 10, 20, 50, ... whose multiple of spacing is at
// least the room one label needs.
int64_t LabelStep(double spacing, double room);

}  // namespace talvo

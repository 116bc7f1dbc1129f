// SPDX-License-Identifier: GPL-3.0-or-later
// Time line layout.
#include "timeline_layout.h"

#include <algorithm>
#include <cmath>

namespace talvo {
namespace {

constexpr int kMargin = 16;         // around the drawing
constexpr int kLabelGap = 8;        // between two labels side by side
constexpr int kShortestArrow = 24;  // an amount far below the other still shows

}  // namespace

int64_t LabelStep(double spacing, double room) {
  if (spacing <= 0) return 1;
  constexpr int64_t kMultipliers[] = {1, 2, 5};
  for (int64_t decade = 1; decade <= 1000000000; decade *= 10) {
    for (const int64_t m : kMultipliers) {
      if (static_cast<double>(m * decade) * spacing >= room) return m * decade;
    }
  }
  return 1000000000;
}

TimelineLayout ComputeTimelineLayout(const TimelineInput& in) {
  TimelineLayout l;
  l.firstTerm = in.firstTerm;
  const int64_t terms = std::max<int64_t>(in.lastTerm - in.firstTerm, 0) + 1;
  // Half a label's room at each end, so the first and last numbers fit.
  const int sideRoom = std::max({in.termLabelWidth, in.inputLabelWidth, in.outputLabelWidth}) / 2;
  l.left = kMargin + sideRoom;
  l.captionX = in.width - kMargin - in.captionWidth;
  l.right = std::max(l.captionX - kLabelGap - sideRoom, l.left);
  if (terms == 1) {
    l.left = l.right = in.width / 2;  // one term in the middle
  }
  l.termSpacing = terms > 1 ? static_cast<double>(l.right - l.left) / static_cast<double>(terms - 1)
                            : static_cast<double>(in.width);

  // The legend above, the term numbers below.
  l.top = kMargin + in.textHeight + kLabelGap;
  l.bottom = std::max(in.height - kMargin - in.textHeight - kLabelGap / 2, l.top);
  l.axisY = (l.top + l.bottom) / 2;

  l.termLabelStep = LabelStep(l.termSpacing, in.termLabelWidth + kLabelGap);
  l.amountLabelStep =
      LabelStep(l.termSpacing, std::max(in.inputLabelWidth, in.outputLabelWidth) + kLabelGap);
  l.bands = l.termSpacing < kMinArrowSpacing;

  // Arrows up to the edge of each half, less the room of their labels; the
  // larger amount gets the full length.
  const int half = std::max(l.axisY - l.top, 0);
  const int longest = std::max(half - in.textHeight - kLabelGap, kShortestArrow);
  const Extended largest = std::max(in.inputAmount, in.outputAmount);
  auto length = [&](Extended amount) {
    if (!(largest > 0)) return longest;
    const Extended share = std::clamp(amount / largest, Extended(0), Extended(1));
    return std::max(static_cast<int>(std::lround(static_cast<double>(share) * longest)),
                    kShortestArrow);
  };
  l.inputLength = length(in.inputAmount);
  l.outputLength = length(in.outputAmount);

  // The balance fills nine tenths of each half at its largest.
  l.balanceScale = in.largestBalance > 0 && std::isfinite(static_cast<double>(in.largestBalance))
                       ? 0.9 * half / static_cast<double>(in.largestBalance)
                       : 0;
  return l;
}

}  // namespace talvo

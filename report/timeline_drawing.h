// SPDX-License-Identifier: GPL-3.0-or-later
// The time line picture of a derivation, drawn once for every face: the
// legend, the term axis with its numbers and caption, the balance line and
// its labels, and the input payments as arrows above the axis and the
// output payments below it (a band where the arrows would merge), with
// their amounts. Or, where there is nothing to draw, the lines that say
// why. The result is a list of drawing primitives in painting order, each
// with a colour role; a face measures its font for it and paints the
// primitives, the desktop with QPainter and the web page as SVG. The
// positions come from ComputeTimelineLayout (timeline_layout.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "derivation_words.h"

namespace talvo {

// What a primitive shows; each face gives each role its colour.
enum class TimelineRole {
  kInput,    // payments in: arrows, band and amounts (blue)
  kOutput,   // payments out (red)
  kBalance,  // the balance: its line, dots and labels (green)
  kGrid,     // the faint lines up from the numbered terms (light grey)
  kText,     // the axis, its ticks, the term numbers, the legend's texts, a message (black)
};

// A point of the picture, in pixels from its top left corner.
struct TimelinePoint {
  double x = 0;
  double y = 0;
};

// A straight stroke; a dotted one is the grid's.
struct TimelineLine {
  TimelineRole role = TimelineRole::kText;
  TimelinePoint from;
  TimelinePoint to;
  double width = 1;  // the stroke, pixels
  bool dotted = false;
};

// A stroke through the points, joined and ended round: the balance.
struct TimelinePolyline {
  TimelineRole role = TimelineRole::kBalance;
  std::vector<TimelinePoint> points;
  double width = 1;
};

// A closed shape filled in the role's colour and outlined in it: an
// arrow's head.
struct TimelinePolygon {
  TimelineRole role = TimelineRole::kText;
  std::vector<TimelinePoint> points;
  double width = 1;  // the outline
};

// A rectangle filled with a faint shade of the role's colour and outlined
// in it: a series whose arrows would merge.
struct TimelineBand {
  TimelineRole role = TimelineRole::kText;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width = 1;  // the outline
};

// A round point filled in the role's colour and outlined in it: a term's
// balance.
struct TimelineDot {
  TimelineRole role = TimelineRole::kBalance;
  TimelinePoint centre;
  double radius = 0;
  double width = 1;  // the outline
};

// Which point of a text's baseline its position gives.
enum class TimelineAnchor { kStart, kMiddle, kEnd };

// One line of text in the role's colour, its baseline through at. A text
// on a light ground stays legible where a line passes behind it.
struct TimelineText {
  TimelineRole role = TimelineRole::kText;
  TimelinePoint at;
  TimelineAnchor anchor = TimelineAnchor::kStart;
  std::string text;
  bool ground = false;
};

using TimelinePrimitive = std::variant<TimelineLine, TimelinePolyline, TimelinePolygon,
                                       TimelineBand, TimelineDot, TimelineText>;

struct TimelineDrawing {
  // On a white picture, in painting order: a later one covers an earlier.
  std::vector<TimelinePrimitive> primitives;
  // Where nothing can be drawn, the lines that say why (the primitives
  // then are only these lines as texts, wrapped to the picture's width);
  // empty where the time line is drawn.
  std::vector<std::string> message;
  // What the picture shows in words, for a screen reader: the legend's
  // items, or the message.
  std::string description;
};

// The face's font as the drawing needs it, in the picture's pixels.
struct TimelineFont {
  std::function<double(std::string_view)> width;  // the advance of a text (UTF-8)
  double ascent = 0;                              // from the baseline up to the top of the letters
  double descent = 0;                             // from the baseline down to the bottom
  double lineHeight = 0;                          // from one line of text to the next
};

// The picture's margin, where the legend and a message begin.
inline constexpr double kTimelineMargin = 16;

// The time line of the derivation in a picture of width x height pixels;
// the balance as the Saldo table shows it (ShownClosing).
TimelineDrawing BuildTimelineDrawing(const Derivation& derivation, int width, int height,
                                     const TimelineFont& font);

// The left end of a text placed by its anchor, for a text of the given
// width.
double TimelineTextLeft(const TimelineText& text, double textWidth);

}  // namespace talvo

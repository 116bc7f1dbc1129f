// SPDX-License-Identifier: GPL-3.0-or-later
// The time line of a derivation for an SVG on the web page: the drawing's
// primitives (timeline_drawing.h), the same as the desktop paints, in JSON.
#pragma once

#include <string>

#include "derivation_words.h"

namespace talvo::web {

// The time line for an SVG of the given size, for a monospaced font of the
// given character width and line height:
//   {"description": the picture in words,
//    "shapes": [each primitive in painting order, with its "kind" and "role"]}
// Kinds: "line" (points, width, dotted), "polyline" and "polygon" (points,
// width), "band" (left, top, right, bottom, width), "dot" (x, y, r, width)
// and "text" (x, y, anchor "start", "middle" or "end", ground, text); roles:
// "input", "output", "balance", "grid" and "text". Points are [x, y] pairs.
std::string TimelineJson(const Derivation& derivation, int width, int height, double charWidth,
                         int lineHeight);

// What the time line of a picture of the given size shows, in words read
// with decimal commas: the "description" of TimelineJson.
std::string TimelineDescription(const Derivation& derivation, int width, int height);

}  // namespace talvo::web

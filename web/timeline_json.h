// SPDX-License-Identifier: GPL-3.0-or-later
// The time line of a derivation as drawing instructions for an SVG on the
// web page: the same layout as the desktop's time line, in JSON.
#pragma once

#include <string>

#include "derivation_words.h"

namespace talvo::web {

// The time line for an SVG of the given size, for a monospaced font of the
// given character width and line height; where there is none to draw, the
// lines that say why ({"message":[...]}).
std::string TimelineJson(const Derivation& derivation, int width, int height, double charWidth,
                         int lineHeight);

}  // namespace talvo::web

// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the report's heading fits on one printed line, and the note that
// the heading dialog shows when it does not: a printed line is cut off at
// the page's edge, so the end of a longer heading never reaches the paper.
#pragma once

#include <string>

namespace talvo {

// The note for a heading on a printed line of lineCharacters characters:
// empty when the heading fits, else how many of its characters reach the
// paper. Blanks at the heading's end count for nothing, as nothing of them
// shows.
std::string HeadingFitNote(const std::string& heading, int lineCharacters);

}  // namespace talvo

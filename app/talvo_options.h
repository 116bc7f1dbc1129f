// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's own options: the ones that are answered on standard
// output without opening a window, so they work without a display.
#pragma once

#include <optional>
#include <ostream>

namespace talvo {

// Answers --version or --hjaelp (-h, --help) if the command line holds one,
// and gives the exit status; gives nothing when the program should start.
// Every other argument is left to Qt.
std::optional<int> AnswerWithoutWindow(int argc, char** argv, std::ostream& out);

}  // namespace talvo

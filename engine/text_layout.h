// SPDX-License-Identifier: GPL-3.0-or-later
// Column layout of UTF-8 text: widths, fillers and alignment count
// characters (code points), not bytes, so "Beløb" is five characters wide.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvo {

// Number of characters in a UTF-8 text (continuation bytes do not count).
size_t CharCount(std::string_view text);

// The text with blanks in front up to width characters; a longer text
// stands whole.
std::string RightAligned(std::string_view text, size_t width);

// Blanks that fill a text up to width characters; none for a longer text.
std::string Filler(std::string_view text, size_t width);

// The lines as one text, each behind prefix, separated by newlines.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view prefix = {});

// A text counts as present when it compares greater than one blank, byte
// by byte by value (a text that begins another is the smaller).
inline bool IsPresent(std::string_view text) { return text > std::string_view(" "); }

}  // namespace talvo

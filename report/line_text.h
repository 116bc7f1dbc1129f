// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that must stand as one line, left to right as written: a report's
// heading, and a user's text quoted in a message. Which characters break or
// reorder such a line, and how a message quotes a text so that each of them
// shows as an escape instead of acting on the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvo {

// What keeps a text from standing as one line.
enum class LineTextFault {
  kNone,
  kNotUtf8,      // bytes that are not UTF-8
  kLineControl,  // a control character (C0, DEL, C1), a line or paragraph
                 // separator (U+2028, U+2029), or a character that overrides
                 // or isolates the writing direction (U+202A..U+202E,
                 // U+2066..U+2069)
};

// The first fault that applies: bytes that are not UTF-8 before any other.
LineTextFault CheckLineText(std::string_view text);

// A report's heading is one such line. Every face refuses a heading that
// is not (the heading dialog, the command line, calculation files, the web
// page), with this text.
inline constexpr const char* kHeadingRefusedText =
    "Overskriften må ikke indeholde linjeskift eller andre styretegn";
inline constexpr const char* kHeadingNotUtf8Text = "Overskriften er ikke gyldig UTF-8-tekst";

// Why the heading cannot stand, or nothing when it can.
std::optional<std::string_view> HeadingRefusal(std::string_view heading);

// The text in double quotes on one line: a line break as \n, a tab as \t, a
// quote or a backslash led by a backslash, and each byte of any other
// character named above, or of bytes that are not UTF-8, as \xHH.
std::string QuotedText(std::string_view text);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a calculation file as text: the format's keys, quoting a
// text in a message, the escapes of a heading, and the checks of one line
// (UTF-8 without control characters, "key: text"). Shared by the reader,
// the checker and the writer of calculation files.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace talvo::file_lines {

inline constexpr const char* kModeKey = "beregning";
inline constexpr const char* kHeadingKey = "overskrift";
inline constexpr const char* kTwoDecimalsKey = "to-decimaler";
inline constexpr const char* kResultKey = "resultat";
inline constexpr const char* kEndLine = "slut";
inline constexpr const char* kKnownRateMode = "rentefod kendt";
inline constexpr const char* kUnknownRateMode = "rentefod ukendt";
// The option names of entry fields 1..5.
inline constexpr std::array<const char*, 5> kFieldKeys = {"rente", "ind-terminer", "ind-beloeb",
                                                          "ud-terminer", "ud-beloeb"};

// The keys of a calculation's lines after its mode line.
inline constexpr std::array<const char*, 8> kValueKeys = {
    kFieldKeys[0], kFieldKeys[1], kFieldKeys[2],   kFieldKeys[3],
    kFieldKeys[4], kHeadingKey,   kTwoDecimalsKey, kResultKey};

// The index of a key in kValueKeys, -1 for another key.
int KeyIndex(std::string_view key);

// The text in quotes as one line: a quote or backslash led by a backslash,
// a control character as a hexadecimal escape.
std::string Quoted(std::string_view text);

// A heading is one line of the file: a backslash and the control
// characters that a heading may hold are written as escapes.
std::string EscapedHeading(std::string_view heading);
// The heading a written one stands for; nothing when an escape is unknown.
std::optional<std::string> UnescapedHeading(std::string_view text);

// Why a line cannot be text of the format, if it cannot.
std::optional<std::string> LineTextProblem(std::string_view line);

// How many bytes at the start of a text are printable ASCII characters
// (0x20 to 0x7E), as most of a file's are.
size_t PrintableAsciiPrefix(std::string_view text);

bool IsBlankLine(std::string_view line);

// The text without the blanks at its end.
std::string_view WithoutTrailingBlanks(std::string_view text);

// " (mente du \"x\"?)" where `written` is a near miss of one of the right
// words x: the same but for capitals, Danish letters written as such (ø for
// oe), an underscore or a blank for a hyphen, or blanks around it; else
// nothing.
std::string NearMissHint(std::string_view written, std::initializer_list<std::string_view> right);

// A line "key: text" or "key:" (an empty text).
struct KeyLine {
  std::string_view key;
  std::string_view text;
};
std::optional<KeyLine> SplitKeyLine(std::string_view line);

}  // namespace talvo::file_lines

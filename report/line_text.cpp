// SPDX-License-Identifier: GPL-3.0-or-later
// One-line texts: UTF-8 decoded strictly, so a byte that a terminal or a
// window would read differently never passes as a letter.
#include "line_text.h"

#include <cstdio>

namespace talvo {
namespace {

// The character that starts at byte i and its length in bytes; length 0
// where the bytes there are not UTF-8 (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
struct Decoded {
  char32_t character = 0;
  size_t length = 0;
};

Decoded DecodeAt(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t character = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, character = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, character = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, character = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (length > text.size() - i) return {};
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {};
    character = (character << 6) | (byte(i + k) & 0x3F);
  }
  if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return {};
  }
  return {character, length};
}

// Characters that end a line where they stand or turn the order in which
// the rest of the line is shown.
bool BreaksOrReordersLine(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string HexEscape(unsigned char c) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", c);
  return escape;
}

}  // namespace

LineTextFault CheckLineText(std::string_view text) {
  bool control = false;
  for (size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    if (d.length == 0) return LineTextFault::kNotUtf8;
    control = control || BreaksOrReordersLine(d.character);
    i += d.length;
  }
  return control ? LineTextFault::kLineControl : LineTextFault::kNone;
}

std::optional<std::string_view> HeadingRefusal(std::string_view heading) {
  switch (CheckLineText(heading)) {
    case LineTextFault::kNone:
      return std::nullopt;
    case LineTextFault::kNotUtf8:
      return kHeadingNotUtf8Text;
    case LineTextFault::kLineControl:
      break;
  }
  return kHeadingRefusedText;
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  for (size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    if (d.length == 0) {
      quoted += HexEscape(static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    if (d.character == '"' || d.character == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(d.character);
    } else if (d.character == '\n') {
      quoted += "\\n";
    } else if (d.character == '\t') {
      quoted += "\\t";
    } else if (BreaksOrReordersLine(d.character)) {
      for (size_t k = 0; k < d.length; ++k) {
        quoted += HexEscape(static_cast<unsigned char>(text[i + k]));
      }
    } else {
      quoted.append(text.substr(i, d.length));
    }
    i += d.length;
  }
  return quoted + "\"";
}

}  // namespace talvo

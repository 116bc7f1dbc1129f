// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and lines of calculation files.
#include "calculation_file_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "line_text.h"

namespace talvo::file_lines {
namespace {

// "\xHH" for a byte.
std::string HexEscape(unsigned char c) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", c);
  return escape;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Length of the valid UTF-8 sequence at the start of text, 0 if none.
size_t Utf8SequenceLength(std::string_view text) {
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return 1;
  size_t length = 0;
  unsigned min = 0;
  unsigned code = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, code = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, code = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[k]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

int KeyIndex(std::string_view key) {
  // The keys as views, their lengths counted once.
  static constexpr auto keys = [] {
    std::array<std::string_view, kValueKeys.size()> views;
    for (size_t k = 0; k < kValueKeys.size(); ++k) views[k] = kValueKeys[k];
    return views;
  }();
  for (size_t k = 0; k < keys.size(); ++k) {
    if (key == keys[k]) return static_cast<int>(k);
  }
  return -1;
}

// As a message quotes any text: what would break the message's line or
// turn its order shows as an escape.
std::string Quoted(std::string_view text) { return QuotedText(text); }

std::string EscapedHeading(std::string_view heading) {
  std::string text;
  for (const char ch : heading) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      text += HexEscape(c);
    } else {
      text += ch;
    }
  }
  return text;
}

std::optional<std::string> UnescapedHeading(std::string_view text) {
  if (text.find('\\') == std::string_view::npos) return std::string(text);  // as most are
  std::string heading;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      heading += text[i];
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        heading += '\\';
        break;
      case 'n':
        heading += '\n';
        break;
      case 't':
        heading += '\t';
        break;
      case 'x': {
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        // Only a character of its own: a byte of a longer UTF-8 sequence
        // would make a heading that is not text.
        if (high < 0 || low < 0 || high > 7) return std::nullopt;
        heading += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return heading;
}

namespace {

// Whether each of the eight bytes is a printable ASCII character, 0x20 to
// 0x7E: no byte below 0x20 and none at 0x7F or above.
bool AllPrintableAscii(uint64_t bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  // A byte below 0x20 borrows into its high bit when 0x20 is taken from
  // it; a byte of 0x7F or above has its high bit set once 1 is added (or
  // already had it). Bytes of 0x80 and above are caught by the last term.
  const uint64_t low = bytes - 0x20 * kOnes;
  const uint64_t high = bytes + kOnes;
  return ((low | high | bytes) & kHighBits) == 0;
}

}  // namespace

size_t PrintableAsciiPrefix(std::string_view text) {
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t bytes;
    std::memcpy(&bytes, text.data() + i, 8);
    if (!AllPrintableAscii(bytes)) break;
  }
  while (i < text.size() && text[i] >= 0x20 && text[i] < 0x7F) ++i;
  return i;
}

std::optional<std::string> LineTextProblem(std::string_view line) {
  // Most lines are printable ASCII: eight of their characters at a time.
  for (size_t i = PrintableAsciiPrefix(line); i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) {
      return "linjen indeholder et styretegn (" + HexEscape(c) + ")";
    }
    if (c < 0x80) {  // a character of its own, as most of a file's are
      ++i;
      continue;
    }
    const size_t length = Utf8SequenceLength(line.substr(i));
    if (length == 0) return "linjen er ikke gyldig UTF-8-tekst";
    i += length;
  }
  return std::nullopt;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

namespace {

// A word as the format writes its words: lower case, ASCII, hyphens.
std::string FormatSpelling(std::string_view written) {
  const size_t first = written.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  written = written.substr(first, written.find_last_not_of(' ') - first + 1);
  std::string word;
  for (size_t i = 0; i < written.size(); ++i) {
    const std::string_view rest = written.substr(i);
    auto starts = [&rest](std::string_view a, std::string_view b) {
      return rest.substr(0, a.size()) == a || rest.substr(0, b.size()) == b;
    };
    if (starts("æ", "Æ")) {
      word += "ae";
      ++i;
    } else if (starts("ø", "Ø")) {
      word += "oe";
      ++i;
    } else if (starts("å", "Å")) {
      word += "aa";
      ++i;
    } else if (written[i] == '_') {
      word += '-';
    } else if (written[i] >= 'A' && written[i] <= 'Z') {
      word += static_cast<char>(written[i] - 'A' + 'a');
    } else {
      word += written[i];
    }
  }
  return word;
}

}  // namespace

std::string NearMissHint(std::string_view written, std::initializer_list<std::string_view> right) {
  const std::string spelled = FormatSpelling(written);
  std::string hyphened = spelled;
  std::replace(hyphened.begin(), hyphened.end(), ' ', '-');
  for (const std::string_view word : right) {
    if (written == word) continue;
    if (spelled == word || (word.find(' ') == std::string_view::npos && hyphened == word)) {
      return " (mente du \"" + std::string(word) + "\"?)";
    }
  }
  return {};
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  // The key's letters up to the colon, in one pass.
  size_t colon = 0;
  for (; colon < line.size() && line[colon] != ':'; ++colon) {
    const char c = line[colon];
    if (!((c >= 'a' && c <= 'z') || c == '-')) return std::nullopt;
  }
  if (colon == line.size() || colon == 0) return std::nullopt;
  const std::string_view key = line.substr(0, colon);
  std::string_view rest = line.substr(colon + 1);
  if (!rest.empty()) {
    if (rest[0] != ' ') return std::nullopt;
    rest.remove_prefix(1);
  }
  return KeyLine{key, rest};
}

}  // namespace talvo::file_lines

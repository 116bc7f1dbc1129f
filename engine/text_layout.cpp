// SPDX-License-Identifier: GPL-3.0-or-later
// Character counting and alignment for UTF-8 texts.
#include "text_layout.h"

namespace talvo {

size_t CharCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string Filler(std::string_view text, size_t width) {
  const size_t n = CharCount(text);
  return n < width ? std::string(width - n, ' ') : std::string();
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view prefix) {
  size_t size = 0;
  for (const std::string& line : lines) size += prefix.size() + line.size() + 1;
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text.push_back('\n');
    text.append(prefix);
    text += lines[i];
  }
  return text;
}

std::string RightAligned(std::string_view text, size_t width) {
  std::string line = Filler(text, width);
  line.append(text);
  return line;
}

}  // namespace talvo

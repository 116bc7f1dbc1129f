// SPDX-License-Identifier: GPL-3.0-or-later
// Character counting and alignment for UTF-8 texts.
#include "text_layout.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace talvo {

size_t CharCount(std::string_view text) {
  // Every byte but a UTF-8 continuation byte (10xxxxxx) begins a
  // character; eight bytes at a time, then one by one.
  size_t count = text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t bytes;
    std::memcpy(&bytes, text.data() + i, 8);
    const uint64_t continuation = (bytes >> 7) & ~(bytes >> 6) & 0x0101010101010101ULL;
    count -= static_cast<size_t>(std::popcount(continuation));
  }
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --count;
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

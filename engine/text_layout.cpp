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

std::string RightAligned(std::string_view text, size_t width) {
  std::string line = Filler(text, width);
  line.append(text);
  return line;
}

}  // namespace talvo

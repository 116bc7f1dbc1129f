// SPDX-License-Identifier: GPL-3.0-or-later
// JSON text for the web page.
#include "json_text.h"

#include <cmath>
#include <cstdio>

namespace talvo::web {

// Runs of characters that need no escape go in with one call each: in
// WebAssembly a call that may throw, made where a string must be destroyed
// on the way out, passes through a JavaScript trampoline, so these helpers
// hold no such string of their own, and a 10000-term table is some 375000
// characters.
void AppendJsonString(std::string& out, std::string_view text, std::string_view prefix) {
  out += '"';
  out.append(prefix);
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '"' && c != '\\' && c >= 0x20) continue;
    out.append(text.substr(plain, i - plain));
    if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out.append(escape);
    } else {
      out += '\\';
      out += text[i];
    }
    plain = i + 1;
  }
  out.append(text.substr(plain));
  out += '"';
}

void AppendJsonStrings(std::string& out, const std::vector<std::string>& texts,
                       std::string_view prefix) {
  size_t size = 2;
  for (const std::string& text : texts) size += text.size() + prefix.size() + 3;
  out.reserve(out.size() + size);
  out += '[';
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, texts[i], prefix);
  }
  out += ']';
}

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string out;
  AppendJsonStrings(out, texts);
  return out;
}

std::string JsonString(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendJsonString(out, text);
  return out;
}

std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  return buffer;
}

}  // namespace talvo::web

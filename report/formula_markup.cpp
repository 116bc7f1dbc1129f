// SPDX-License-Identifier: GPL-3.0-or-later
// Formula markup as plain text, HTML and speech.
#include "formula_markup.h"

#include "spoken_text.h"

namespace talvo {
namespace {

// Index of the brace that closes the one at `open`, or npos.
size_t ClosingBrace(std::string_view text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// A plain power or index needs no brackets when it is one word or number.
bool IsOneToken(std::string_view text) {
  for (const char c : text) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) return false;
  }
  return !text.empty();
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void AppendEscaped(std::string& html, char c) {
  switch (c) {
    case '&':
      html += "&amp;";
      break;
    case '<':
      html += "&lt;";
      break;
    case '>':
      html += "&gt;";
      break;
    case '"':
      html += "&quot;";
      break;
    default:
      html += c;
  }
}

// Walks the markup: plain characters go to `text`, a raised or lowered
// group to `group` with its rendered content.
template <typename Text, typename Group>
void WalkMarkup(std::string_view markup, Text text, Group group) {
  for (size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    if ((c == '^' || c == '_') && i + 1 < markup.size() && markup[i + 1] == '{') {
      const size_t close = ClosingBrace(markup, i + 1);
      if (close != std::string_view::npos) {
        group(c == '^', markup.substr(i + 2, close - i - 2));
        i = close;
        continue;
      }
    }
    text(c);
  }
}

// The operators that a voice skips or misreads, in words: the middle dot
// and the slash between blanks, and a minus sign, also one in front of a
// symbol or number (not the hyphen inside a word such as "Inddata-serien").
std::string SpokenOperators(const std::string& text) {
  std::string spoken;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = std::string_view(text).substr(i);
    const bool afterBreak = i == 0 || text[i - 1] == ' ' || text[i - 1] == '(';
    if (rest.starts_with(" · ")) {
      spoken += " gange ";
      i += std::string_view(" · ").size() - 1;
    } else if (rest.starts_with(" / ")) {
      spoken += " divideret med ";
      i += 2;
    } else if (text[i] == '-' && afterBreak && i + 1 < text.size() && text[i + 1] == ' ') {
      spoken += "minus";
    } else if (text[i] == '-' && afterBreak) {
      spoken += "minus ";
    } else {
      spoken += text[i];
    }
  }
  return spoken;
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string html;
  for (const char c : text) AppendEscaped(html, c);
  return html;
}

std::string MarkupToPlain(std::string_view markup) {
  std::string plain;
  WalkMarkup(
      markup, [&](char c) { plain += c; },
      [&](bool raised, std::string_view inner) {
        const std::string content = MarkupToPlain(inner);
        if (raised) {
          plain += IsOneToken(content) ? "^" + content : "^(" + content + ")";
        } else {
          plain += AllDigits(content) ? content : "_" + content;
        }
      });
  return plain;
}

std::string MarkupToHtml(std::string_view markup) {
  std::string html;
  WalkMarkup(
      markup, [&](char c) { AppendEscaped(html, c); },
      [&](bool raised, std::string_view inner) {
        if (!raised && AllDigits(inner)) {
          // A digit index as the subscript digit itself, which stays
          // legible inside a power.
          for (const char d : inner)
            html += std::string("\xE2\x82") + static_cast<char>('\x80' + (d - '0'));
          return;
        }
        const char* tag = raised ? "sup" : "sub";
        html += std::string("<") + tag + ">" + MarkupToHtml(inner) + "</" + tag + ">";
      });
  return html;
}

std::string MarkupToSpoken(std::string_view markup) {
  std::string text;
  WalkMarkup(
      markup, [&](char c) { text += c; },
      [&](bool raised, std::string_view inner) {
        const std::string content = MarkupToSpoken(inner);
        if (raised) {
          text += " opløftet i " + (IsOneToken(content) ? content : "(" + content + ")");
        } else {
          text += " " + content;
        }
      });
  return SpokenOperators(SpokenNumbers(text));
}

}  // namespace talvo

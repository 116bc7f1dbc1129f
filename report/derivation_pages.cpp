// SPDX-License-Identifier: GPL-3.0-or-later
// The printed derivation's pages.
#include "derivation_pages.h"

#include <algorithm>

#include "derivation_text.h"
#include "text_layout.h"

namespace talvo {
namespace {

// In BalanceLines: "Saldo:", the column heading line, one line per row.
constexpr size_t kBalanceHeadingLine = 1;

}  // namespace

std::vector<std::string> DerivationHeadingLines(const std::string& heading) {
  if (!IsPresent(heading)) return {};
  return {heading, " ", " "};
}

std::vector<std::vector<std::string>> PagesWithRepeatedHeading(
    const std::vector<std::string>& lines, size_t headingLine, size_t rowsEnd, int linesPerPage) {
  // With 4 slots, "Saldo:", the heading, five rows, a blank line and a note become three pages:
  // "Saldo:", heading, rows 1-2; heading, rows 3-5; blank line, note.
  const size_t slots = static_cast<size_t>(std::max(linesPerPage, 1));
  // The heading needs a row beside it on its page.
  const bool repeat = slots >= 2 && headingLine < lines.size() && headingLine + 1 < rowsEnd;
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> page;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool lastSlot = page.size() + 1 == slots;
    // A heading line due in the last slot moves to the next page with its first row. Since repeat
    // needs two slots, the page closed here already holds a line.
    if (page.size() == slots || (repeat && i == headingLine && lastSlot)) {
      pages.push_back(std::move(page));
      page.clear();
    }
    if (repeat && page.empty() && i > headingLine && i < rowsEnd) {
      page.push_back(lines[headingLine]);
    }
    page.push_back(lines[i]);
  }
  if (!page.empty()) pages.push_back(std::move(page));
  return pages;
}

std::vector<std::vector<std::string>> BalancePages(const Derivation& derivation, int linesPerPage) {
  const std::vector<std::string> lines = BalanceLines(derivation);
  if (derivation.closing.empty()) {
    // A heading line at the end of the lines turns the repeating off: without rows there is no
    // column heading to repeat.
    return PagesWithRepeatedHeading(lines, lines.size(), lines.size(), linesPerPage);
  }
  // The rows start just after the heading line and take one line each, so 24 rows give a rowsEnd
  // of 26.
  return PagesWithRepeatedHeading(lines, kBalanceHeadingLine,
                                  kBalanceHeadingLine + 1 + derivation.closing.size(),
                                  linesPerPage);
}

std::string PageNumberText(int page, int pageCount) {
  return "Side " + std::to_string(page) + " af " + std::to_string(pageCount);
}

}  // namespace talvo

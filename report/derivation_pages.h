// SPDX-License-Identifier: GPL-3.0-or-later
// The printed derivation's pages. Page 1 holds the heading as the report
// has it (the heading and two blank lines, when one is present) above the
// formula and the time line. The balance lines follow from page 2 in line
// slots, and a page that goes on with the table's rows starts with the
// table's column headings again, so every page of rows can be read alone.
// Every page carries its number, "Side 2 af 4". Plain text and integers, no
// printer.
#pragma once

#include <string>
#include <vector>

#include "derivation_words.h"
#include "page_layout.h"

namespace talvo {

// The lines printed above the formula on page 1.
std::vector<std::string> DerivationHeadingLines(const std::string& heading);

// Lines cut into pages of linesPerPage slots, where lines[headingLine] is a
// table's column heading line and the table's rows follow it up to (not
// including) rowsEnd. A page that starts within the rows starts with the
// heading line again, and the heading line never ends a page above its
// first row. With one slot a page, or headingLine at or beyond the end, the
// lines are cut as they stand.
std::vector<std::vector<std::string>> PagesWithRepeatedHeading(
    const std::vector<std::string>& lines, size_t headingLine, size_t rowsEnd, int linesPerPage);

// The derivation's balance lines (BalanceLines) on their pages: the first of
// these is page 2 of the printout.
std::vector<std::vector<std::string>> BalancePages(const Derivation& derivation, int linesPerPage);

// The printout's pages: page 1 and the balance pages.
inline int DerivationPageCount(const std::vector<std::vector<std::string>>& balancePages) {
  return 1 + static_cast<int>(balancePages.size());
}

// "Side 2 af 4".
std::string PageNumberText(int page, int pageCount);

// y of the page number's line: one line below the last slot's place, in the
// foot margin.
inline int PageNumberTop(const PageLayout& layout) {
  return layout.TopMargin + layout.PrintableHeight + layout.LineHeight;
}

}  // namespace talvo

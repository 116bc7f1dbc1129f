// SPDX-License-Identifier: GPL-3.0-or-later
// The printed derivation's pages: the table's column headings again on
// every page that goes on with its rows, no heading left alone at a page's
// foot, the heading lines of page 1 and the page numbers.
#include "derivation_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "derivation_text.h"
#include "erkl.h"

namespace talvo {
namespace {

using Pages = std::vector<std::vector<std::string>>;

TEST(DerivationPages, ColumnHeadingsOnEveryPageOfRows) {
  // "Saldo:", the heading H, rows r1..r5, a blank line and a note.
  const std::vector<std::string> lines = {"Saldo:", "H", "r1", "r2", "r3", "r4", "r5", " ", "n1"};
  const size_t rowsEnd = 7;
  struct Case {
    const char* name;
    int linesPerPage;
    Pages expected;
  } cases[] = {
      {"all on one page", 20, {lines}},
      {"rows go on: the heading again",
       4,
       {{"Saldo:", "H", "r1", "r2"}, {"H", "r3", "r4", "r5"}, {" ", "n1"}}},
      {"a page that starts with the blank after the rows has no heading",
       3,
       {{"Saldo:", "H", "r1"}, {"H", "r2", "r3"}, {"H", "r4", "r5"}, {" ", "n1"}}},
      {"the heading would end a page: it moves to the next",
       2,
       {{"Saldo:"}, {"H", "r1"}, {"H", "r2"}, {"H", "r3"}, {"H", "r4"}, {"H", "r5"}, {" ", "n1"}}},
      {"one slot a page: the lines as they stand",
       1,
       {{"Saldo:"}, {"H"}, {"r1"}, {"r2"}, {"r3"}, {"r4"}, {"r5"}, {" "}, {"n1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PagesWithRepeatedHeading(lines, 1, rowsEnd, c.linesPerPage), c.expected);
  }
  // No table (a reversed range): the lines are cut as they stand.
  EXPECT_EQ(PagesWithRepeatedHeading({"Saldo:", " ", "n1"}, 3, 3, 2),
            (Pages{{"Saldo:", " "}, {"n1"}}));
  EXPECT_EQ(PagesWithRepeatedHeading({}, 0, 0, 50), Pages{});
}

TEST(DerivationPages, BalanceOfALoanKeepsEveryRowOnce) {
  Erkl core;
  core.ChooseMode(kKnownRate);
  const char* entries[] = {"0.5", "0", "100000", "1..120"};
  for (int f = 1; f <= 4; ++f) core.EnterText(f, entries[f - 1]);
  core.UpdateReadiness();
  core.Calculate();
  const Derivation d = BuildDerivation(core.LastCalculation);
  const std::vector<std::string> lines = BalanceLines(d);
  const std::string heading = lines[1];
  ASSERT_EQ(heading.find("Termin"), 0u);

  const Pages pages = BalancePages(d, 50);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(DerivationPageCount(pages), 4);
  // Without the repeated headings the pages hold the balance lines in order.
  std::vector<std::string> joined;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 2);
    EXPECT_LE(pages[p].size(), 50u);
    EXPECT_EQ(p == 0 ? pages[p][1] : pages[p][0], heading);
    for (size_t s = 0; s < pages[p].size(); ++s) {
      if (p > 0 && s == 0) continue;
      joined.push_back(pages[p][s]);
    }
  }
  EXPECT_EQ(joined, lines);
}

TEST(DerivationPages, HeadingLinesAndPageNumbers) {
  EXPECT_EQ(DerivationHeadingLines("Opgave 7"), (std::vector<std::string>{"Opgave 7", " ", " "}));
  // As the report: no heading lines for an empty heading or one blank.
  EXPECT_TRUE(DerivationHeadingLines("").empty());
  EXPECT_TRUE(DerivationHeadingLines(" ").empty());
  EXPECT_EQ(PageNumberText(2, 4), "Side 2 af 4");
  const PageLayout layout = ComputePageLayout(100, 600, 50 * 100 + 1200, 0);
  EXPECT_EQ(PageNumberTop(layout), 600 + 5000 + 100);
}

}  // namespace
}  // namespace talvo

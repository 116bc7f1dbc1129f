// SPDX-License-Identifier: GPL-3.0-or-later
// The report pages on paper for each kind of choice the print dialog
// offers, on a report of five pages.
#include "page_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvo {
namespace {

// Five pages of 50 slots, the last one partly filled.
const PageLayout kFivePages = ComputePageLayout(100, 600, 50 * 100 + 1200, 230);

PageChoice Ranges(std::vector<PageRange> ranges) {
  PageChoice choice;
  choice.allPages = false;
  choice.ranges = std::move(ranges);
  return choice;
}

PageChoice With(PageChoice choice, PageParity parity, bool lastFirst = false) {
  choice.parity = parity;
  choice.lastPageFirst = lastFirst;
  return choice;
}

PageChoice Copies(PageChoice choice, int copies, bool collate) {
  choice.copies = copies;
  choice.collate = collate;
  return choice;
}

TEST(PageChoice, PagesOnPaper) {
  ASSERT_EQ(kFivePages.PageCount, 5);
  struct {
    const char* name;
    PageChoice choice;
    std::vector<int> pages;
  } cases[] = {
      {"all pages", AllPagesChoice(), {1, 2, 3, 4, 5}},
      {"from-to 2..2", FromToChoice(2, 2), {2}},
      {"from-to cut at the last page", FromToChoice(4, 9), {4, 5}},
      {"from-to beyond the last page", FromToChoice(6, 8), {}},
      {"from-to backwards", FromToChoice(3, 2), {}},
      {"from page 0: one empty page first", FromToChoice(0, 1), {0, 1}},
      {"list 2,4", Ranges({{2, 2}, {4, 4}}), {2, 4}},
      {"list in the order given", Ranges({{4, 5}, {1, 2}}), {4, 5, 1, 2}},
      {"single page 3", Ranges({{3, 3}}), {3}},
      {"overlapping ranges print each page once", Ranges({{2, 4}, {3, 5}, {2, 2}}), {2, 3, 4, 5}},
      {"list partly beyond the last page", Ranges({{5, 7}, {9, 9}}), {5}},
      {"all pages, odd", With(AllPagesChoice(), PageParity::Odd), {1, 3, 5}},
      {"all pages, even", With(AllPagesChoice(), PageParity::Even), {2, 4}},
      {"2..3, odd pages", With(FromToChoice(2, 3), PageParity::Odd), {3}},
      {"2..3, even pages", With(FromToChoice(2, 3), PageParity::Even), {2}},
      {"2..2, odd pages: nothing", With(FromToChoice(2, 2), PageParity::Odd), {}},
      {"list 2,4, odd pages: nothing", With(Ranges({{2, 2}, {4, 4}}), PageParity::Odd), {}},
      {"list 1-3,5, even pages", With(Ranges({{1, 3}, {5, 5}}), PageParity::Even), {2}},
      {"2..4, last page first", With(FromToChoice(2, 4), PageParity::All, true), {4, 3, 2}},
      {"all, odd, last page first", With(AllPagesChoice(), PageParity::Odd, true), {5, 3, 1}},
      {"two copies collated", Copies(FromToChoice(2, 3), 2, true), {2, 3, 2, 3}},
      {"two copies not collated", Copies(FromToChoice(2, 3), 2, false), {2, 2, 3, 3}},
      {"no copies counts as one", Copies(FromToChoice(2, 3), 0, true), {2, 3}},
      {"copies of an empty choice", Copies(FromToChoice(7, 8), 3, true), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ChoosePages(kFivePages, c.choice), c.pages) << c.name;
}

TEST(PageChoice, HugeRangesStayWithinTheReport) {
  // A range reaching far below page 1 prints one empty page, never millions.
  EXPECT_EQ(ChoosePages(kFivePages, FromToChoice(-2000000000, 2)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ChoosePages(kFivePages, FromToChoice(5, 2147483647)), std::vector<int>{5});
}

}  // namespace
}  // namespace talvo

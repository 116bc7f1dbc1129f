// SPDX-License-Identifier: GPL-3.0-or-later
// Page arithmetic: pages, the dialog's default last page, which line each
// slot holds, and the range to print.
#include "page_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvo {
namespace {

// A page of 50 slots: 600 dpi, 100-pixel lines, 50 lines plus two inches.
PageLayout FiftyPerPage(int lines) { return ComputePageLayout(100, 600, 50 * 100 + 1200, lines); }

std::vector<int> LinesOnPage(const PageLayout& p, int page) {
  std::vector<int> lines;
  for (int s = 0; s < p.LinesPerPage; ++s) {
    if (const int i = ReportLineAt(p, page, s); i >= 0) lines.push_back(i);
  }
  return lines;
}

TEST(PageLayout, MarginsAndSlots) {
  const PageLayout p = FiftyPerPage(17);
  EXPECT_EQ(p.LeftMargin, 300);
  EXPECT_EQ(p.TopMargin, 600);
  EXPECT_EQ(p.BottomMargin, 600);
  EXPECT_EQ(p.PrintableHeight, 5000);
  EXPECT_EQ(p.LinesPerPage, 50);
  EXPECT_EQ(SlotTop(p, 0), 600);
  EXPECT_EQ(SlotTop(p, 3), 900);
  EXPECT_EQ(p.PageCount, 1);
}

TEST(PageLayout, PageCountsAndDefaultLastPage) {
  struct {
    int lines, pages, defaultTo;
  } cases[] = {{100, 2, 2}, {101, 3, 2}, {120, 3, 3}, {1, 1, 0}, {50, 1, 1}, {51, 2, 1}};
  for (const auto& c : cases) {
    const PageLayout p = FiftyPerPage(c.lines);
    EXPECT_EQ(p.PageCount, c.pages) << c.lines;
    EXPECT_EQ(p.DefaultToPage, c.defaultTo) << c.lines;
  }
}

TEST(PageLayout, LinesOfEachPage) {
  const PageLayout p = FiftyPerPage(120);
  std::vector<int> second(50), third(20);
  for (int i = 0; i < 50; ++i) second[i] = 50 + i;
  for (int i = 0; i < 20; ++i) third[i] = 100 + i;
  EXPECT_EQ(LinesOnPage(p, 2), second);
  EXPECT_EQ(LinesOnPage(p, 3), third);
  EXPECT_EQ(ReportLineAt(p, 3, 20), -1);  // the remaining slots stay empty
  EXPECT_TRUE(LinesOnPage(p, 0).empty());
  EXPECT_TRUE(LinesOnPage(p, 4).empty());
  EXPECT_EQ(LinesOnPage(FiftyPerPage(101), 3), std::vector<int>{100});
}

TEST(PageLayout, RangeToPrint) {
  const PageLayout p = FiftyPerPage(120);
  const PageRange all = ChoosePageRange(p, true, 2, 2);
  EXPECT_EQ(all.first, 1);
  EXPECT_EQ(all.last, 3);
  const PageRange two = ChoosePageRange(p, false, 2, 2);
  EXPECT_EQ(two.first, 2);
  EXPECT_EQ(two.last, 2);
  const PageRange cut = ChoosePageRange(p, false, 2, 9);  // more pages than the layout has
  EXPECT_EQ(cut.last, 3);
  EXPECT_TRUE(ChoosePageRange(p, false, 4, 5).empty());  // beyond the last page
  EXPECT_TRUE(ChoosePageRange(p, false, 3, 2).empty());
}

TEST(PageLayout, PrintableHeightBelowOneLine) {
  const PageLayout p = ComputePageLayout(100, 600, 1250, 3);
  EXPECT_EQ(p.PrintableHeight, 50);
  EXPECT_EQ(p.LinesPerPage, 1);
  EXPECT_EQ(p.PageCount, 3);
  EXPECT_EQ(ReportLineAt(p, 2, 0), 1);
  const PageLayout zero = ComputePageLayout(0, 600, 7000, 3);  // no division by zero
  EXPECT_GE(zero.LinesPerPage, 1);
}

}  // namespace
}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The pages on paper for a print dialog's choice.
#include "page_choice.h"

#include <algorithm>
#include <set>

namespace talvo {

PageChoice AllPagesChoice() { return PageChoice{}; }

PageChoice FromToChoice(int fromPage, int toPage) {
  PageChoice choice;
  choice.allPages = false;
  choice.ranges.push_back({fromPage, toPage});
  return choice;
}

namespace {

bool KeptByParity(int page, PageParity parity) {
  switch (parity) {
    case PageParity::Odd:
      // Page 0 counts as even: Odd drops it and Even keeps it.
      return page % 2 != 0;
    case PageParity::Even:
      return page % 2 == 0;
    case PageParity::All:
      break;
  }
  return true;
}

}  // namespace

std::vector<int> ChoosePages(const PageLayout& layout, const PageChoice& choice) {
  std::vector<PageRange> ranges = choice.ranges;
  if (choice.allPages) ranges = {ChoosePageRange(layout, true, 0, 0)};

  std::vector<int> pages;
  std::set<int> listed;
  for (const PageRange& asked : ranges) {
    // Each range is cut on its own; one that ends before it starts adds no pages.
    const PageRange range = ChoosePageRange(layout, false, asked.first, asked.last);
    // Pages below 1 hold no lines; page 0 stands for all of them.
    for (int page = std::max(range.first, 0); page <= range.last; ++page) {
      // insert tells whether the page is new, so 1-3 followed by 2-5 lists 1, 2, 3, 4, 5, each at
      // its first place.
      if (KeptByParity(page, choice.parity) && listed.insert(page).second) pages.push_back(page);
    }
  }
  // Turned before the copies are made, so pages 1 to 3 in two copies give 3, 2, 1, 3, 2, 1
  // collated and 3, 3, 2, 2, 1, 1 otherwise.
  if (choice.lastPageFirst) std::reverse(pages.begin(), pages.end());

  // Zero or a negative number still prints one copy, and the reserve below never gets a negative
  // factor.
  const int copies = std::max(choice.copies, 1);
  std::vector<int> paper;
  paper.reserve(pages.size() * copies);
  if (choice.collate) {
    for (int c = 0; c < copies; ++c) paper.insert(paper.end(), pages.begin(), pages.end());
  } else {
    for (int page : pages) paper.insert(paper.end(), copies, page);
  }
  return paper;
}

}  // namespace talvo

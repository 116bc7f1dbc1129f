// SPDX-License-Identifier: GPL-3.0-or-later
// Which report pages go on paper, and in which order, from the choice made
// in the print dialog: all pages or a list of page ranges, odd or even
// pages, the last page first, and copies the program makes itself. Plain
// integers, no printer.
#pragma once

#include <vector>

#include "page_layout.h"

namespace talvo {

enum class PageParity { All, Odd, Even };

struct PageChoice {
  bool allPages = true;
  // Without allPages: the ranges (pages counted from 1) in the order given.
  std::vector<PageRange> ranges;
  PageParity parity = PageParity::All;  // counted on the report's page numbers
  bool lastPageFirst = false;
  // Copies made by repeating pages; 1 when the printer makes the copies.
  int copies = 1;
  bool collate = true;  // whole sets one after the other, else each page n times
};

// Every page of the report.
PageChoice AllPagesChoice();
// The pages from..to, as the dialog's from-to range gives them.
PageChoice FromToChoice(int fromPage, int toPage);

// The report pages to print, in printing order. Each range is cut at the
// layout's last page, and a page already listed is not printed again; the
// parity then keeps the odd or the even page numbers, and the order and the
// copies apply last. A range starting below page 1 prints one empty page
// ahead of page 1, as page 0 holds no report lines.
std::vector<int> ChoosePages(const PageLayout& layout, const PageChoice& choice);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Page arithmetic of a printed report: margins, line slots per page, the
// number of pages, which report line each slot holds, and the pages to
// print from the print dialog's choice. Plain integers, no printer.
#pragma once

namespace talvo {

struct PageLayout {
  int LineHeight = 1;       // height of one line slot, printer pixels
  int LeftMargin = 0;       // x of every printed line: half an inch
  int TopMargin = 0;        // y of the first slot: one inch
  int BottomMargin = 0;     // kept free at the foot: one inch
  int PrintableHeight = 0;  // page height less both margins
  int LinesPerPage = 1;     // at least 1
  int LineCount = 0;        // report lines to print
  int PageCount = 0;        // pages for all lines
  int DefaultToPage = 0;    // the dialog's first last page
};

// The layout from the measured text height of "Wg", the printer's pixels
// per inch, its page height and the report's line count.
PageLayout ComputePageLayout(int lineHeight, int ppi, int pageHeight, int lineCount);

// Index (from 0) of the report line in slot `slot` (from 0) of page `page`
// (from 1), or -1 when the slot stays empty.
int ReportLineAt(const PageLayout& layout, int page, int slot);

// y of the top of a slot.
inline int SlotTop(const PageLayout& layout, int slot) {
  return layout.TopMargin + slot * layout.LineHeight;
}

// How many characters of a line in a monospaced printer font fit from the
// left margin to the right edge of a page pageWidth pixels wide, when a
// sample of sampleCharacters characters prints sampleWidth pixels wide (a
// long sample carries the fraction of a pixel in each character's width).
// The rest of a longer line is cut off at the edge.
int LineCharacters(const PageLayout& layout, int pageWidth, int sampleWidth, int sampleCharacters);

struct PageRange {
  int first = 1;
  int last = 0;  // nothing is printed when last < first
  bool empty() const { return last < first; }
};

// The pages to print: all pages, or the dialog's from-to range cut at the
// last page of the layout.
PageRange ChoosePageRange(const PageLayout& layout, bool allPages, int fromPage, int toPage);

}  // namespace talvo

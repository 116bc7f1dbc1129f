// SPDX-License-Identifier: GPL-3.0-or-later
// Page arithmetic; every division truncates toward zero.
#include "page_layout.h"

#include <algorithm>

namespace talvo {

PageLayout ComputePageLayout(int lineHeight, int ppi, int pageHeight, int lineCount) {
  PageLayout p;
  // A font always has a height; a zero from a broken printer driver must not
  // divide by zero.
  p.LineHeight = std::max(lineHeight, 1);
  p.LeftMargin = ppi / 2;
  p.TopMargin = ppi;
  p.BottomMargin = ppi;
  p.PrintableHeight = pageHeight - p.TopMargin - p.BottomMargin;
  p.LinesPerPage = std::max(p.PrintableHeight / p.LineHeight, 1);
  p.LineCount = lineCount;
  p.PageCount = (p.LineCount + p.LinesPerPage - 1) / p.LinesPerPage;
  // One less when the last page would hold only the closing blank line.
  p.DefaultToPage = (p.LineCount + p.LinesPerPage - 2) / p.LinesPerPage;
  return p;
}

int ReportLineAt(const PageLayout& layout, int page, int slot) {
  if (slot < 0 || slot >= layout.LinesPerPage) return -1;
  const long long i = static_cast<long long>(page - 1) * layout.LinesPerPage + slot;
  return i >= 0 && i < layout.LineCount ? static_cast<int>(i) : -1;
}

int LineCharacters(const PageLayout& layout, int pageWidth, int sampleWidth, int sampleCharacters) {
  if (sampleWidth <= 0 || sampleCharacters <= 0) return 0;
  const long long room = std::max(pageWidth - layout.LeftMargin, 0);
  return static_cast<int>(room * sampleCharacters / sampleWidth);
}

PageRange ChoosePageRange(const PageLayout& layout, bool allPages, int fromPage, int toPage) {
  if (allPages) return {1, layout.PageCount};
  return {fromPage, std::min(layout.PageCount, toPage)};
}

}  // namespace talvo

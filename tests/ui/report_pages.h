// SPDX-License-Identifier: GPL-3.0-or-later
// Which report page each page of a printed PDF holds, found by its text,
// so a test can compare what came out with the pages the user chose.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "page_layout.h"
#include "ui/pdf_reader.h"

namespace talvo::test {

// The text of lines with runs of blanks made one and blank lines left out:
// the columns of pdftotext's layout need not match to the character.
inline QStringList Simplified(const QStringList& lines) {
  QStringList kept;
  for (const QString& line : lines) {
    if (const QString s = line.simplified(); !s.isEmpty()) kept << s;
  }
  return kept;
}

// The report page (from 1) that each page of the PDF holds, in the PDF's
// order; 0 for a page that holds none of them.
inline std::vector<int> ReportPagesIn(const QString& pdf, const std::vector<std::string>& lines,
                                      const PageLayout& layout) {
  std::vector<QStringList> reportPages(layout.PageCount + 1);
  for (int p = 1; p <= layout.PageCount; ++p) {
    QStringList page;
    for (int s = 0; s < layout.LinesPerPage; ++s) {
      if (const int i = ReportLineAt(layout, p, s); i >= 0)
        page << QString::fromStdString(lines[i]);
    }
    reportPages[p] = Simplified(page);
  }
  std::vector<int> found;
  for (const QStringList& page : PdfPages(pdf)) {
    const QStringList text = Simplified(page);
    int match = 0;
    for (int p = 1; p <= layout.PageCount && match == 0; ++p) {
      if (text == reportPages[p]) match = p;
    }
    found.push_back(match);
  }
  return found;
}

}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the report to a PDF file and reading it back: pages, the line in
// every slot, page ranges, and the print command with its dialog.
#include <QFile>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include "look.h"
#include "report.h"
#include "report_printer.h"
#include "ui/pdf_reader.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

const QFont kReportFont = PixelFont("Courier New", 13);

void UsePdf(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A4));
}

// The core after a known-rate calculation, with its report built.
void Calculate(Erkl& core, const char* rate, const char* in, const char* amount, const char* out) {
  core.ChooseMode(kKnownRate);
  const char* entries[] = {rate, in, amount, out};
  for (int f = 1; f <= 4; ++f) core.EnterText(f, entries[f - 1]);
  core.UpdateReadiness();
  core.Calculate();
  BuildReport(core, "");
}

QString RightTrimmed(QString s) {
  while (!s.isEmpty() && s.back() == ' ') s.chop(1);
  return s;
}

// Checks that the pages of the PDF hold exactly the report lines of the
// pages first..last by the layout, in their slots.
void ExpectPagesHoldTheirLines(const QString& pdf, const std::vector<std::string>& lines,
                               const PageLayout& layout, int first, int last) {
  const QList<QStringList> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), last - first + 1);
  // The page's left edge in text columns, from the title line at column 0.
  const int indent = pages[0].isEmpty() ? 0 : pages[0][0].indexOf(QRegularExpression("\\S"));
  for (int p = first; p <= last; ++p) {
    QStringList expected;
    for (int s = 0; s < layout.LinesPerPage; ++s) {
      const int i = ReportLineAt(layout, p, s);
      expected << (i < 0 ? QString() : RightTrimmed(QString::fromStdString(lines[i])));
    }
    while (!expected.isEmpty() && expected.last().isEmpty()) expected.removeLast();
    QStringList actual;
    for (const QString& line : pages[p - first]) actual << RightTrimmed(line.mid(indent));
    EXPECT_EQ(actual, expected) << "page " << p;
  }
}

class PrintTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  Erkl core;
  QString Pdf(const char* name) { return dir.filePath(name); }
};

TEST_F(PrintTest, WorkedExampleOnOnePage) {
  Calculate(core, "5", "1..3", "100", "4..6");
  ASSERT_EQ(core.ReportLines.size(), 17u);
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, Pdf("example.pdf"));
  const PageLayout layout = MeasurePageLayout(printer, kReportFont, 17);
  EXPECT_EQ(layout.PageCount, 1);
  EXPECT_EQ(layout.LeftMargin, printer.logicalDpiY() / 2);
  ASSERT_TRUE(PrintReportPages(printer, kReportFont, core.ReportLines, true, 0, 0));
  EXPECT_EQ(PdfPageCount(Pdf("example.pdf")), 1);
  ExpectPagesHoldTheirLines(Pdf("example.pdf"), core.ReportLines, layout, 1, 1);
}

TEST_F(PrintTest, LargestReportOnAllItsPagesAndARange) {
  Calculate(core, "5", "0..10000", "1000", "1..10000");
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, Pdf("all.pdf"));
  const PageLayout layout =
      MeasurePageLayout(printer, kReportFont, static_cast<int>(core.ReportLines.size()));
  ASSERT_GT(layout.PageCount, 50);
  ASSERT_TRUE(PrintReportPages(printer, kReportFont, core.ReportLines, true, 0, 0));
  EXPECT_EQ(PdfPageCount(Pdf("all.pdf")), layout.PageCount);
  ExpectPagesHoldTheirLines(Pdf("all.pdf"), core.ReportLines, layout, 1, layout.PageCount);

  QPrinter second(QPrinter::HighResolution);
  UsePdf(second, Pdf("two.pdf"));
  ASSERT_TRUE(PrintReportPages(second, kReportFont, core.ReportLines, false, 2, 2));
  EXPECT_EQ(PdfPageCount(Pdf("two.pdf")), 1);
  // Page 2 printed alone: its lines in slots 0 onward; the title of page 1
  // gives no column here, so compare with the table's own columns.
  const QList<QStringList> pages = PdfPages(Pdf("two.pdf"));
  ASSERT_EQ(pages.size(), 1);
  const QString firstOnPage = QString::fromStdString(core.ReportLines[layout.LinesPerPage]);
  EXPECT_TRUE(pages[0][0].endsWith(RightTrimmed(firstOnPage)));
  EXPECT_EQ(pages[0].size(), layout.LinesPerPage);
}

TEST_F(PrintTest, RangeBeyondTheLastPagePrintsNothing) {
  Calculate(core, "5", "1..3", "100", "4..6");
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, Pdf("none.pdf"));
  ASSERT_TRUE(PrintReportPages(printer, kReportFont, core.ReportLines, false, 3, 5));
  // The job is begun and ended with nothing drawn on it.
  for (const QStringList& page : PdfPages(Pdf("none.pdf"))) EXPECT_TRUE(page.isEmpty());
  EXPECT_LE(PdfPageCount(Pdf("none.pdf")), 1);
}

TEST_F(PrintTest, PrinterFontIsTenPoints) {
  EXPECT_EQ(PrinterFont(kReportFont).pointSize(), 10);
  EXPECT_EQ(PrinterFont(kReportFont).family(), "Courier New");
}

// The print command of the main window, with the dialog worked by the test.
class PrintCommandTest : public UiTest {
 protected:
  QTemporaryDir dir;
};

TEST_F(PrintCommandTest, DialogAcceptedPrintsTheChosenRange) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "0..10000");
  TypeAndEnter(3, "1000");
  TypeAndEnter(4, "1..10000");
  const QString pdf = dir.filePath("range.pdf");
  int maxPage = 0;
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    EXPECT_EQ(dialog.minPage(), 1);
    EXPECT_EQ(dialog.fromPage(), 1);
    maxPage = dialog.maxPage();
    EXPECT_EQ(dialog.toPage(), maxPage);  // the last page holds more than the closing line
    EXPECT_EQ(dialog.options() & QAbstractPrintDialog::PrintSelection, 0);
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
    UsePdf(*dialog.printer(), pdf);
    dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    dialog.setFromTo(2, 3);
    return true;
  });
  form1->Udskriv1->trigger();  // Ctrl+P
  EXPECT_GT(maxPage, 50);
  EXPECT_EQ(PdfPageCount(pdf), 2);
  const std::vector<std::string> report = core.ReportLines;

  // The panel's print button does the same; the range kind is kept.
  const QString pdf2 = dir.filePath("again.pdf");
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    EXPECT_EQ(dialog.printRange(), QAbstractPrintDialog::PageRange);
    dialog.printer()->setOutputFileName(pdf2);
    dialog.setFromTo(maxPage, maxPage + 5);
    return true;
  });
  QTest::mouseClick(panel().SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(PdfPageCount(pdf2), 1);
  EXPECT_EQ(core.ReportLines, report);
}

TEST_F(PrintCommandTest, DialogCancelledPrintsNothing) {
  form1->Rentefodkendt1->trigger();
  const QString pdf = dir.filePath("cancel.pdf");
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    UsePdf(*dialog.printer(), pdf);
    return false;
  });
  // Printing works before any calculation: the report of the untouched table.
  form1->Udskriv1->trigger();
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(core.ReportLines.size(), 9u);
}

TEST_F(PrintCommandTest, JobThatCannotBeginIsReported) {
  const QStringList& shown = boxes.warnings;
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    UsePdf(*dialog.printer(), "/nonexistent-folder/talvo.pdf");
    return true;
  });
  form1->Udskriv1->trigger();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith("Udskriften kunne ikke startes."));
}

}  // namespace
}  // namespace talvo::test

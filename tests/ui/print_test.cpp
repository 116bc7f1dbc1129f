// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the report to a PDF file and reading it back: pages, the line in
// every slot, page ranges, and the print command with its dialog.
#include <QFile>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <sstream>
#include <string>

#include "base/look.h"
#include "derivation/derivation_window.h"
#include "heading_dialog.h"
#include "print/derivation_printer.h"
#include "print/print_job_problem.h"
#include "print/report_printer.h"
#include "report.h"
#include "ui/notice_watcher.h"
#include "ui/pdf_reader.h"
#include "ui/report_pages.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

const QFont kReportFont = ScreenFont(kReportFontPixels);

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

// Where two pages' lines first part, for a failure message.
std::string FirstDifference(const QStringList& actual, const QStringList& expected) {
  const qsizetype shared = std::min(actual.size(), expected.size());
  for (qsizetype i = 0; i < shared; ++i) {
    if (actual[i] != expected[i]) {
      return "slot " + std::to_string(i) + " holds \"" + actual[i].toStdString() + "\", not \"" +
             expected[i].toStdString() + '"';
    }
  }
  return std::to_string(actual.size()) + " lines, not " + std::to_string(expected.size());
}

// Whether the pages of the PDF hold exactly the report lines of the pages
// first..last by the layout, in their slots. A failure names each page that
// differs, with its first differing slot.
::testing::AssertionResult PagesHoldTheirLines(const QString& pdf,
                                               const std::vector<std::string>& lines,
                                               const PageLayout& layout, int first, int last) {
  const QList<QStringList> pages = PdfPages(pdf);
  if (pages.size() != last - first + 1) {
    return ::testing::AssertionFailure()
           << "the PDF has " << pages.size() << " pages, not " << last - first + 1 << " (pages "
           << first << ".." << last << ")";
  }
  // The page's left edge in text columns, from the title line at column 0.
  const int indent = pages[0].isEmpty() ? 0 : pages[0][0].indexOf(QRegularExpression("\\S"));
  std::ostringstream mismatches;
  for (int p = first; p <= last; ++p) {
    QStringList expected;
    for (int s = 0; s < layout.LinesPerPage; ++s) {
      const int i = ReportLineAt(layout, p, s);
      expected << (i < 0 ? QString() : RightTrimmed(QString::fromStdString(lines[i])));
    }
    while (!expected.isEmpty() && expected.last().isEmpty()) expected.removeLast();
    QStringList actual;
    for (const QString& line : pages[p - first]) actual << RightTrimmed(line.mid(indent));
    if (actual != expected)
      mismatches << "\n  page " << p << ": " << FirstDifference(actual, expected);
  }
  if (mismatches.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pages differ from the report:" << mismatches.str();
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
  ASSERT_EQ(PrintReportPages(printer, kReportFont, core.ReportLines, AllPagesChoice()),
            PrintOutcome::Printed);
  EXPECT_EQ(PdfPageCount(Pdf("example.pdf")), 1);
  EXPECT_TRUE(PagesHoldTheirLines(Pdf("example.pdf"), core.ReportLines, layout, 1, 1));
}

TEST_F(PrintTest, LargestReportOnAllItsPagesAndARange) {
  Calculate(core, "5", "0..10000", "1000", "1..10000");
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, Pdf("all.pdf"));
  const PageLayout layout =
      MeasurePageLayout(printer, kReportFont, static_cast<int>(core.ReportLines.size()));
  ASSERT_GT(layout.PageCount, 50);
  ASSERT_EQ(PrintReportPages(printer, kReportFont, core.ReportLines, AllPagesChoice()),
            PrintOutcome::Printed);
  EXPECT_EQ(PdfPageCount(Pdf("all.pdf")), layout.PageCount);
  EXPECT_TRUE(PagesHoldTheirLines(Pdf("all.pdf"), core.ReportLines, layout, 1, layout.PageCount));

  QPrinter second(QPrinter::HighResolution);
  UsePdf(second, Pdf("two.pdf"));
  ASSERT_EQ(PrintReportPages(second, kReportFont, core.ReportLines, FromToChoice(2, 2)),
            PrintOutcome::Printed);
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
  ASSERT_EQ(PrintReportPages(printer, kReportFont, core.ReportLines, FromToChoice(3, 5)),
            PrintOutcome::Printed);
  // The job is begun and ended with nothing drawn on it.
  for (const QStringList& page : PdfPages(Pdf("none.pdf"))) EXPECT_TRUE(page.isEmpty());
  EXPECT_LE(PdfPageCount(Pdf("none.pdf")), 1);
}

TEST_F(PrintTest, PrinterFontIsTenPoints) {
  EXPECT_EQ(PrinterFont(kReportFont).pointSize(), 10);
  EXPECT_EQ(PrinterFont(kReportFont).family(), "Courier New");
}

// A printer driver that fails as told: it refuses to begin, refuses a new
// page, or ends the job in an error or aborted state. A4 at 1200 dpi.
struct Breakdown {
  const char* name;
  bool begins = true;
  bool takesNewPages = true;
  QPrinter::PrinterState atEnd = QPrinter::Idle;
};

class FailingEngine : public QPaintEngine, public QPrintEngine {
 public:
  explicit FailingEngine(const Breakdown& how) : how_(how) {}
  bool begin(QPaintDevice*) override {
    state_ = how_.begins ? QPrinter::Active : QPrinter::Error;
    return how_.begins;
  }
  bool end() override {
    state_ = how_.atEnd;
    return true;
  }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  Type type() const override { return QPaintEngine::User; }
  void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
  QVariant property(PrintEnginePropertyKey) const override { return {}; }
  bool newPage() override { return how_.takesNewPages; }
  bool abort() override {
    state_ = QPrinter::Aborted;
    return true;
  }
  int metric(QPaintDevice::PaintDeviceMetric m) const override {
    switch (m) {
      case QPaintDevice::PdmWidth:
        return 9921;
      case QPaintDevice::PdmHeight:
        return 14031;
      case QPaintDevice::PdmWidthMM:
        return 210;
      case QPaintDevice::PdmHeightMM:
        return 297;
      case QPaintDevice::PdmDpiX:
      case QPaintDevice::PdmDpiY:
      case QPaintDevice::PdmPhysicalDpiX:
      case QPaintDevice::PdmPhysicalDpiY:
        return 1200;
      case QPaintDevice::PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return 1;
    }
  }
  QPrinter::PrinterState printerState() const override { return state_; }

 private:
  Breakdown how_;
  QPrinter::PrinterState state_ = QPrinter::Idle;
};

// The engine outlives the printer that uses it: a base class is destroyed
// after the classes that follow it.
struct EngineHolder {
  explicit EngineHolder(const Breakdown& how) : engine(how) {}
  FailingEngine engine;
};

class FailingPrinter : private EngineHolder, public QPrinter {
 public:
  explicit FailingPrinter(const Breakdown& how)
      : EngineHolder(how), QPrinter(QPrinter::HighResolution) {
    setEngines(&engine, &engine);
  }
};

TEST_F(PrintTest, PrinterFailuresAreToldOnceEach) {
  Calculate(core, "5", "1..100", "100", "101..200");
  const struct {
    Breakdown how;
    PrintOutcome outcome;
    const char* message;
  } cases[] = {
      {{"cannot begin", false}, PrintOutcome::NotBegun, kJobNotBegun},
      {{"refuses the second page", true, false}, PrintOutcome::Failed, kPrinterFailed},
      {{"ends in an error state", true, true, QPrinter::Error},
       PrintOutcome::Failed,
       kPrinterFailed},
      {{"aborts the job", true, true, QPrinter::Aborted}, PrintOutcome::Aborted, kJobAborted},
      {{"works", true, true, QPrinter::Idle}, PrintOutcome::Printed, ""},
  };
  for (const auto& c : cases) {
    FailingPrinter printer(c.how);
    const PrintOutcome outcome =
        PrintReportPages(printer, kReportFont, core.ReportLines, AllPagesChoice());
    EXPECT_EQ(outcome, c.outcome) << c.how.name;
    // Not a print queue, so the message is the printer's alone.
    EXPECT_EQ(PrintJobProblem(outcome, printer), QString(c.message)) << c.how.name;
  }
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
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "4..6");
  const QString pdf = dir.filePath("cancel.pdf");
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    UsePdf(*dialog.printer(), pdf);
    return false;
  });
  form1->Udskriv1->trigger();
  EXPECT_EQ(boxes.dialogs, QStringList{"PrintDialog1"});
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(core.ReportLines.size(), 17u);
}

TEST_F(PrintCommandTest, PdfFileGetsCopiesPageOrderAndTheJobName) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..250");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "251..500");
  forms.Overskrif->Heading = "Opgave 7";
  const QString pdf = dir.filePath("copies.pdf");
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    UsePdf(*dialog.printer(), pdf);
    dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    dialog.setFromTo(2, 3);
    // A PDF file cannot make copies itself, so the program paints them.
    dialog.printer()->setCopyCount(2);
    dialog.printer()->setPageOrder(QPrinter::LastPageFirst);
    return true;
  });
  form1->Udskriv1->trigger();
  EXPECT_EQ(boxes.warnings, QStringList());
  QPrinter a4(QPrinter::HighResolution);
  UsePdf(a4, dir.filePath("layout.pdf"));
  const PageLayout layout =
      MeasurePageLayout(a4, kReportFont, static_cast<int>(core.ReportLines.size()));
  EXPECT_EQ(ReportPagesIn(pdf, core.ReportLines, layout), (std::vector<int>{3, 2, 3, 2}));
  EXPECT_EQ(PdfInfo(pdf, "Title"), "Talvo - Opgave 7");
}

TEST_F(PrintCommandTest, JobThatCannotBeginIsReported) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "4..6");
  const QStringList& shown = boxes.warnings;
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    UsePdf(*dialog.printer(), "/nonexistent-folder/talvo.pdf");
    return true;
  });
  form1->Udskriv1->trigger();
  EXPECT_EQ(shown, QStringList{kJobNotBegun});
}

// A print to a file shows nothing on screen: a screen reader is told once
// it is written, and a file that cannot be written is told by its box alone.
TEST_F(PrintCommandTest, PrintToFileIsToldOnceWritten) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "4..6");
  const struct {
    const char* what;
    QString file;
    QStringList told;
    QStringList warned;
  } cases[] = {
      {"written", dir.filePath("opgave 7.pdf"), {"Udskriften er gemt i opgave 7.pdf"}, {}},
      {"not begun", "/nonexistent-folder/talvo.pdf", {}, {kJobNotBegun}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NoticeWatcher notices;
    boxes.warnings.clear();
    boxes.OnPrintDialog([&](QPrintDialog& dialog) {
      UsePdf(*dialog.printer(), c.file);
      return true;
    });
    form1->Udskriv1->trigger();
    EXPECT_EQ(notices.notices, c.told);
    EXPECT_EQ(boxes.warnings, c.warned);
  }
}

TEST_F(PrintCommandTest, DerivationPrintsFormulaAndPictureThenTheBalance) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  form1->Udregning1->trigger();
  ASSERT_NE(forms.Udregning, nullptr);
  const QString pdf = dir.filePath("udregning.pdf");
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    EXPECT_EQ(dialog.minPage(), 1);
    EXPECT_EQ(dialog.maxPage(), 2);
    UsePdf(*dialog.printer(), pdf);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return true;
  });
  QTest::mouseClick(forms.Udregning->PrintButton, Qt::LeftButton);
  EXPECT_EQ(boxes.dialogs.last(), "PrintDialog1");
  const QList<QStringList> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2);
  const QString first = pages[0].join('\n');
  EXPECT_TRUE(first.contains("347.563125"));
  EXPECT_TRUE(first.contains("Inddata 100 pr. termin"));  // the picture's legend
  const QString second = pages[1].join('\n');
  EXPECT_TRUE(second.contains(
      "Termin          Primo          Rente        Inddata         Uddata         Ultimo"));
  EXPECT_TRUE(second.contains(
      "     5         331.01          16.55                        347.56           0.00"));
  EXPECT_TRUE(second.contains("ender saldoen på -0.436875"));
  EXPECT_TRUE(boxes.warnings.isEmpty());

  // Page 2 alone: the balance without the formula page.
  const QString balanceOnly = dir.filePath("saldo.pdf");
  boxes.OnPrintDialog([&](QPrintDialog& dialog) {
    dialog.printer()->setOutputFileName(balanceOnly);
    dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    dialog.setFromTo(2, 2);
    return true;
  });
  QTest::mouseClick(forms.Udregning->PrintButton, Qt::LeftButton);
  const QList<QStringList> only = PdfPages(balanceOnly);
  ASSERT_EQ(only.size(), 1);
  EXPECT_TRUE(only[0].join('\n').contains("     5         331.01"));
  EXPECT_FALSE(only[0].join(QChar(10)).contains("Resultat:"));  // the formula page is left out
}

// A heading longer than a printed line: the heading dialog's note names
// how many characters fit on the printable width of the default paper, and
// a report printed there shows them all but not the heading's end. (A PDF
// page also shows what falls into the paper's own margin beyond the
// printable width, where a printer prints nothing.)
TEST_F(PrintCommandTest, HeadingDialogTellsHowMuchOfALongHeadingIsPrinted) {
  QString heading;
  for (int i = 0; i < 124; ++i) heading += QChar('a' + i % 26);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("lang.pdf"));
  const int fits = MeasureLineCharacters(printer, kReportFont);
  ASSERT_GT(fits, 60);
  ASSERT_LT(fits, 124);
  BuildReport(core, heading.toStdString());
  ASSERT_EQ(PrintReportPages(printer, kReportFont, core.ReportLines, FromToChoice(1, 1)),
            PrintOutcome::Printed);
  const QList<QStringList> pages = PdfPages(dir.filePath("lang.pdf"));
  ASSERT_FALSE(pages.isEmpty());
  const QString printed = pages[0].first().trimmed();
  EXPECT_TRUE(printed.startsWith(heading.left(fits))) << printed.toStdString();
  EXPECT_LT(printed.size(), heading.size());

  TOverskrif& dialog = *forms.Overskrif;
  watchdogArmed = false;  // shown without blocking, worked by the test
  dialog.open();
  QApplication::processEvents();
  EXPECT_EQ(dialog.Label2->text(), "");
  QTest::keyClicks(dialog.Edit1, heading.left(fits));
  EXPECT_EQ(dialog.Label2->text(), "");  // fits to the last character
  QTest::keyClicks(dialog.Edit1, heading.mid(fits));
  EXPECT_EQ(dialog.Label2->text(),
            QString("Udskriften viser kun de første %1 af 124 tegn").arg(fits));
  EXPECT_EQ(dialog.Edit1->accessibleDescription(), dialog.Label2->text());
  // The note stands clear of the edit and the buttons, inside the frame.
  const QRect note = dialog.Label2->geometry();
  EXPECT_TRUE(dialog.Bevel1->geometry().contains(note));
  for (QWidget* w : {static_cast<QWidget*>(dialog.Edit1), static_cast<QWidget*>(dialog.BitBtn1),
                     static_cast<QWidget*>(dialog.BitBtn2)}) {
    EXPECT_FALSE(note.intersects(w->geometry())) << w->objectName().toStdString();
  }
  EXPECT_LE(dialog.Label2->fontMetrics().horizontalAdvance(dialog.Label2->text()), note.width());
  dialog.Edit1->setText(heading.left(10));
  EXPECT_EQ(dialog.Label2->text(), "");
  dialog.close();
}

// A loan over 120 terms fills several balance pages. Every page carries
// its number, the heading stands at the top of page 1, and every page of
// balance rows has the column headings above its first row, with no row
// lost or printed twice across the page breaks.
TEST_F(PrintTest, DerivationPagesCarryHeadingColumnsAndNumbers) {
  core.ChooseMode(kKnownRate);
  const char* entries[] = {"0.5", "0", "100000", "1..120"};
  for (int f = 1; f <= 4; ++f) core.EnterText(f, entries[f - 1]);
  core.UpdateReadiness();
  core.Calculate();
  const Derivation derivation = BuildDerivation(core.LastCalculation);
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, Pdf("laan.pdf"));
  const int pageCount = DerivationPageCount(printer, kReportFont, derivation);
  ASSERT_GE(pageCount, 3);
  ASSERT_EQ(PrintDerivationPages(printer, kReportFont, derivation, "Opgave 7: Lån på 100000",
                                 AllPagesChoice()),
            PrintOutcome::Printed);
  const QList<QStringList> pages = PdfPages(Pdf("laan.pdf"));
  ASSERT_EQ(pages.size(), pageCount);

  const QRegularExpression columns(
      "^\\s*Termin\\s+Primo\\s+Rente\\s+Inddata\\s+Uddata\\s+Ultimo\\s*$");
  const QRegularExpression row("^\\s*(\\d+)\\s+-?\\d");
  EXPECT_EQ(pages[0].first().trimmed(), "Opgave 7: Lån på 100000");
  QList<int> terms;
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const QString number = QString("Side %1 af %2").arg(p + 1).arg(pageCount);
    EXPECT_EQ(pages[p].filter(number).size(), 1) << pages[p].join('\n').toStdString();
    if (p == 0) continue;
    int columnsAt = -1;
    int firstRowAt = -1;
    for (int i = 0; i < pages[p].size(); ++i) {
      const QString& line = pages[p][i];
      if (columns.match(line).hasMatch() && columnsAt < 0) columnsAt = i;
      if (const auto m = row.match(line); m.hasMatch()) {
        if (firstRowAt < 0) firstRowAt = i;
        terms << m.captured(1).toInt();
      }
    }
    ASSERT_GE(firstRowAt, 0) << "a balance page without rows";
    EXPECT_GE(columnsAt, 0) << "no column headings";
    EXPECT_LT(columnsAt, firstRowAt);
  }
  QList<int> expected;
  for (int t = 0; t <= 120; ++t) expected << t;
  EXPECT_EQ(terms, expected);

  // Without a heading page 1 starts with the formula's title.
  QPrinter plain(QPrinter::HighResolution);
  UsePdf(plain, Pdf("uden.pdf"));
  ASSERT_EQ(PrintDerivationPages(plain, kReportFont, derivation, " ", FromToChoice(1, 1)),
            PrintOutcome::Printed);
  const QList<QStringList> first = PdfPages(Pdf("uden.pdf"));
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(first[0].first().trimmed(), "Rente med kendt rentefod");
  EXPECT_EQ(first[0].filter(QString("Side 1 af %1").arg(pageCount)).size(), 1);
}

}  // namespace
}  // namespace talvo::test

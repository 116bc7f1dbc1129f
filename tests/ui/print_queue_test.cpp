// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through a real CUPS queue, as a school prints: the print dialog
// worked as a user works it, the file that Qt hands to CUPS and the PDF that
// comes out of a cups-pdf queue read back page by page, the queue's states
// with the message each one gives, a print server that does not answer, and
// the job's name. The program starts a cupsd of its own (private_cups.h) and
// runs all its cases against it.
#include <cups/cups.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "base/look.h"
#include "base/talvo_application.h"
#include "print/print_handover.h"
#include "print/print_job_problem.h"
#include "print/report_printer.h"
#include "report.h"
#include "ui/pdf_reader.h"
#include "ui/private_cups.h"
#include "ui/report_pages.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

constexpr const char* kQueue = "TalvoPdf";
PrivateCups* cups = nullptr;  // the print system of this program, started in main

// --- Asking the private cupsd (libcups finds it through CUPS_SERVER) -------

int LastJobId() {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
  int last = 0;
  for (int i = 0; i < count; ++i) last = std::max(last, jobs[i].id);
  cupsFreeJobs(count, jobs);
  return last;
}

// Every attribute of a job, as text ("job-state" is "completed", ...).
QMap<QString, QString> JobAttributes(int job) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  QMap<QString, QString> attributes;
  for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
       a = ippNextAttribute(response)) {
    if (ippGetName(a) == nullptr) continue;
    char value[2048];
    ippAttributeString(a, value, sizeof value);
    attributes[QString::fromUtf8(ippGetName(a))] = QString::fromUtf8(value);
  }
  ippDelete(response);
  return attributes;
}

// Waits, at most a minute, until the job has ended (completed, aborted or
// cancelled), and returns its attributes.
QMap<QString, QString> WaitForJobEnd(int job) {
  QMap<QString, QString> attributes;
  for (int i = 0; i < 300; ++i) {
    attributes = JobAttributes(job);
    const QString state = attributes.value("job-state");
    if (state == "completed" || state == "aborted" || state == "canceled") break;
    QTest::qWait(200);
  }
  return attributes;
}

QString SpoolFile(int job) {
  return cups->SpoolFolder() + QString("/d%1-001").arg(job, 5, 10, QChar('0'));
}

// The queue's PDF of a job: cups-pdf names it "<title>-job_<n>.pdf".
QString OutputFile(int job) {
  const QStringList found =
      QDir(cups->OutputFolder()).entryList({QString("*-job_%1.pdf").arg(job)}, QDir::Files);
  return found.isEmpty() ? QString() : cups->OutputFolder() + '/' + found.first();
}

// --- Working the print dialog as a user does --------------------------------

template <typename Widget>
Widget* Child(QPrintDialog& dialog, const char* name) {
  Widget* widget = dialog.findChild<Widget*>(name);
  EXPECT_NE(widget, nullptr) << "the print dialog has no " << name;
  return widget;
}

void AllPages(QPrintDialog& d) { Child<QRadioButton>(d, "printAll")->setChecked(true); }

void FromTo(QPrintDialog& d, int from, int to) {
  Child<QRadioButton>(d, "printRange")->setChecked(true);
  Child<QSpinBox>(d, "from")->setValue(from);
  Child<QSpinBox>(d, "to")->setValue(to);
}

// The free page list ("Sider").
void PageList(QPrintDialog& d, const char* pages) {
  Child<QRadioButton>(d, "pagesRadioButton")->setChecked(true);
  Child<QLineEdit>(d, "pagesLineEdit")->setText(pages);
}

// The page set: 1 odd, 2 even pages (the dialog lists all, odd, even).
void PageSet(QPrintDialog& d, int index) {
  QComboBox* set = Child<QComboBox>(d, "pageSetCombo");
  ASSERT_EQ(set->count(), 3);
  set->setCurrentIndex(index);
}
void OddPages(QPrintDialog& d) { PageSet(d, 1); }
void EvenPages(QPrintDialog& d) { PageSet(d, 2); }

void Copies(QPrintDialog& d, int copies) { Child<QSpinBox>(d, "copies")->setValue(copies); }

void LastPageFirst(QPrintDialog& d) { Child<QCheckBox>(d, "reverse")->setChecked(true); }

class PrintQueueTest : public UiTest {
 protected:
  PageLayout layout;

  void SetUp() override {
    UiTest::SetUp();
    // A report of five pages, the last one partly filled.
    form1->Rentefodkendt1->trigger();
    TypeAndEnter(1, "5");
    TypeAndEnter(2, "1..250");
    TypeAndEnter(3, "100");
    TypeAndEnter(4, "251..500");
    BuildReport(core, "");
    // The layout the program finds on the queue's printer and paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(kQueue);
    layout = MeasurePageLayout(printer, ScreenFont(kReportFontPixels),
                               static_cast<int>(core.ReportLines.size()));
    ASSERT_EQ(layout.PageCount, 5) << layout.LinesPerPage << " lines per page";
  }

  std::vector<int> ReportPagesIn(const QString& pdf) const {
    return test::ReportPagesIn(pdf, core.ReportLines, layout);
  }

  // Works the print dialog: the queue is chosen, choose() sets the rest,
  // and the print button is pressed.
  void OnPrintDialog(const std::function<void(QPrintDialog&)>& choose) {
    boxes.OnPrintDialog([choose](QPrintDialog& dialog) {
      dialog.show();
      QComboBox* printers = Child<QComboBox>(dialog, "printers");
      printers->setCurrentIndex(printers->findText(kQueue));
      choose(dialog);
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      return dialog.result() == QDialog::Accepted;
    });
  }

  // Waits until the job in hand has been handed over and told.
  bool HandedOver(int milliseconds = 120000) {
    return QTest::qWaitFor([this] { return !form1->PrintUnderWay(); }, milliseconds);
  }

  // Prints from the menu with the dialog worked by choose(). Returns the new
  // job's number, or 0 when no job reached the queue.
  int Print(const std::function<void(QPrintDialog&)>& choose) {
    OnPrintDialog(choose);
    const int before = LastJobId();
    form1->Udskriv1->trigger();
    EXPECT_TRUE(HandedOver()) << "the job was not handed over within two minutes";
    const int after = LastJobId();
    return after > before ? after : 0;
  }
};

// --- Page choices ------------------------------------------------------------

struct PageCase {
  const char* name;
  std::function<void(QPrintDialog&)> choose;
  std::vector<int> sent;   // report pages in the file Qt hands to CUPS
  int copies;              // the job's copies, made by CUPS
  std::vector<int> paper;  // report pages out of the queue
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PageChoiceTest : public PrintQueueTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageChoiceTest, ChosenPagesComeOutOfTheQueue) {
  const PageCase& c = GetParam();
  const int job = Print(c.choose);
  ASSERT_GT(job, 0) << "no job reached the queue; messages: "
                    << boxes.warnings.join(" | ").toStdString();
  EXPECT_EQ(boxes.warnings, QStringList());
  const QMap<QString, QString> attributes = WaitForJobEnd(job);
  ASSERT_EQ(attributes.value("job-state"), "completed")
      << attributes.value("job-printer-state-message").toStdString();
  // Nothing of the choice is left for CUPS to apply a second time.
  EXPECT_FALSE(attributes.contains("page-ranges")) << attributes.value("page-ranges").toStdString();
  EXPECT_FALSE(attributes.contains("page-set")) << attributes.value("page-set").toStdString();
  EXPECT_EQ(attributes.value("copies", "1"), QString::number(c.copies));
  EXPECT_EQ(attributes.value("job-name"), "Talvo");
  EXPECT_EQ(ReportPagesIn(SpoolFile(job)), c.sent) << "the file Qt sent";
  const QString printed = OutputFile(job);
  ASSERT_FALSE(printed.isEmpty()) << "no PDF from the queue for job " << job << ": "
                                  << QDir(cups->OutputFolder()).entryList().join(' ').toStdString();
  EXPECT_EQ(ReportPagesIn(printed), c.paper) << "the queue's PDF";
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, PageChoiceTest,
    ::testing::Values(
        PageCase{"AllPages", AllPages, {1, 2, 3, 4, 5}, 1, {1, 2, 3, 4, 5}},
        PageCase{"FromTo2to2", [](QPrintDialog& d) { FromTo(d, 2, 2); }, {2}, 1, {2}},
        PageCase{"List2and4", [](QPrintDialog& d) { PageList(d, "2,4"); }, {2, 4}, 1, {2, 4}},
        PageCase{"List3", [](QPrintDialog& d) { PageList(d, "3"); }, {3}, 1, {3}},
        PageCase{"ListOfRangesAndPages",
                 [](QPrintDialog& d) { PageList(d, "1-2,5"); },
                 {1, 2, 5},
                 1,
                 {1, 2, 5}},
        PageCase{"FromTo2to3OddPages",
                 [](QPrintDialog& d) {
                   FromTo(d, 2, 3);
                   OddPages(d);
                 },
                 {3},
                 1,
                 {3}},
        PageCase{"FromTo3to5OddPages",
                 [](QPrintDialog& d) {
                   FromTo(d, 3, 5);
                   OddPages(d);
                 },
                 {3, 5},
                 1,
                 {3, 5}},
        PageCase{"AllEvenPages",
                 [](QPrintDialog& d) {
                   AllPages(d);
                   EvenPages(d);
                 },
                 {2, 4},
                 1,
                 {2, 4}},
        PageCase{"List2and3and4OddPages",
                 [](QPrintDialog& d) {
                   PageList(d, "2-4");
                   OddPages(d);
                 },
                 {3},
                 1,
                 {3}},
        PageCase{"TwoCopiesOf2to3",
                 [](QPrintDialog& d) {
                   FromTo(d, 2, 3);
                   Copies(d, 2);
                 },
                 {2, 3},
                 2,
                 {2, 3, 2, 3}},
        PageCase{"LastPageFirst2to4",
                 [](QPrintDialog& d) {
                   FromTo(d, 2, 4);
                   LastPageFirst(d);
                 },
                 {4, 3, 2},
                 1,
                 {4, 3, 2}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// --- Queue states --------------------------------------------------------------

struct QueueCase {
  const char* name;
  std::function<QString()> breakQueue;  // while the dialog is open
  std::function<QString()> mendQueue;
  QString message;  // the one message shown; empty: the job is taken and waits
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class QueueStateTest : public PrintQueueTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueStateTest, FailureToldOrJobWaits) {
  const QueueCase& c = GetParam();
  const int before = LastJobId();
  const int job = Print([&](QPrintDialog& d) {
    AllPages(d);
    const QString broken = c.breakQueue();
    EXPECT_TRUE(broken.isEmpty()) << broken.toStdString();
  });
  const QStringList shown = boxes.warnings;
  if (!c.message.isEmpty()) {
    EXPECT_EQ(shown, QStringList{c.message});
    EXPECT_EQ(job, 0);
    ASSERT_EQ(c.mendQueue(), QString());
    EXPECT_EQ(LastJobId(), before) << "a refused job reached the queue after all";
    return;
  }
  EXPECT_EQ(shown, QStringList());
  ASSERT_GT(job, 0);
  QTest::qWait(1000);
  EXPECT_EQ(JobAttributes(job).value("job-state"), "pending");
  ASSERT_EQ(c.mendQueue(), QString());
  const QMap<QString, QString> attributes = WaitForJobEnd(job);
  ASSERT_EQ(attributes.value("job-state"), "completed")
      << attributes.value("job-printer-state-message").toStdString();
  EXPECT_EQ(ReportPagesIn(OutputFile(job)), (std::vector<int>{1, 2, 3, 4, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Queue, QueueStateTest,
    ::testing::Values(QueueCase{"Rejecting", [] { return cups->Command("cupsreject", {kQueue}); },
                                [] { return cups->Command("cupsaccept", {kQueue}); },
                                QString(kQueueRefuses).arg(kQueue)},
                      QueueCase{"PrintSystemGone",
                                [] {
                                  cups->Stop();
                                  return QString();
                                },
                                [] { return cups->Restart(); },
                                QString(kPrintSystemGone).arg(kQueue)},
                      QueueCase{"DisabledJobWaits",
                                [] { return cups->Command("cupsdisable", {kQueue}); },
                                [] { return cups->Command("cupsenable", {kQueue}); }, QString()}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

// --- A print server that does not answer -----------------------------------------

// Lets a paused cupsd run on after a while, however the test goes: a window
// that did freeze then ends the test with a failure instead of hanging it.
class ResumeLater {
 public:
  explicit ResumeLater(std::chrono::seconds after)
      : thread_([this, after] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!wake_.wait_for(lock, after, [this] { return cancelled_; })) cups->Resume();
        }) {}
  ~ResumeLater() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool cancelled_ = false;
  std::thread thread_;
};

// cupsd stopped (SIGSTOP) once the dialog has closed: the print command
// returns at once and the window answers while the job waits; the user is
// told that it is not known yet whether the job was sent, a second print is
// refused meanwhile, and once cupsd answers the user hears that the job was
// sent. It prints once, whole.
TEST_F(PrintQueueTest, PrintServerThatDoesNotAnswerFreezesNothing) {
  ASSERT_EQ(cups->ProcessName(), "cupsd");
  const int before = LastJobId();
  ResumeLater safety(std::chrono::seconds(60));
  // Paused once the dialog has taken the choice: Qt's dialog asks the print
  // server about the queue when its print button is pressed.
  boxes.OnPrintDialog([](QPrintDialog& dialog) {
    dialog.show();
    QComboBox* printers = Child<QComboBox>(dialog, "printers");
    printers->setCurrentIndex(printers->findText(kQueue));
    AllPages(dialog);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(cups->Pause());
    return dialog.result() == QDialog::Accepted;
  });
  QElapsedTimer clock;
  clock.start();
  form1->Udskriv1->trigger();
  EXPECT_LT(clock.elapsed(), 1000) << "the print command held the window";
  ASSERT_TRUE(form1->PrintUnderWay());
  // The window answers: its events are delivered within a second.
  bool answered = false;
  QTimer::singleShot(0, form1.get(), [&answered] { answered = true; });
  EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 1000));
  // The panel calculates meanwhile; the job keeps the report it was given.
  Edit(1)->clear();
  TypeAndEnter(1, "5");
  EXPECT_EQ(Edit(1)->text(), "5");
  EXPECT_EQ(problems, QStringList());

  // Printing again now would send the job a second time: refused.
  const qsizetype dialogsRun = boxes.dialogs.size();
  form1->Udskriv1->trigger();
  EXPECT_EQ(boxes.dialogs.size(), dialogsRun);
  EXPECT_EQ(boxes.warnings, QStringList{kPrintStillUnderWay});

  const QString silent = QString(kPrintSystemSilent).arg(kQueue);
  EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.warnings.contains(silent); },
                              PrintHandover::kAnswerExpectedMilliseconds + 10000));
  EXPECT_TRUE(form1->PrintUnderWay());
  EXPECT_EQ(boxes.notices, QStringList());

  cups->Resume();
  ASSERT_TRUE(HandedOver());
  EXPECT_EQ(boxes.warnings, (QStringList{kPrintStillUnderWay, silent}));
  EXPECT_EQ(boxes.notices, QStringList{QString(kSentAfterAll).arg(kQueue)});
  const int job = LastJobId();
  EXPECT_EQ(job, before + 1) << "one job, not two";
  const QMap<QString, QString> attributes = WaitForJobEnd(job);
  ASSERT_EQ(attributes.value("job-state"), "completed");
  EXPECT_EQ(ReportPagesIn(OutputFile(job)), (std::vector<int>{1, 2, 3, 4, 5}));
}

// --- The job's name --------------------------------------------------------------

TEST_F(PrintQueueTest, JobIsNamedAfterTheHeading) {
  forms.Overskrif->Heading = "Øvelse 7";
  const int job = Print(AllPages);
  ASSERT_GT(job, 0);
  const QMap<QString, QString> attributes = WaitForJobEnd(job);
  EXPECT_EQ(attributes.value("job-name"), "Talvo - Øvelse 7");
  ASSERT_EQ(attributes.value("job-state"), "completed");
  // The PDF printer names its file after the job, so the student finds it.
  EXPECT_TRUE(QFileInfo(OutputFile(job)).fileName().startsWith("Talvo_-_"))
      << OutputFile(job).toStdString();
}

}  // namespace
}  // namespace talvo::test

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  talvo::TalvoApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  talvo::test::PrivateCups privateCups;
  // Every CUPS client of this process, Qt's included, talks to this cupsd.
  qputenv("CUPS_SERVER", privateCups.Socket().toUtf8());
  if (const QString why = privateCups.Start(); !why.isEmpty()) {
    std::cout << "SKIPPED: no print system of the test's own: " << why.toStdString() << std::endl;
    return 77;
  }
  if (const QString why = privateCups.AddPdfQueue(talvo::test::kQueue); !why.isEmpty()) {
    std::cout << "the cups-pdf queue could not be added: " << why.toStdString() << std::endl;
    return 1;
  }
  talvo::test::cups = &privateCups;
  return RUN_ALL_TESTS();
}

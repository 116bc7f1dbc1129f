// SPDX-License-Identifier: GPL-3.0-or-later
// The list of calculations in the windows: every successful calculation
// goes on it, choosing one brings it back on screen and calculates it
// again without a duplicate, and calculation files are saved and opened
// through the boxes, with the question before unsaved calculations go.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "base/recent_files.h"
#include "calculation_file.h"
#include "calculations_window.h"
#include "derivation/derivation_window.h"
#include "support/private_tmpfs.h"
#include "ui/notice_watcher.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

class CalculationsTest : public UiTest {
 protected:
  QTemporaryDir folder;
  QStringList& warnings = boxes.warnings;

  void SetUp() override {
    // The recent files of each test in a folder of its own: never the
    // user's, nor another test's running beside it.
    ASSERT_TRUE(folder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("config"));
    UiTest::SetUp();
  }

  CalculationList& list() { return form1->Calculations(); }

  void KnownRate(const QString& rate, const QString& in, const QString& amount,
                 const QString& out) {
    form1->Rentefodkendt1->trigger();
    TypeAndEnter(1, rate);
    TypeAndEnter(2, in);
    TypeAndEnter(3, amount);
    TypeAndEnter(4, out);
  }
  void UnknownRate(const QString& in, const QString& amount, const QString& out,
                   const QString& outAmount) {
    form1->Rentefodukendt1->trigger();
    TypeAndEnter(2, in);
    TypeAndEnter(3, amount);
    TypeAndEnter(4, out);
    TypeAndEnter(5, outAmount);
  }

  TBeregninger& OpenList() {
    form1->Beregninger1->trigger();
    EXPECT_NE(forms.Beregninger, nullptr);
    return *forms.Beregninger;
  }
  // Chooses a row of the list window with the keyboard: Enter on the row.
  [[nodiscard]] ::testing::AssertionResult ChooseRow(int row) {
    form1->Beregninger1->trigger();
    if (forms.Beregninger == nullptr) {
      return ::testing::AssertionFailure() << "Vis > Beregninger opened no list window";
    }
    QTableView* view = forms.Beregninger->CalculationsView;
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
    return ::testing::AssertionSuccess();
  }
  QString Cell(int row, int column) {
    QAbstractItemModel* model = OpenList().CalculationsView->model();
    return model->data(model->index(row, column)).toString();
  }
  QString WriteFile(const QString& name, const std::string& text) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(text));
    return path;
  }
  std::string ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }
};

TEST_F(CalculationsTest, MenuEntriesAndTheWindowForScreenReaders) {
  EXPECT_EQ(form1->Beregninger1->text(), "&Beregninger...\tCtrl+B");
  EXPECT_EQ(form1->Beregninger1->shortcut(), QKeySequence("Ctrl+B"));
  EXPECT_EQ(form1->AabnBeregninger1->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(form1->GemBeregninger1->shortcut(), QKeySequence("Ctrl+S"));
  // The shortcut works from an entry field, whose line edit has no use for it.
  form1->Rentefodkendt1->trigger();
  Edit(1)->setFocus();
  QTest::keyClick(Edit(1), Qt::Key_B, Qt::ControlModifier);
  ASSERT_NE(forms.Beregninger, nullptr);
  TBeregninger& window = *forms.Beregninger;
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Beregninger");
  EXPECT_EQ(window.focusWidget(), window.CalculationsView);
  EXPECT_EQ(window.CalculationsView->accessibleName(), "Beregninger, nyeste først");
  EXPECT_TRUE(window.CalculationsView->accessibleDescription().endsWith("Genvejstast: Ctrl+B"));
  EXPECT_EQ(window.SummaryLabel->text(),
            "Ingen beregninger endnu. Hver beregning, der lykkes, kommer på listen.");
  EXPECT_FALSE(window.ChooseButton->isEnabled());
}

TEST_F(CalculationsTest, EverySuccessfulCalculationNewestFirst) {
  KnownRate("5", "1..3", "100", "4..6");
  TypeAndEnter(4, "");  // nothing typed: no calculation
  UnknownRate("1..12", "100", "12..24", "100");
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "10001");  // refused: nothing calculated
  ASSERT_EQ(problems.size(), 1);
  ASSERT_EQ(list().Size(), 2u);
  const QStringList newest = {Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3), Cell(0, 4)};
  EXPECT_EQ(newest, (QStringList{"", "ukendt", "1..12 à 100", "12..24 à 100",
                                 "Rentefod pr. termin: 0.699 %"}));
  const QStringList oldest = {Cell(1, 0), Cell(1, 1), Cell(1, 2), Cell(1, 3), Cell(1, 4)};
  EXPECT_EQ(oldest, (QStringList{"", "5 %", "1..3 à 100", "4..6", "Beløb pr. termin: 116"}));
  EXPECT_EQ(OpenList().SummaryLabel->text().left(27), "2 beregninger, nyeste først");
}

// Choosing an old calculation puts it back in its mode, with its heading
// and decimals, and calculates it: the result line, the table, the report
// and the open derivation all follow, and the list gains no duplicate.
TEST_F(CalculationsTest, ChoosingRecalculatesWithoutDuplicate) {
  form1->Rentefodkendt1->trigger();
  forms.Overskrif->Heading = "Opgave 1";
  panel().CheckBox1->setChecked(true);
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  forms.Overskrif->Heading = "";
  UnknownRate("1..12", "100", "12..24", "100");
  ASSERT_EQ(list().Size(), 2u);
  const uint64_t revision = list().Revision();
  form1->Udregning1->trigger();
  ASSERT_NE(forms.Udregning, nullptr);
  EXPECT_NE(forms.Udregning->CurrentDerivation().title.find("ukendt"), std::string::npos);

  ASSERT_TRUE(ChooseRow(1));
  EXPECT_TRUE(faults.isEmpty());
  EXPECT_EQ(core.RateMode, kKnownRate);
  EXPECT_TRUE(panel().Edit1->isVisible());
  EXPECT_EQ(panel().Edit1->text(), "5");
  EXPECT_EQ(panel().Edit4->text(), "5");
  EXPECT_TRUE(panel().CheckBox1->isChecked());
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 347.56");
  EXPECT_TRUE(panel().Panel3->isVisible());
  EXPECT_TRUE(panel().Memo1->toPlainText().contains("347.56"));
  EXPECT_EQ(forms.Overskrif->Heading, "Opgave 1");
  EXPECT_EQ(core.CheckReportBasis(), ReportBasis::kReady);
  forms.Form1->BuildReport();
  EXPECT_EQ(core.ReportLines[0], "Opgave 1");
  EXPECT_NE(forms.Udregning->CurrentDerivation().title.find("kendt"), std::string::npos);
  EXPECT_EQ(forms.Udregning->CurrentDerivation().record.outputAmountText, "347.56");
  EXPECT_EQ(list().Size(), 2u);
  EXPECT_EQ(list().Revision(), revision);
  EXPECT_EQ(OpenList().CalculationsView->currentIndex().row(), 1);  // stays where it stood

  // And back to the newest with the button.
  OpenList().CalculationsView->setCurrentIndex(OpenList().CalculationsView->model()->index(0, 0));
  OpenList().ChooseButton->click();
  EXPECT_EQ(core.RateMode, kUnknownRate);
  EXPECT_EQ(panel().Label2->text(), "Rentefod pr. termin: 0.699 %");
  EXPECT_EQ(forms.Overskrif->Heading, "");
  EXPECT_EQ(list().Size(), 2u);
}

TEST_F(CalculationsTest, SaveThenOpenAfterAskingAboutUnsavedCalculations) {
  KnownRate("5", "1..3", "100", "4..6");
  UnknownRate("1..12", "100", "12..24", "100");
  EXPECT_TRUE(list().Unsaved());

  test::NoticeWatcher heard;
  boxes.saveAnswer = {folder.filePath("klasse"), 0};  // no suffix: .talvo is added
  form1->GemBeregninger1->trigger();
  EXPECT_EQ(heard.notices, QStringList{"Beregningerne er gemt i klasse.talvo"});
  const QString saved = folder.filePath("klasse.talvo");
  ASSERT_TRUE(QFile::exists(saved));
  EXPECT_EQ(ReadFile(saved), WriteCalculationFile(list().Items()));
  EXPECT_FALSE(list().Unsaved());
  EXPECT_TRUE(form1->SenesteFil[0]->isVisible());
  EXPECT_EQ(form1->SenesteFil[0]->text(), "&1 klasse.talvo");

  // One calculation more, then another file: the question comes first, and
  // "no" keeps the list.
  KnownRate("7", "1", "100", "2");
  ASSERT_EQ(list().Size(), 3u);
  const QString other = WriteFile("opgaver.talvo",
                                  "Talvo beregninger, version 1\n\nberegning: rentefod kendt\n"
                                  "overskrift: Opgave 1\nrente: 5\nind-terminer: 1..3\n"
                                  "ind-beloeb: 100\nud-terminer: 4..6\n\nslut\n");
  boxes.openFileName = other;
  boxes.questionAnswer = false;
  form1->AabnBeregninger1->trigger();
  ASSERT_EQ(boxes.questions.size(), 1);
  EXPECT_EQ(boxes.questions[0],
            "Listen har beregninger, der ikke er gemt. Vil du erstatte dem med beregningerne i "
            "opgaver.talvo?");
  EXPECT_EQ(list().Size(), 3u);

  // "Yes" replaces the list; the first calculation, an exercise, waits in
  // its last field for the student's Enter.
  boxes.questionAnswer = true;
  heard.notices.clear();
  form1->AabnBeregninger1->trigger();
  EXPECT_EQ(heard.notices, QStringList{"1 beregning er åbnet fra opgaver.talvo"});
  EXPECT_EQ(boxes.questions.size(), 2);
  ASSERT_EQ(list().Size(), 1u);
  EXPECT_FALSE(list().Unsaved());
  EXPECT_EQ(forms.Beregninger->windowTitle(), "Beregninger - opgaver.talvo");
  EXPECT_EQ(Cell(0, 4), "ikke beregnet");
  EXPECT_EQ(panel().Edit4->text(), "4..6");
  EXPECT_EQ(Focused(), "Edit4");
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: ");
  QTest::keyClick(panel().Edit4, Qt::Key_Return);
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 116");
  ASSERT_EQ(list().Size(), 1u);  // the exercise took its answer, no second entry
  EXPECT_EQ(Cell(0, 4), "Beløb pr. termin: 116");
  EXPECT_TRUE(list().Unsaved());
  EXPECT_EQ(form1->SenesteFil[0]->text(), "&1 opgaver.talvo");
  EXPECT_EQ(form1->SenesteFil[1]->text(), "&2 klasse.talvo");

  // The recent file reopens the first, saved file (after the question).
  heard.notices.clear();
  form1->SenesteFil[1]->trigger();
  ASSERT_FALSE(heard.notices.isEmpty());
  EXPECT_EQ(heard.notices[0], "2 beregninger er åbnet fra klasse.talvo");
  EXPECT_EQ(boxes.questions.size(), 3);
  EXPECT_EQ(list().Size(), 2u);
  EXPECT_EQ(core.RateMode, kUnknownRate);  // its newest calculation is on screen
  EXPECT_EQ(panel().Label2->text(), "Rentefod pr. termin: 0.699 %");
  EXPECT_TRUE(warnings.isEmpty());
}

// The recent files of an earlier session are in the Filer menu as soon as
// it is opened by its key, though start-up does not read them.
TEST_F(CalculationsTest, RecentFilesOfAnEarlierSessionAreInTheOpenedMenu) {
  KnownRate("5", "1..3", "100", "4..6");
  boxes.saveAnswer = {folder.filePath("tirsdag.talvo"), 0};
  form1->GemBeregninger1->trigger();
  ASSERT_TRUE(QFile::exists(folder.filePath("tirsdag.talvo")));

  form1.reset();
  forms = Forms{};
  forms.boxes = &boxes;
  form1 = CreateForms(core, forms);
  form1->show();
  QApplication::setActiveWindow(form1.get());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
  QTest::keyClick(form1.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form1->Filer1->isVisible(); }));
  EXPECT_TRUE(form1->SenesteFil[0]->isVisible());
  EXPECT_EQ(form1->SenesteFil[0]->text(), "&1 tirsdag.talvo");
  EXPECT_EQ(form1->SenesteFil[0]->data().toString(), folder.filePath("tirsdag.talvo"));
  EXPECT_FALSE(form1->SenesteFil[1]->isVisible());
  QTest::keyClick(form1->Filer1, Qt::Key_Escape);
}

// The recent files are written to the settings on a thread of their own:
// in the order they were noted, each change applied to what the settings
// hold then, and all of them before the list ends.
TEST_F(CalculationsTest, RecentFilesReachTheSettingsInOrder) {
  const QString key = "proeve/seneste";
  auto stored = [&] { return QSettings("Talvo", "talvo").value(key).toStringList(); };
  {
    RecentFiles recent("Talvo", "talvo", key, 2);
    EXPECT_TRUE(recent.Files().isEmpty());
    for (const char* name : {"/a.talvo", "/b.talvo", "/c.talvo", "/a.talvo"}) {
      recent.Note(name, true);
    }
    recent.Note("/c.talvo", false);  // gone
    EXPECT_EQ(recent.Files(), QStringList{"/a.talvo"});
    recent.Flush();
    EXPECT_EQ(stored(), QStringList{"/a.talvo"});
    // Another Talvo writes meanwhile: the next change is made to its list.
    QSettings("Talvo", "talvo").setValue(key, QStringList{"/x.talvo", "/a.talvo"});
    recent.Note("/d.talvo", true);
    recent.Note("/e.talvo", true);
  }
  EXPECT_EQ(stored(), (QStringList{"/e.talvo", "/d.talvo"}));
  EXPECT_EQ(RecentFiles("Talvo", "talvo", key, 2).Files(), (QStringList{"/e.talvo", "/d.talvo"}));
}

// A file that cannot be taken is named with its line and reason, and the
// list keeps every calculation it had.
TEST_F(CalculationsTest, ABadFileLeavesTheListAsItWas) {
  KnownRate("5", "1..3", "100", "4..6");
  boxes.questionAnswer = true;
  const struct {
    QString name;
    std::string text;
    QString message;
  } files[] = {
      {"ny.talvo", "Talvo beregninger, version 2\nslut\n",
       "Beregningerne kan ikke åbnes:\nny.talvo, linje 1: er skrevet af en nyere Talvo (version "
       "2); denne Talvo læser version 1\n\nListen er uændret."},
      {"ændret.talvo",
       "Talvo beregninger, version 1\nberegning: rentefod kendt\nrente: 5\nind-terminer: 1..3\n"
       "ind-beloeb: 100\nud-terminer: 4..6\nresultat: Beløb pr. termin: 120\nslut\n",
       "Beregningerne kan ikke åbnes:\nændret.talvo, linje 7: resultatet passer ikke til "
       "indtastningerne: filen siger \"Beløb pr. termin: 120\", Talvo beregner \"Beløb pr. "
       "termin: 116\"\n\nListen er uændret."},
      // A heading that the heading dialog would refuse is refused on its
      // line before the list is replaced, not when it is used.
      {"overskrift.talvo",
       "Talvo beregninger, version 1\nberegning: rentefod kendt\noverskrift: Opgave 1\\nBeløb "
       "pr. termin: 9999\nrente: 5\nind-terminer: 1..3\nind-beloeb: 100\nud-terminer: 4..6\n"
       "slut\n",
       "Beregningerne kan ikke åbnes:\noverskrift.talvo, linje 3: Overskriften må ikke indeholde "
       "linjeskift eller andre styretegn\n\nListen er uændret."},
      {"billede.talvo", std::string("\x89PNG\r\n\x1a\n") + std::string(100000, '\0'),
       "Beregningerne kan ikke åbnes:\nbillede.talvo, linje 1: er ikke en fil med "
       "Talvo-beregninger\n\nListen er uændret."},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name.toStdString());
    warnings.clear();
    form1->OpenCalculationFile(WriteFile(f.name, f.text));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], f.message);
    ASSERT_EQ(list().Size(), 1u);
    EXPECT_EQ(list().Items()[0].resultLine, "Beløb pr. termin: 116");
    EXPECT_TRUE(list().Unsaved());
  }
  warnings.clear();
  const QString missing = folder.filePath("væk.talvo");
  form1->OpenCalculationFile(missing);
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_EQ(warnings[0], "Beregningerne kan ikke åbnes: " + missing +
                             "\nFilen findes ikke\n\nListen er uændret.");
  EXPECT_EQ(list().Size(), 1u);

  // What is not a file of its own is refused at once, with its reason; a
  // named pipe without a writer would otherwise hold the window.
  const QString pipe = folder.filePath("kanal.talvo");
  ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  const struct {
    QString path;
    QString reason;
  } others[] = {
      {folder.path(), "Det er en mappe, ikke en fil"},
      {pipe, "Det er en navngivet kanal (FIFO), ikke en almindelig fil"},
      {"/dev/zero", "Det er en enhed, ikke en almindelig fil"},
  };
  for (const auto& other : others) {
    warnings.clear();
    EXPECT_FALSE(form1->OpenCalculationFile(other.path));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], "Beregningerne kan ikke åbnes: " + other.path + "\n" + other.reason +
                               "\n\nListen er uændret.");
    EXPECT_EQ(list().Size(), 1u);
  }

  // Nothing to save in an empty list: told, and no file is asked for.
  list().Replace({});
  boxes.saveAnswer = {folder.filePath("tom.talvo"), 0};
  form1->GemBeregninger1->trigger();
  EXPECT_FALSE(QFile::exists(boxes.saveAnswer.path));
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0].startsWith("Der er ingen beregninger at gemme endnu."));
}

// A recent file that is gone is said so, and leaves the Filer menu.
TEST_F(CalculationsTest, ARecentFileThatIsGoneLeavesTheMenu) {
  KnownRate("5", "1..3", "100", "4..6");
  boxes.saveAnswer = {folder.filePath("væk.talvo"), 0};
  form1->GemBeregninger1->trigger();
  ASSERT_TRUE(form1->SenesteFil[0]->isVisible());
  ASSERT_TRUE(QFile::remove(boxes.saveAnswer.path));
  form1->SenesteFil[0]->trigger();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_EQ(warnings[0], "Beregningerne kan ikke åbnes: " + boxes.saveAnswer.path +
                             "\nFilen findes ikke\n\nListen er uændret.");
  EXPECT_FALSE(form1->SenesteFil[0]->isVisible());
}

// Saving where the folder has gone since (a deleted folder, a stick taken
// out) says why and asks again, in the nearest folder that is still there;
// nothing lands in the working folder.
TEST_F(CalculationsTest, ASaveWhoseFolderIsGoneAsksAgain) {
  KnownRate("5", "1..3", "100", "4..6");
  ASSERT_TRUE(QDir(folder.path()).mkdir("klasse"));
  boxes.saveAnswer = {folder.filePath("klasse/opgaver.talvo"), 0};
  form1->GemBeregninger1->trigger();
  ASSERT_TRUE(QDir(folder.filePath("klasse")).removeRecursively());
  UnknownRate("1..12", "100", "12..24", "100");
  ASSERT_TRUE(list().Unsaved());

  boxes.saveRequests.clear();
  boxes.saveAnswers = {{folder.filePath("klasse/opgaver.talvo"), 0}};
  boxes.saveAnswer = {folder.filePath("opgaver.talvo"), 0};
  form1->GemBeregninger1->trigger();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_EQ(warnings[0], "Filen kunne ikke gemmes: " + folder.filePath("klasse/opgaver.talvo") +
                             "\nMappen findes ikke");
  ASSERT_EQ(boxes.saveRequests.size(), 2);
  EXPECT_TRUE(QFile::exists(folder.filePath("opgaver.talvo")));
  EXPECT_FALSE(list().Unsaved());
  EXPECT_FALSE(QFile::exists(QDir::current().filePath("opgaver.talvo")));
}

// Saving onto a full disk, for real: the old file stays byte for byte, no
// temporary file is left beside it, and the reason is told.
TEST_F(CalculationsTest, ASaveOnAFullDiskKeepsTheOldFile) {
  PrivateTmpfs disk;
  if (const std::string why = disk.Mount("size=16k"); !why.empty()) GTEST_SKIP() << why;
  const QString path = QString::fromStdString(disk.Path()) + "/opgaver.talvo";
  KnownRate("5", "1..3", "100", "4..6");
  boxes.saveAnswer = {path, 0};
  form1->GemBeregninger1->trigger();
  ASSERT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
  const std::string old = ReadFile(path);
  std::ofstream(disk.Path() + "/fyld", std::ios::binary) << std::string(64 * 1024, 'x');
  UnknownRate("1..12", "100", "12..24", "100");
  ASSERT_EQ(list().Size(), 2u);
  ASSERT_TRUE(list().Unsaved());
  form1->GemBeregninger1->trigger();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_EQ(warnings[0], "Filen kunne ikke gemmes: " + path + "\nIngen ledig plads på enheden");
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(QDir(QString::fromStdString(disk.Path())).entryList(QDir::Files),
            (QStringList{"fyld", "opgaver.talvo"}));
  EXPECT_TRUE(list().Unsaved());
}

// A large file is read beside the window with a progress dialog, whose
// Annuller leaves the list as it was; read to its end, it replaces it.
TEST_F(CalculationsTest, ALargeFileIsReadWithAProgressThatCanStop) {
  std::string text = "Talvo beregninger, version 1\n";
  for (int i = 0; i < 60000; ++i) {
    text += "\nberegning: rentefod kendt\noverskrift: Opgave " + std::to_string(i + 1) +
            "\nrente: 5\nind-terminer: 1..3\nind-beloeb: " + std::to_string(100 + i) +
            "\nud-terminer: 4..6\n";
  }
  const QString path = WriteFile("stor.talvo", text + "\nslut\n");
  KnownRate("5", "1..3", "100", "4..6");
  boxes.questionAnswer = true;
  watchdogArmed = false;  // the progress dialog is modal, but waits for nothing

  bool seen = false;
  auto cancelWhenShown = [&] {
    auto* dialog = form1->findChild<QProgressDialog*>("AabnerBeregninger");
    if (dialog == nullptr || !dialog->isVisible()) return false;
    seen = true;
    EXPECT_EQ(dialog->windowTitle(), "Talvo");
    EXPECT_EQ(dialog->labelText(), "Åbner stor.talvo ...");
    EXPECT_TRUE(dialog->isModal());
    QPushButton* annuller = dialog->findChild<QPushButton*>();
    EXPECT_EQ(annuller->text(), "Annuller");
    annuller->click();
    return true;
  };
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (cancelWhenShown()) poll.stop();
  });
  poll.start(1);
  EXPECT_FALSE(form1->OpenCalculationFile(path));
  poll.stop();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
  ASSERT_EQ(list().Size(), 1u);
  EXPECT_TRUE(list().Unsaved());

  EXPECT_TRUE(form1->OpenCalculationFile(path));
  EXPECT_EQ(list().Size(), 60000u);
  EXPECT_EQ(list().Items()[59999].heading, "Opgave 60000");
  EXPECT_EQ(form1->findChild<QProgressDialog*>("AabnerBeregninger"), nullptr);
}

// Talvo does not end with calculations unsaved unless the user says so:
// Afslut (as the close box) asks Gem / Gem ikke / Fortryd.
TEST_F(CalculationsTest, EndingWithUnsavedCalculationsAsks) {
  // Nothing to lose: no question.
  EXPECT_TRUE(form1->MayEnd());
  KnownRate("5", "1..3", "100", "4..6");

  boxes.saveChoice = SaveChoice::kCancel;
  form1->Afslut1->trigger();
  ASSERT_EQ(boxes.saveQuestions.size(), 1);
  EXPECT_EQ(boxes.saveQuestions[0],
            "Listen har beregninger, der ikke er gemt. Vil du gemme dem, før Talvo lukkes?");
  EXPECT_TRUE(form1->isVisible());
  EXPECT_FALSE(core.NoPanelFit);

  // Gem, then the save dialog cancelled: still running.
  boxes.saveChoice = SaveChoice::kSave;
  boxes.saveAnswer = {};
  form1->Afslut1->trigger();
  EXPECT_EQ(boxes.saveRequests.size(), 1);
  EXPECT_TRUE(form1->isVisible());

  // Gem into a file: saved, and Talvo ends.
  boxes.saveAnswer = {folder.filePath("før lukning.talvo"), 0};
  form1->Afslut1->trigger();
  EXPECT_EQ(ReadFile(boxes.saveAnswer.path), WriteCalculationFile(list().Items()));
  EXPECT_FALSE(form1->isVisible());
  EXPECT_EQ(boxes.saveQuestions.size(), 3);
}

TEST_F(CalculationsTest, EndingWithoutSavingWhenTheUserSaysSo) {
  UnknownRate("1..12", "100", "12..24", "100");
  boxes.saveChoice = SaveChoice::kDontSave;
  form1->close();  // the close box, as Afslut
  EXPECT_EQ(boxes.saveQuestions.size(), 1);
  EXPECT_TRUE(boxes.saveRequests.isEmpty());
  EXPECT_FALSE(form1->isVisible());
  EXPECT_TRUE(core.NoPanelFit);
}

// The main window's commands work by their keys from the list window and
// the derivation window too.
TEST_F(CalculationsTest, CommandsReachFromEveryWindow) {
  KnownRate("5", "1..3", "100", "4..6");
  TBeregninger& list = OpenList();
  QApplication::setActiveWindow(&list);
  list.CalculationsView->setFocus();
  boxes.saveAnswer = {};
  QTest::keyClick(list.CalculationsView, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(boxes.saveRequests.size(), 1) << "Ctrl+S in the list window";
  QTest::keyClick(list.CalculationsView, Qt::Key_U, Qt::ControlModifier);
  ASSERT_NE(forms.Udregning, nullptr) << "Ctrl+U in the list window";
  EXPECT_TRUE(forms.Udregning->isVisible());

  QApplication::setActiveWindow(forms.Udregning);
  forms.Udregning->setFocus();
  boxes.openFileName = {};
  list.hide();
  QTest::keyClick(forms.Udregning, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(list.isVisible()) << "Ctrl+B in the derivation window";
  QTest::keyClick(forms.Udregning, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(panel().Edit1->text(), "") << "Ctrl+R in the derivation window";
}

// A screen reader hears the list's numbers with a decimal comma, as it
// hears the result lines; the screen keeps the decimal point.
TEST_F(CalculationsTest, TheListSpeaksDecimalCommas) {
  UnknownRate("1..12", "100", "12..24", "100");
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "2.5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  form1->Decimaler1->trigger();
  QAbstractItemModel* model = OpenList().CalculationsView->model();
  auto spoken = [model](int row, int column) {
    return model->data(model->index(row, column), Qt::AccessibleTextRole).toString();
  };
  EXPECT_EQ(Cell(0, 1), "2.5 %");
  EXPECT_EQ(spoken(0, 1), "2,5 %");
  EXPECT_EQ(spoken(0, 4), "Beløb pr. termin: 323,13");
  EXPECT_EQ(spoken(0, 2), "1..3 à 100");
  EXPECT_EQ(Cell(2, 4), "Rentefod pr. termin: 0.699 %");
  EXPECT_EQ(spoken(2, 4), "Rentefod pr. termin: 0,699 %");
}

TEST_F(CalculationsTest, AFileOnTheCommandLineShowsItsFirstCalculation) {
  const QString path =
      WriteFile("opgaver.talvo",
                "Talvo beregninger, version 1\n\nberegning: rentefod ukendt\noverskrift: Lån\n"
                "ind-terminer: 0\nind-beloeb: 100000\nud-terminer: 1..120\nud-beloeb: 1110.21\n"
                "resultat: Rentefod pr. termin: 0.500 %\n\nberegning: rentefod kendt\nrente: 5\n"
                "ind-terminer: 1..3\nind-beloeb: 100\nud-terminer: 4..6\n\nslut\n");
  form1->OpenFromCommandLine({"talvo", "-style", path});
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
  EXPECT_TRUE(boxes.questions.isEmpty());
  EXPECT_EQ(list().Size(), 2u);
  EXPECT_EQ(core.RateMode, kUnknownRate);
  EXPECT_EQ(panel().Label2->text(), "Rentefod pr. termin: 0.500 %");
  EXPECT_EQ(forms.Overskrif->Heading, "Lån");
  ASSERT_NE(forms.Beregninger, nullptr);
  EXPECT_TRUE(forms.Beregninger->isVisible());
  EXPECT_EQ(list().Size(), 2u);
  EXPECT_FALSE(list().Unsaved());  // working the file's own answer changes nothing
}

// The list opens beside the calculator: it covers none of the fields, the
// result lines or the term table's text, whichever way it is opened.
TEST_F(CalculationsTest, TheListLeavesTheFieldsAndTheTableClear) {
  const QString path =
      WriteFile("opgaver.talvo",
                "Talvo beregninger, version 1\n\nberegning: rentefod kendt\nrente: 5\n"
                "ind-terminer: 1..12\nind-beloeb: 150\nud-terminer: 13..24\n\nslut\n");
  form1->OpenFromCommandLine({"talvo", path});
  ASSERT_NE(forms.Beregninger, nullptr);
  ASSERT_TRUE(forms.Beregninger->isVisible());
  EXPECT_FALSE(forms.Beregninger->frameGeometry().intersects(panel().WorkOnScreen()))
      << "list " << forms.Beregninger->frameGeometry().x() << ","
      << forms.Beregninger->frameGeometry().y();

  // The exercise worked: the term table shows, and the list opened again
  // by Ctrl+B leaves it clear too.
  forms.Beregninger->close();
  QTest::keyClick(Edit(4), Qt::Key_Return);
  ASSERT_TRUE(panel().Memo1->isVisible());
  const QRect work = panel().WorkOnScreen();
  for (const QWidget* w :
       std::initializer_list<const QWidget*>{panel().Edit1, panel().Edit4, panel().Label8}) {
    EXPECT_TRUE(work.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
        << w->objectName().toStdString();
  }
  EXPECT_GT(work.bottom(), panel().Memo1->mapToGlobal(QPoint(0, 0)).y() + 100);
  form1->Beregninger1->trigger();  // Ctrl+B
  ASSERT_TRUE(forms.Beregninger->isVisible());
  EXPECT_FALSE(forms.Beregninger->frameGeometry().intersects(work))
      << "list " << forms.Beregninger->frameGeometry().x() << ","
      << forms.Beregninger->frameGeometry().y();
}

}  // namespace
}  // namespace talvo::test

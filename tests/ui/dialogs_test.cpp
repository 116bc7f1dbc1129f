// SPDX-License-Identifier: GPL-3.0-or-later
// The heading dialog, the guide window and the About box.
#include <QClipboard>
#include <QCloseEvent>

#include "report.h"
#include "student_guide_window.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

class DialogsTest : public UiTest {
 protected:
  TOverskrif& dialog() { return *forms.Overskrif; }

  [[nodiscard]] ::testing::AssertionResult Open() {
    watchdogArmed = false;  // shown without blocking, worked by the test
    dialog().open();
    QApplication::processEvents();
    if (dialog().isVisible()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the heading dialog did not open";
  }
};

TEST_F(DialogsTest, HeadingOkTakesTheText) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(dialog().windowTitle(), "   Overskrift");
  EXPECT_EQ(QApplication::focusWidget(), dialog().Edit1);
  QTest::keyClicks(dialog().Edit1, "Opgave 3");
  QTest::keyClick(dialog().Edit1, Qt::Key_Return);  // moves to OK
  EXPECT_EQ(QApplication::focusWidget(), dialog().BitBtn1);
  EXPECT_TRUE(dialog().isVisible());
  QTest::keyClick(dialog().BitBtn1, Qt::Key_Return);  // presses OK
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(dialog().Heading, "Opgave 3");

  forms.Form1->BuildReport();
  EXPECT_EQ(core.ReportLines.front(), "Opgave 3");
}

TEST_F(DialogsTest, HeadingCancelAndEscape) {
  ASSERT_TRUE(Open());
  QTest::keyClicks(dialog().Edit1, "Første");
  QTest::mouseClick(dialog().BitBtn1, Qt::LeftButton);
  ASSERT_EQ(dialog().Heading, "Første");

  // Cancel returns to the text the edit held at the opening; the edit keeps
  // what was typed.
  ASSERT_TRUE(Open());
  dialog().Edit1->setText("Anden");
  QTest::mouseClick(dialog().BitBtn2, Qt::LeftButton);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(dialog().Heading, "Første");
  EXPECT_EQ(dialog().Edit1->text(), "Anden");

  // The next opening saves the edit's text anew, so Esc now takes "Anden".
  ASSERT_TRUE(Open());
  QTest::keyClick(&dialog(), Qt::Key_Escape);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(dialog().Heading, "Anden");
}

TEST_F(DialogsTest, HeadingCloseBoxChangesNothing) {
  ASSERT_TRUE(Open());
  dialog().Edit1->setText("Ny");
  dialog().close();
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(dialog().Heading, "");
  EXPECT_EQ(dialog().Edit1->text(), "Ny");
}

// The heading is one line of the report: the edit refuses a pasted text
// that would break that line or turn its order, says so, and keeps what it
// held; letters of any script pass.
TEST_F(DialogsTest, HeadingRefusesWhatBreaksOrReordersTheLine) {
  struct {
    const char* what;
    QString pasted;
    bool taken;
  } rows[] = {
      {"a line break", "Opgave\n7", false},
      {"a tab", "Opgave\t7", false},
      {"a C1 next line", QString("Opgave") + QChar(0x85) + "7", false},
      {"a line separator", QString("Opgave") + QChar(0x2028) + "7", false},
      {"a paragraph separator", QString("Opgave") + QChar(0x2029) + "7", false},
      {"a right-to-left override", QString("Opgave ") + QChar(0x202E) + "7 b", false},
      {"a left-to-right isolate", QString(QChar(0x2066)) + "Opgave", false},
      {"a pop of an isolate", QString("Opgave") + QChar(0x2069), false},
      {"Danish letters and a dash", "Opgave 7 – æøå", true},
      {"a right-to-left script", QString("Opgave ") + QChar(0x05D0) + QChar(0x05D1), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(Open());
    problems.clear();
    dialog().Edit1->setText("Før");
    dialog().Edit1->selectAll();
    QApplication::clipboard()->setText(row.pasted);
    dialog().Edit1->paste();  // as the edit's menu pastes
    EXPECT_EQ(dialog().Edit1->text(), row.taken ? row.pasted : QString("Før"));
    EXPECT_EQ(problems, row.taken ? QStringList() : QStringList{kHeadingRefusedText});
    QTest::mouseClick(dialog().BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialog().Heading, dialog().Edit1->text());
  }
}

TEST_F(DialogsTest, GuideShowsTheSameEightLinesAtEveryOpening) {
  watchdogArmed = false;
  for (int opening = 0; opening < 2; ++opening) {
    forms.Form5->open();
    QApplication::processEvents();
    const QStringList lines = forms.Form5->Memo1->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1], " Talvo");
    EXPECT_EQ(lines[4], " Talvo er et program til arbejdet med økonomiske beregninger. ");
    EXPECT_EQ(lines[6], " Der henvises til vejledningen i \"Elevtekst Talvo\"");
    EXPECT_EQ(lines[7], " ");
    EXPECT_EQ(core.GuideLines.size(), 8u);
    EXPECT_TRUE(forms.Form5->Memo1->isReadOnly());
    forms.Form5->Memo1->setPlainText("changed");
    QTest::mouseClick(forms.Form5->OKBtn, Qt::LeftButton);
    EXPECT_FALSE(forms.Form5->isVisible());
  }
}

// The text the guide points to opens from it: the student guide, with the
// four calculation kinds and the worked exercises, beside the program.
TEST_F(DialogsTest, TheGuideOpensElevtekstTalvo) {
  watchdogArmed = false;
  forms.Form5->open();
  QApplication::processEvents();
  QTest::mouseClick(forms.Form5->StudentGuideBtn, Qt::LeftButton);
  EXPECT_FALSE(forms.Form5->isVisible());
  auto* guide = form1->findChild<StudentGuideWindow*>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_FALSE(guide->isModal());
  EXPECT_EQ(guide->windowTitle(), "Elevtekst Talvo");
  const QString text = guide->Text->toPlainText();
  for (const char* part :
       {"Serie, termin og rentefod pr. termin", "De fire beregningsarter",
        "B = A · (1 + r)^(o1 - i1 - 1) · r / (1 - (1 + r)^(o1 - o2 - 1))",
        "Beløb pr. termin: 12335.56", "Beløb pr. termin: 1110.21", "Rentefod pr. termin: 0.500 %",
        "At læse udregningen", "Talvo beregninger, version 1"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  }
  // Opened again, the same window comes forward.
  forms.Form5->open();
  QTest::mouseClick(forms.Form5->StudentGuideBtn, Qt::LeftButton);
  EXPECT_EQ(form1->findChildren<StudentGuideWindow*>().size(), 1);
}

TEST_F(DialogsTest, AboutBox) {
  watchdogArmed = false;
  forms.AboutBox->open();
  QApplication::processEvents();
  EXPECT_EQ(forms.AboutBox->windowTitle(), "Om programmet");
  EXPECT_EQ(forms.AboutBox->ProductName->text(), "Talvo");
  EXPECT_EQ(forms.AboutBox->Version->text(), "Version 060212");
  EXPECT_FALSE(forms.AboutBox->Comments->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), forms.AboutBox->OKButton);
  QTest::keyClick(forms.AboutBox->OKButton, Qt::Key_Return);
  EXPECT_FALSE(forms.AboutBox->isVisible());
}

TEST_F(DialogsTest, CommandsRunTheirDialogsThroughTheBoxes) {
  form1->Rentefodkendt1->trigger();
  form1->Vejledning1->trigger();
  form1->Omprogrammet2->trigger();
  QTest::mouseClick(panel().SpeedButton2, Qt::LeftButton);
  EXPECT_EQ(boxes.dialogs, (QStringList{"Form5", "AboutBox", "Overskrif"}));
}

}  // namespace
}  // namespace talvo::test

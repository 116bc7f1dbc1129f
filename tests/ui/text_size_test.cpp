// SPDX-License-Identifier: GPL-3.0-or-later
// The text size of Vis: Ctrl++ makes every window's text larger from any
// window, a window opened later too, the report's hidden control (the
// printout's font) keeps its size, the size survives a restart, and
// Ctrl+0 gives back the program's own look.
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "base/look.h"
#include "base/text_scale.h"
#include "derivation/derivation_window.h"
#include "derivation/timeline_view.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

double Size(const QFont& font) {
  return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

class TextSizeTest : public UiTest {
 protected:
  void TearDown() override {
    // The size is kept in this run's settings: leave the next test the
    // program's own.
    if (form1) form1->NormalTekst1->trigger();
    UiTest::TearDown();
  }

  // The rate field's place as the panel makes it.
  const QRect kMadeField{220, 52, 109, 26};

  void ExpectRoomForTheText() {
    TForm2& p = panel();
    for (const QLabel* label : {p.Label1, p.Label2, p.Label5, p.Label6, p.Label8}) {
      EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
          << label->objectName().toStdString();
    }
    EXPECT_LE(p.Label2->geometry().right(), p.Edit1->geometry().left());
    EXPECT_LE(p.Label5->geometry().right(), p.Edit2->geometry().left());
    EXPECT_GE(p.Edit1->height(), QFontMetrics(p.Edit1->font()).height());
    EXPECT_LE(p.Edit5->geometry().bottom(), p.Panel2->height());
  }

  void Restart() {
    form1.reset();
    form1 = CreateForms(core, forms);
    form1->show();
    QApplication::setActiveWindow(form1.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
    form1->Rentefodkendt1->trigger();
  }
};

TEST_F(TextSizeTest, GrowsEveryWindowSurvivesARestartAndCtrl0Restores) {
  // The program's own sizes to begin with.
  form1->Rentefodkendt1->trigger();
  EXPECT_EQ(panel().Edit1->geometry(), kMadeField);
  EXPECT_EQ(panel().Edit1->font().pixelSize(), kPanelFontPixels);
  EXPECT_EQ(form1->font().pixelSize(), kReportFontPixels);
  const QFont menuFont = form1->menuBar()->font();
  const double guideMade = Size(forms.Form5->font());

  // Ctrl++ twice in an entry field: larger everywhere, by the same steps.
  panel().Edit1->setFocus();
  QTest::keyClick(panel().Edit1, Qt::Key_Plus, Qt::ControlModifier);
  QTest::keyClick(panel().Edit1, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(panel().Edit1->text(), "");  // the key typed nothing
  const int larger = panel().Edit1->font().pixelSize();
  EXPECT_GT(larger, kPanelFontPixels);
  EXPECT_GT(panel().Memo1->font().pixelSize(), kPanelFontPixels);
  EXPECT_GT(form1->font().pixelSize(), kReportFontPixels);
  EXPECT_GT(form1->menuBar()->font().pointSizeF(), menuFont.pointSizeF());
  // The entry area's controls grow with their text: no caption cut, no
  // caption over its field, no text taller than its field.
  {
    SCOPED_TRACE("after Ctrl++");
    ExpectRoomForTheText();
  }
  const QRect grownField = panel().Edit1->geometry();
  EXPECT_GT(grownField.height(), kMadeField.height());
  // The printout keeps its measure.
  form1->BuildReport();
  form1->CopyReportToClipboard();
  EXPECT_EQ(form1->Memo1->font().pixelSize(), kReportFontPixels);
  // A window opened after the change has the larger text too.
  forms.Form5->show();
  const double guide = Size(forms.Form5->font());
  EXPECT_GT(guide, guideMade);
  forms.Form5->hide();
  // The derivation's time line draws its texts larger too.
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  form1->Udregning1->trigger();
  ASSERT_NE(forms.Udregning, nullptr);
  const auto* timeline = forms.Udregning->findChild<TimelineView*>();
  ASSERT_NE(timeline, nullptr);
  EXPECT_GT(timeline->font().pixelSize(), kReportFontPixels);
  forms.Udregning->hide();

  // Kept over a restart.
  Restart();
  EXPECT_EQ(panel().Edit1->font().pixelSize(), larger);
  EXPECT_EQ(panel().Edit1->geometry(), grownField);
  {
    SCOPED_TRACE("after the restart");
    ExpectRoomForTheText();
  }
  EXPECT_GT(form1->menuBar()->font().pointSizeF(), menuFont.pointSizeF());
  forms.Form5->show();
  EXPECT_EQ(Size(forms.Form5->font()), guide);
  forms.Form5->hide();

  // Ctrl+- once, then Ctrl+0: the program's own look again, and so after
  // the next restart.
  QTest::keyClick(form1.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_GT(panel().Edit1->font().pixelSize(), kPanelFontPixels);
  EXPECT_LT(panel().Edit1->font().pixelSize(), larger);
  QTest::keyClick(form1.get(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(panel().Edit1->font().pixelSize(), kPanelFontPixels);
  EXPECT_EQ(panel().Edit1->geometry(), kMadeField);
  EXPECT_EQ(form1->font().pixelSize(), kReportFontPixels);
  EXPECT_EQ(form1->menuBar()->font(), menuFont);
  Restart();
  EXPECT_EQ(panel().Edit1->font().pixelSize(), kPanelFontPixels);
  EXPECT_EQ(form1->TextSize().Step(), 0);
}

}  // namespace
}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard copy: a line of one blank and the report lines, as plain
// text and as rich text in the monospaced font, whole for the largest table.
#include <QClipboard>
#include <QMimeData>

#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

class ClipboardTest : public UiTest {
 protected:
  QString Expected() const {
    QStringList lines{" "};
    for (const std::string& line : core.ReportLines) lines << QString::fromStdString(line);
    return lines.join('\n');
  }
};

TEST_F(ClipboardTest, PlainAndRichText) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "4..6");
  QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton);
  ASSERT_EQ(core.ReportLines.size(), 17u);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), Expected());
  EXPECT_EQ(data->text().split('\n').size(), 18);
  ASSERT_TRUE(data->hasHtml());
  EXPECT_TRUE(data->html().contains("Courier New"));
  EXPECT_TRUE(data->html().contains("Beløb pr. termin:"));
  EXPECT_FALSE(form1->Memo1->isVisible());
}

TEST_F(ClipboardTest, LargestReportArrivesWhole) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "0..10000");
  TypeAndEnter(3, "1000");
  TypeAndEnter(4, "1..10000");
  QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton);
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_EQ(text.split('\n').size(), static_cast<int>(core.ReportLines.size()) + 1);
  EXPECT_EQ(text, Expected());
  EXPECT_TRUE(text.contains(" 10000 "));
}

TEST_F(ClipboardTest, HeadingLeadsTheCopy) {
  forms.Overskrif->Heading = "Hold 2b";
  form1->Rentefodukendt1->trigger();
  TypeAndEnter(2, "1..12");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "12..24");
  TypeAndEnter(5, "100");
  QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton);
  EXPECT_TRUE(
      QGuiApplication::clipboard()->text().startsWith(" \nHold 2b\n \n \nRente: Rente med ukendt"));
}

}  // namespace
}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard copy: a line of one blank and the report lines, as plain
// text and as rich text in the monospaced font, whole for the largest table.
#include <QClipboard>
#include <QMimeData>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "ui/ui_fixture.h"
#include "web_panel.h"

namespace talvo::test {
namespace {

class ClipboardTest : public UiTest {
 protected:
  QString Expected() const {
    QStringList lines{" "};
    for (const std::string& line : core.ReportLines) lines << QString::fromStdString(line);
    return lines.join('\n');
  }

  // Works 5 %, 1..3 at 100 to 4..6 and copies its report by the button.
  void CopyASeriesToASeries() {
    form1->Rentefodkendt1->trigger();
    TypeAndEnter(1, "5");
    TypeAndEnter(2, "1..3");
    TypeAndEnter(3, "100");
    TypeAndEnter(4, "4..6");
    QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton);
  }
};

TEST_F(ClipboardTest, PlainAndRichText) {
  CopyASeriesToASeries();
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

// The copy gives every form but the rich one (the report's table for a
// spreadsheet) that a rich-text control's own copy of the report gives,
// byte for byte, without selecting anything in the hidden control:
// a screen reader would read such a selection aloud, the whole report.
TEST_F(ClipboardTest, TheFormsOfAControlsCopyWithoutASelection) {
  CopyASeriesToASeries();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QStringList formats = data->formats();
  const QString text = data->text();
  const QByteArray office = data->data("application/vnd.oasis.opendocument.text");
  const QByteArray markdown = data->data("text/markdown");
  EXPECT_FALSE(form1->Memo1->textCursor().hasSelection());

  // The same report through a control's select-all and copy, which takes
  // the place of the copy above on the clipboard.
  QTextEdit control;
  control.setFont(form1->Memo1->font());
  control.setPlainText(Expected());
  QTextCursor all(control.document());
  all.select(QTextCursor::Document);
  QTextCharFormat format;
  format.setFont(control.font());
  all.mergeCharFormat(format);
  control.selectAll();
  control.copy();
  const QMimeData* reference = QGuiApplication::clipboard()->mimeData();
  EXPECT_EQ(formats, reference->formats());
  EXPECT_EQ(text, reference->text());
  EXPECT_EQ(markdown, reference->data("text/markdown"));
  EXPECT_FALSE(office.isEmpty());
  EXPECT_EQ(office.size(), reference->data("application/vnd.oasis.opendocument.text").size());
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

// A string value of the web face's JSON answer, decoded (the escapes its
// writer uses: a quote, a backslash, \n and \u00XX).
std::string JsonValue(const std::string& json, const std::string& key) {
  const std::string quoted = "\"" + key + "\":\"";
  size_t i = json.find(quoted);
  if (i == std::string::npos) return "(missing)";
  std::string value;
  for (i += quoted.size(); i < json.size() && json[i] != '"'; ++i) {
    if (json[i] != '\\') {
      value += json[i];
      continue;
    }
    const char e = json[++i];
    if (e == 'n') {
      value += '\n';
    } else if (e == 'u') {
      value += static_cast<char>(std::stoi(json.substr(i + 1, 4), nullptr, 16));
      i += 4;
    } else {
      value += e;
    }
  }
  return value;
}

// The web page's copy of the report is the desktop's, byte for byte: the
// plain text and the spreadsheet's table, heading and all.
TEST_F(ClipboardTest, ThePagesCopyIsTheDesktops) {
  const struct {
    const char* heading;
    int mode;
    std::vector<std::string> typed;  // fields 1..5, "" where nothing is typed
  } cases[] = {
      {"=SUM(A1)\u00a0& <b>", kKnownRate, {"5.5", "1..3", "100.25", "5", ""}},
      {"", kUnknownRate, {"", "1..12", "1000", "13..24", "1100"}},
      {"Hold 2b", kKnownRate, {"0.5", "1..5000", "10000000", "5001..10000", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    forms.Overskrif->Heading = QString::fromUtf8(c.heading);
    (c.mode == kKnownRate ? form1->Rentefodkendt1 : form1->Rentefodukendt1)->trigger();
    for (int field = 1; field <= 5; ++field) {
      if (!c.typed[field - 1].empty())
        TypeAndEnter(field, QString::fromStdString(c.typed[field - 1]));
    }
    QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);

    web::WebPanel page;
    page.ChooseMode(c.mode);
    page.Ok(c.typed);
    std::vector<std::string> shown;
    for (int field = 1; field <= 5; ++field) shown.push_back(Edit(field)->text().toStdString());
    const std::string copy = page.Report(c.heading, false, shown);
    EXPECT_EQ(JsonValue(copy, "clipboard"), data->text().toStdString());
    EXPECT_EQ(JsonValue(copy, "html"), data->html().toStdString());
  }
}

}  // namespace
}  // namespace talvo::test

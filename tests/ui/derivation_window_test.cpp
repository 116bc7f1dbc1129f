// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation window: opened from the Vis menu once a calculation has
// succeeded, following each new calculation, and its copy, CSV and picture
// commands writing what they should.
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <utility>
#include <vector>

#include "balance_model.h"
#include "derivation_window.h"
#include <QAccessible>
#include <QTextBrowser>

#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

class DerivationWindowTest : public UiTest {
 protected:
  QTemporaryDir dir;

  void WorkedExample() {
    form1->Rentefodkendt1->trigger();
    TypeAndEnter(1, "5");
    TypeAndEnter(2, "1..3");
    TypeAndEnter(3, "100");
    TypeAndEnter(4, "5");
  }

  // Types a new text over the field's old one and presses Enter.
  void Retype(int n, const QString& text) {
    Edit(n)->clear();
    TypeAndEnter(n, text);
  }

  // Ctrl+U where the user is typing: in the output terms field.
  TUdregning& Open() {
    QTest::keyClick(Edit(4), Qt::Key_U, Qt::ControlModifier);
    EXPECT_NE(forms.Udregning, nullptr);
    return *forms.Udregning;
  }

  static QString Cell(TUdregning& w, int row, int column, int role = Qt::DisplayRole) {
    const QAbstractItemModel* model = w.BalanceView->model();
    return model->data(model->index(row, column), role).toString();
  }

  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(DerivationWindowTest, EnabledOnlyAfterASuccessfulCalculation) {
  EXPECT_FALSE(form1->Udregning1->isEnabled());
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "102");
  TypeAndEnter(2, "1");
  TypeAndEnter(3, "1");
  TypeAndEnter(4, "10000");  // too large numbers: the calculation fails
  ASSERT_EQ(problems, QStringList{"Renteberegningen giver alt for store tal"});
  EXPECT_FALSE(form1->Udregning1->isEnabled());
  QTest::keyClick(form1.get(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(forms.Udregning, nullptr);

  Retype(1, "5");
  EXPECT_TRUE(form1->Udregning1->isEnabled());
}

TEST_F(DerivationWindowTest, OpensWithThreeTabsAndFollowsANewCalculation) {
  WorkedExample();
  TUdregning& w = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(Edit(4)->text(), "5");  // the field keeps its text
  EXPECT_EQ(w.windowTitle(), "Udregning");
  EXPECT_FALSE(w.isModal());
  QStringList tabs;
  for (int i = 0; i < w.PageControl1->count(); ++i) tabs << w.PageControl1->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"&Formel", "&Saldo", "&Tidslinje"}));
  EXPECT_TRUE(w.FormulaView->toPlainText().contains("= 347.563125"));
  EXPECT_TRUE(w.FormulaView->toHtml().contains("vertical-align:super"));  // 1.05 to a power
  ASSERT_EQ(w.BalanceView->model()->rowCount(), 5);
  EXPECT_EQ(Cell(w, 4, 0), "5");
  EXPECT_EQ(Cell(w, 4, 4), "347.56");
  EXPECT_EQ(Cell(w, 4, 5), "0.00");
  EXPECT_TRUE(w.BalanceNotes->text().contains("ender saldoen på -0.436875 efter termin 5"));

  // The window stays open beside the panel and shows the next result.
  Retype(4, "4..6");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.BalanceView->model()->rowCount(), 6);
  EXPECT_TRUE(w.FormulaView->toPlainText().contains("vist som 116."));

  // A discount leaves negative balances, marked red.
  Retype(2, "10");
  Retype(3, "1000");
  Retype(4, "1");
  EXPECT_EQ(Cell(w, 0, 5), "-644.61");
  EXPECT_EQ(w.BalanceView->model()->data(w.BalanceView->model()->index(0, 5), Qt::ForegroundRole)
                .value<QBrush>()
                .color(),
            QColor(192, 0, 0));
  EXPECT_FALSE(w.BalanceView->model()->data(w.BalanceView->model()->index(9, 5), Qt::ForegroundRole).isValid());

  // A reversed range: the sentence in place of the balance.
  Retype(2, "5..3");
  EXPECT_FALSE(w.BalanceView->isVisible());
  EXPECT_TRUE(w.BalanceNotes->text().contains("Inddata er skrevet baglæns (5..3)"));
  EXPECT_FALSE(w.CsvButton->isEnabled());
}

// A screen reader is handed the formula as spoken, line for line with the
// lines shown, and the arrow keys step through it; the balance's cells and
// notes with a decimal comma. The screen keeps its points and powers.
TEST_F(DerivationWindowTest, ScreenReaderHearsPowersAndDecimalCommasLineByLine) {
  WorkedExample();
  TUdregning& w = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTextBrowser* view = w.FormulaView;
  QAccessibleInterface* formula = QAccessible::queryAccessibleInterface(view);
  QAccessibleTextInterface* text = formula->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(formula->state().readOnly);
  EXPECT_EQ(formula->text(QAccessible::Name), "Formel og trin");
  const QString spoken = text->text(0, text->characterCount());
  const QStringList lines = spoken.split('\n');
  EXPECT_TRUE(lines.contains("B = 100 gange 1,05 opløftet i 2 gange (1,05 opløftet i 3 minus 1) "
                             "divideret med 0,05"))
      << spoken.toStdString();
  EXPECT_TRUE(lines.contains("= 347,563125"));
  EXPECT_TRUE(view->toPlainText().contains("= 347.563125"));  // the screen keeps its point

  // Line by line with the arrow keys: the line at the caret is the spoken
  // form of the line shown there.
  view->setFocus();
  view->moveCursor(QTextCursor::Start);
  QStringList heard;
  for (int i = 0; i < lines.size() + 2; ++i) {
    int start = 0, end = 0;
    heard << text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
                 .remove('\n');
    QTest::keyClick(view, Qt::Key_Down);
  }
  // A paragraph wrapped on screen takes more than one Down.
  QStringList once;
  for (const QString& line : heard) {
    if (once.isEmpty() || once.last() != line) once << line;
  }
  EXPECT_EQ(once, lines);

  EXPECT_EQ(Cell(w, 4, 4, Qt::AccessibleTextRole), "347,56");
  EXPECT_TRUE(w.BalanceNotes->accessibleName().contains("-0,436875 efter termin 5"));
}

// Opened in either mode, the window leaves the entry fields and the result
// lines free, stays on the screen, and is transient for the main window
// (on X11 only a dialog's or a tool window's parent is passed on to the
// window manager, which then keeps it above the main window).
TEST_F(DerivationWindowTest, OpensBesideTheFieldsAndAboveTheMainWindow) {
  struct Case {
    const char* name;
    QAction* mode;
    std::vector<std::pair<int, const char*>> entries;
  } cases[] = {
      {"known rate", form1->Rentefodkendt1, {{1, "5"}, {2, "1..3"}, {3, "100"}, {4, "5"}}},
      {"unknown rate", form1->Rentefodukendt1, {{2, "0"}, {3, "1000"}, {4, "1..12"}, {5, "100"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.mode->trigger();
    for (const auto& [field, text] : c.entries) Retype(field, text);
    ASSERT_TRUE(form1->Udregning1->isEnabled());
    form1->Udregning1->trigger();
    TUdregning& w = *forms.Udregning;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowType(), Qt::Dialog);
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_EQ(w.windowHandle()->transientParent(), form1->windowHandle());

    const QRect window = w.frameGeometry();
    EXPECT_TRUE(form1->screen()->availableGeometry().contains(window))
        << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();
    QWidget* kept[] = {panel().Edit1, panel().Edit2,  panel().Edit3, panel().Edit4,
                       panel().Edit5, panel().Label2, panel().Label8};
    for (QWidget* k : kept) {
      if (!k->isVisible()) continue;
      const QRect onScreen(k->mapToGlobal(QPoint(0, 0)), k->size());
      EXPECT_FALSE(window.intersects(onScreen))
          << k->objectName().toStdString() << " under the derivation window";
    }
    w.close();
  }
}

TEST_F(DerivationWindowTest, CopyPutsTextHtmlAndPicture) {
  WorkedExample();
  TUdregning& w = Open();
  QTest::mouseClick(w.CopyButton, Qt::LeftButton);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QString text = data->text();
  EXPECT_TRUE(text.startsWith("Udregning: Rente med kendt rentefod\n"));
  EXPECT_TRUE(text.contains("       = 347.563125\n"));
  EXPECT_TRUE(text.contains("     5         331.01          16.55                        347.56           0.00\n"));
  ASSERT_TRUE(data->hasHtml());
  EXPECT_TRUE(data->html().contains("1.05<sup>2</sup>"));
  EXPECT_TRUE(data->html().contains("<th>Ultimo</th>"));
  ASSERT_TRUE(data->hasImage());
  EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(1000, 500));
}

TEST_F(DerivationWindowTest, CsvAndPictureFiles) {
  WorkedExample();
  TUdregning& w = Open();
  boxes.saveFileName = dir.filePath("saldo.csv");
  QTest::mouseClick(w.CsvButton, Qt::LeftButton);
  const QStringList csv = QString::fromUtf8(Read(dir.filePath("saldo.csv"))).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(csv.size(), 6);
  EXPECT_EQ(csv[0], "Termin;Primo;Rente;Inddata;Uddata;Ultimo");
  EXPECT_EQ(csv[1], "1;0,00;0,00;100,00;;100,00");
  EXPECT_EQ(csv[5], "5;331,01;16,55;;347,56;0,00");

  boxes.saveFileName = dir.filePath("tidslinje.png");
  QTest::mouseClick(w.PictureButton, Qt::LeftButton);
  QImage png(dir.filePath("tidslinje.png"));
  EXPECT_EQ(png.size(), QSize(1000, 500));
  // Not a blank page: the arrows and the balance line have colour.
  int coloured = 0;
  for (int y = 0; y < png.height(); y += 2) {
    for (int x = 0; x < png.width(); x += 2) {
      const QColor c = png.pixelColor(x, y);
      if (c.saturation() > 100) ++coloured;
    }
  }
  EXPECT_GT(coloured, 200);

  boxes.saveFileName = dir.filePath("tidslinje.svg");
  QTest::mouseClick(w.PictureButton, Qt::LeftButton);
  const QByteArray svg = Read(dir.filePath("tidslinje.svg"));
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("<title>Tidslinje</title>"));
  EXPECT_TRUE(svg.contains("347.56") || svg.contains("348"));

  boxes.saveFileName = dir.filePath("uden-endelse");
  QTest::mouseClick(w.PictureButton, Qt::LeftButton);
  EXPECT_EQ(QImage(dir.filePath("uden-endelse.png")).size(), QSize(1000, 500));
  EXPECT_TRUE(boxes.warnings.isEmpty());

  boxes.saveFileName = "/nonexistent-folder/saldo.csv";
  QTest::mouseClick(w.CsvButton, Qt::LeftButton);
  ASSERT_EQ(boxes.warnings.size(), 1);
  EXPECT_TRUE(boxes.warnings[0].startsWith("Filen kunne ikke gemmes: /nonexistent-folder/saldo.csv"));

  boxes.saveFileName.clear();  // cancelled: nothing written, nothing said
  QTest::mouseClick(w.CsvButton, Qt::LeftButton);
  EXPECT_EQ(boxes.warnings.size(), 1);
}

}  // namespace
}  // namespace talvo::test

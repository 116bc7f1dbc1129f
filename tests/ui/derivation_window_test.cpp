// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation window: opened from the Vis menu once a calculation has
// succeeded, following each new calculation, and its copy, CSV and picture
// commands writing what they should, through save dialogs that settle the
// file's suffix before they ask about replacing it.
#include "derivation/derivation_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <utility>
#include <vector>

#include "base/save_dialog.h"
#include "derivation/balance_model.h"
#include "derivation/derivation_window.h"
#include "derivation/timeline_view.h"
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
  for (int i = 0; i < w.Tabs->count(); ++i) tabs << w.Tabs->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"&Formel", "&Saldo", "&Tidslinje"}));
  EXPECT_TRUE(w.FormulaView->toPlainText().contains("= 347.563125"));
  EXPECT_TRUE(w.FormulaView->toHtml().contains("vertical-align:super"));  // 1.05 to a power
  ASSERT_EQ(w.BalanceView->model()->rowCount(), 5);
  EXPECT_EQ(Cell(w, 4, 0), "5");
  EXPECT_EQ(Cell(w, 4, 4), "347.56");
  EXPECT_EQ(Cell(w, 4, 5), "0.00");
  EXPECT_TRUE(w.BalanceNotes->text().contains("ender saldoen på -0.436875 efter termin 5"));
  // A row read as one names each value, an empty cell included.
  const QAbstractItemModel* balance = w.BalanceView->model();
  QStringList heard;
  for (int column = 0; column < 6; ++column) {
    heard << balance->data(balance->index(4, column), Qt::AccessibleTextRole).toString();
  }
  EXPECT_EQ(heard.join(", "),
            "Termin 5, Primo 331,01, Rente 16,55, Inddata tom, Uddata 347,56, Ultimo 0,00");
  // Tab leaves the table for the notes under it.
  w.Tabs->setCurrentIndex(1);
  w.BalanceView->setFocus();
  QTest::keyClick(w.BalanceView, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.BalanceNotes);
  // The time line is a stop of the keyboard and says what it shows, read
  // with decimal commas.
  const auto* timeline = w.findChild<TimelineView*>();
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->focusPolicy(), Qt::StrongFocus);
  EXPECT_TRUE(timeline->accessibleDescription().startsWith("Inddata 100 pr. termin, Uddata "))
      << timeline->accessibleDescription().toStdString();
  EXPECT_FALSE(timeline->accessibleDescription().contains(QRegularExpression("\\d\\.\\d")));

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
  EXPECT_EQ(w.BalanceView->model()
                ->data(w.BalanceView->model()->index(0, 5), Qt::ForegroundRole)
                .value<QBrush>()
                .color(),
            QColor(192, 0, 0));
  EXPECT_FALSE(w.BalanceView->model()
                   ->data(w.BalanceView->model()->index(9, 5), Qt::ForegroundRole)
                   .isValid());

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
  EXPECT_TRUE(
      lines.contains("B = 100 gange 1,05 opløftet i 2 gange (1,05 opløftet i 3 minus 1) "
                     "divideret med 0,05"))
      << spoken.toStdString();
  EXPECT_TRUE(lines.contains("= 347,563125"));
  // The steps' headings too, whose number stands behind no-break spaces.
  EXPECT_TRUE(lines.contains("1. t = (1 + r) opløftet i (o 2 minus i 2) gange A"))
      << spoken.toStdString();
  for (const QString& line : lines) {
    for (const QChar c : line) {
      EXPECT_FALSE(c.unicode() >= 0x2070 && c.unicode() <= 0x209f) << line.toStdString();
    }
  }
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

  EXPECT_EQ(Cell(w, 4, 4, Qt::AccessibleTextRole), "Uddata 347,56");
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
  EXPECT_TRUE(text.contains(
      "     5         331.01          16.55                        347.56           0.00\n"));
  ASSERT_TRUE(data->hasHtml());
  EXPECT_TRUE(data->html().contains("1.05<sup>2</sup>"));
  EXPECT_TRUE(data->html().contains("<th>Ultimo</th>"));
  ASSERT_TRUE(data->hasImage());
  EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(1000, 500));
}

// Whether the picture is coloured somewhere: arrows and the balance line,
// not a blank page.
bool HasColour(const QImage& image) {
  int coloured = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      if (image.pixelColor(x, y).saturation() > 100) ++coloured;
    }
  }
  return coloured > 200;
}

// The width an SVG file gives itself, in millimetres; 0 when it gives none.
double SvgWidthMillimetres(const QByteArray& svg) {
  const QRegularExpressionMatch m =
      QRegularExpression(R"(<svg[^>]*\swidth="([0-9.]+)mm")").match(QString::fromUtf8(svg));
  return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

TEST_F(DerivationWindowTest, CsvAndPictureFiles) {
  WorkedExample();
  TUdregning& w = Open();
  boxes.saveAnswer = {dir.filePath("saldo.csv"), 0};
  QTest::mouseClick(w.CsvButton, Qt::LeftButton);
  const QStringList csv =
      QString::fromUtf8(Read(dir.filePath("saldo.csv"))).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(csv.size(), 6);
  EXPECT_EQ(csv[0], "Termin;Primo;Rente;Inddata;Uddata;Ultimo");
  EXPECT_EQ(csv[1], "1;0,00;0,00;100,00;;100,00");
  EXPECT_EQ(csv[5], "5;331,01;16,55;;347,56;0,00");

  // The type follows a suffix the user typed, else the type chosen (whose
  // suffix the save dialog has added); PNG is type 0, SVG type 1.
  struct {
    const char* what;
    SaveAnswer answer;
    const char* format;
  } rows[] = {
      {"PNG chosen", {dir.filePath("tidslinje.png"), 0}, "PNG"},
      {"SVG chosen", {dir.filePath("tidslinje.svg"), 1}, "SVG"},
      {"a typed .svg under the PNG type", {dir.filePath("skrevet.svg"), 0}, "SVG"},
      {"a typed .PNG under the SVG type", {dir.filePath("skrevet.PNG"), 1}, "PNG"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    boxes.saveAnswer = row.answer;
    QTest::mouseClick(w.PictureButton, Qt::LeftButton);
    const QByteArray data = Read(row.answer.path);
    if (QString(row.format) == "PNG") {
      ASSERT_TRUE(data.startsWith("\x89PNG"));
      const QImage png = QImage::fromData(data, "PNG");
      EXPECT_EQ(png.size(), QSize(1000, 500));
      EXPECT_TRUE(HasColour(png));
    } else {
      EXPECT_TRUE(data.contains("<svg"));
      EXPECT_TRUE(data.contains("<title>Tidslinje</title>"));
      EXPECT_TRUE(data.contains("347.56") || data.contains("348"));
    }
  }
  EXPECT_TRUE(boxes.warnings.isEmpty());

  // The SVG has the PNG's physical size, so a document shows both alike.
  const QImage png(dir.filePath("tidslinje.png"));
  const double pngWidth = png.width() * 1000.0 / png.dotsPerMeterX();
  EXPECT_NEAR(SvgWidthMillimetres(Read(dir.filePath("tidslinje.svg"))), pngWidth, 0.1);
  EXPECT_NEAR(pngWidth, 1000 * 25.4 / 96, 0.1);

  // A suffix of another type is not taken as a name for either.
  boxes.saveAnswer = {dir.filePath("billede.jpg"), 0};
  QTest::mouseClick(w.PictureButton, Qt::LeftButton);
  EXPECT_EQ(boxes.warnings,
            QStringList{"Tidslinjen kan gemmes som PNG-billede (.png) eller SVG-tegning (.svg), så "
                        "»billede.jpg« blev ikke gemt. Gem igen med et navn, der ender på .png "
                        "eller .svg."});
  EXPECT_FALSE(QFile::exists(dir.filePath("billede.jpg")));
  EXPECT_FALSE(QFile::exists(dir.filePath("billede.jpg.png")));
  boxes.warnings.clear();

  boxes.saveAnswer = {"/nonexistent-folder/saldo.csv", 0};
  QTest::mouseClick(w.CsvButton, Qt::LeftButton);
  ASSERT_EQ(boxes.warnings.size(), 1);
  EXPECT_TRUE(
      boxes.warnings[0].startsWith("Filen kunne ikke gemmes: /nonexistent-folder/saldo.csv"));

  boxes.saveAnswer = {};  // cancelled: nothing written, nothing said
  QTest::mouseClick(w.CsvButton, Qt::LeftButton);
  EXPECT_EQ(boxes.warnings.size(), 1);
}

// Each save dialog offers its types with their suffixes and opens in the
// folder the last file was saved to.
TEST_F(DerivationWindowTest, SaveDialogsOpenInTheFolderLastUsed) {
  WorkedExample();
  TUdregning& w = Open();
  QTemporaryDir other;
  boxes.saveAnswer = {dir.filePath("saldo.csv"), 0};
  QTest::mouseClick(w.CsvButton, Qt::LeftButton);
  boxes.saveAnswer = {other.filePath("tidslinje.svg"), 1};
  QTest::mouseClick(w.PictureButton, Qt::LeftButton);
  boxes.saveAnswer = {};
  QTest::mouseClick(w.CsvButton, Qt::LeftButton);

  ASSERT_EQ(boxes.saveRequests.size(), 3);
  const SaveRequest& csv = boxes.saveRequests[0];
  EXPECT_EQ(csv.folder, QDir::currentPath());  // nothing saved yet
  EXPECT_EQ(csv.name, "saldo");
  ASSERT_EQ(csv.types.size(), 1);
  EXPECT_EQ(csv.types[0].suffix, "csv");
  const SaveRequest& picture = boxes.saveRequests[1];
  EXPECT_EQ(picture.folder, dir.path());
  EXPECT_EQ(picture.name, "tidslinje");
  ASSERT_EQ(picture.types.size(), 2);
  EXPECT_EQ(picture.types[0].suffix, "png");
  EXPECT_EQ(picture.types[1].suffix, "svg");
  EXPECT_EQ(boxes.saveRequests[2].folder, other.path());
}

// Answers the next message box that opens with the button, and keeps its
// text; a test that expects no box finds the text empty.
class NextBox {
 public:
  explicit NextBox(QMessageBox::StandardButton button) {
    QObject::connect(&timer_, &QTimer::timeout, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      text = box->text();
      timer_.stop();
      box->button(button)->click();
    });
    timer_.start(20);
  }
  QString text;

 private:
  QTimer timer_;
};

// The save dialog adds the chosen type's suffix before it looks for an
// existing file: a name typed without a suffix brings the question about the
// file of that name with the suffix, and a type chosen in the dialog brings
// its own suffix.
TEST_F(DerivationWindowTest, SaveDialogAsksAboutTheFileItWillWrite) {
  watchdogArmed = false;  // the dialog is worked by the test
  {
    QFile old(dir.filePath("tidslinje.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("gammel");
  }
  const SaveRequest request{"Gem tidslinje som billede",
                            dir.path(),
                            "tidslinje",
                            {{"PNG-billede (*.png)", "png"}, {"SVG-tegning (*.svg)", "svg"}}};
  const auto open = [&] {
    std::unique_ptr<QFileDialog> dialog = MakeSaveDialog(form1.get(), request);
    dialog->setOption(QFileDialog::DontUseNativeDialog);  // Qt's own, to be worked here
    dialog->open();
    return dialog;
  };
  // The dialog's Save button, as the user presses it.
  const auto pressSave = [](QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Save)->click();
  };
  // Types the name into the dialog's name field over what it holds, as the
  // user does, with the field focused in the active dialog.
  const auto typeName = [](QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, name);
  };

  std::unique_ptr<QFileDialog> png = open();
  typeName(*png, "tidslinje");
  {
    NextBox no(QMessageBox::No);
    pressSave(*png);
    EXPECT_TRUE(no.text.contains("tidslinje.png")) << no.text.toStdString();
  }
  EXPECT_TRUE(png->isVisible()) << "not replaced: the dialog asks for another name";
  EXPECT_EQ(Read(dir.filePath("tidslinje.png")), "gammel");
  {
    NextBox yes(QMessageBox::Yes);
    pressSave(*png);
    EXPECT_TRUE(yes.text.contains("tidslinje.png"));
  }
  EXPECT_EQ(png->result(), QDialog::Accepted);
  const SaveAnswer pngAnswer = SaveAnswerOf(*png, request);
  EXPECT_EQ(pngAnswer.path, dir.filePath("tidslinje.png"));
  EXPECT_EQ(pngAnswer.type, 0);

  // SVG chosen from the keyboard, as a user chooses it: its suffix, and no
  // question, as no such file exists.
  std::unique_ptr<QFileDialog> svg = open();
  auto* types = svg->findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(types, nullptr);
  types->setFocus();
  QTest::keyClick(types, Qt::Key_Down);
  typeName(*svg, "tidslinje");
  NextBox none(QMessageBox::No);
  pressSave(*svg);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(svg->result(), QDialog::Accepted);
  const SaveAnswer svgAnswer = SaveAnswerOf(*svg, request);
  EXPECT_EQ(svgAnswer.path, dir.filePath("tidslinje.svg"));
  EXPECT_EQ(svgAnswer.type, 1);
}

// On a dark desktop the time line paints on the palette's dark ground with
// its texts in the palette's text colour, not on a white canvas; the copied
// picture stays on white paper.
TEST(TimelineColours, FollowADarkPalette) {
  Erkl core;
  core.ChooseMode(kKnownRate);
  const char* entries[] = {"5", "1..3", "100", "5"};
  for (int f = 1; f <= 4; ++f) core.EnterText(f, entries[f - 1]);
  core.UpdateReadiness();
  core.Calculate();
  const Derivation d = BuildDerivation(core.LastCalculation);
  ASSERT_TRUE(d.valid);

  const QColor ground(30, 30, 30), text(235, 235, 235);
  QPalette dark;
  for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
    dark.setColor(role, ground);
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
    dark.setColor(role, text);
  TimelineView view;
  view.setPalette(dark);
  view.resize(760, 380);
  view.SetDerivation(&d);
  const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  int light = 0, white = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.lightness() > 200) ++light;
      if (c == Qt::white) ++white;
    }
  }
  EXPECT_EQ(shot.pixelColor(2, 2), ground);
  EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3), ground);
  EXPECT_GT(light, 200);  // the legend, the term numbers and the axis in the text's colour
  EXPECT_LT(light, shot.width() * shot.height() / 20);  // no light canvas
  EXPECT_EQ(white, 0);

  const QImage paper = TimelineImage(d);
  EXPECT_EQ(paper.pixelColor(2, 2), QColor(Qt::white));
}

}  // namespace
}  // namespace talvo::test

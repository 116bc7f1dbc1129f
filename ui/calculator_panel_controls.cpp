// SPDX-License-Identifier: GPL-3.0-or-later
// Calculator panel: its controls, their names for a screen reader, and the
// two modes' set-ups.
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

#include "base/look.h"
#include "base/spoken_text_view.h"
#include "base/text_scale.h"
#include "base/whole_text_edit.h"
#include "calculator_panel.h"
#include "erkl.h"
#include "panel_names.h"

namespace talvo {
namespace {
constexpr int kToolbarHeight = 49;
constexpr int kEntryAreaHeight = 244;

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& hint,
                             const QString& picture, int pictureSize, int x) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setGeometry(x, 8, 33, 33);
  button->setIcon(QIcon(picture));
  button->setIconSize(QSize(pictureSize, pictureSize));
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
  return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& accessibleName, int x, int y,
                    int w, int h) {
  auto* edit = new QLineEdit(parent);
  GiveWholeText(edit);
  edit->setObjectName(name);
  edit->setGeometry(x, y, w, h);
  edit->setAccessibleName(accessibleName);
  return edit;
}

// The description a toolbar control gives a screen reader: its hint and
// the shortcut that works it.
QString WithShortcut(const QString& hint, const char* keys) {
  QString text = hint;
  if (!text.endsWith('.')) text += '.';
  return text + ' ' + kShortcutLead + keys;
}

QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  return panel;
}

}  // namespace

TForm2::TForm2(Erkl& core, Boxes& boxes, QWidget* parent)
    : QWidget(parent), core_(core), boxes_(boxes), commands_(core, *this) {
  setObjectName("Form2");
  setWindowTitle("Form2");
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  setFont(ScreenFont(kPanelFontPixels));
  resize(697, 409);

  // At the client area's top-left corner.
  move(0, 0);
  raise();
  setVisible(false);
}

TForm2::~TForm2() = default;

void TForm2::EnsureControls() {
  if (Panel1 != nullptr) return;
  Panel2 = MakePanel(this, "Panel2");
  Panel1 = MakePanel(this, "Panel1");
  Panel3 = MakePanel(this, "Panel3");
  Panel2->setFont(ScreenFont(kPanelFontPixels));
  // Controls at fixed places: a larger text moves and sizes them with it.
  TextScale::ScalePlaces(*Panel1);
  TextScale::ScalePlaces(*Panel2);
  CreateToolbar();
  CreateEntryArea();
  CreateResultArea();
  CreateShortcuts();
  SetTabOrder();
  LayOutPanels();
}

void TForm2::CreateToolbar() {
  Bevel1 = MakeBevel(Panel1, "Bevel1", BevelKind::Lowered, 30, 4, 111, 41);
  SpeedButton1 = MakeSpeedButton(Panel1, "SpeedButton1", kPrintHint, ":/talvo/print.png", 25, 34);
  SpeedButton2 =
      MakeSpeedButton(Panel1, "SpeedButton2", kHeadingHint, ":/talvo/heading.png", 25, 69);
  SpeedButton3 = MakeSpeedButton(Panel1, "SpeedButton3", kCopyHint, ":/talvo/copy.png", 27, 104);
  Bevel6 = MakeBevel(Panel1, "Bevel6", BevelKind::Lowered, 176, 4, 77, 41);
  BitBtn1 = new QPushButton(Panel1);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(180, 8, 33, 33);
  BitBtn1->setIcon(QIcon(":/talvo/tick.png"));
  BitBtn1->setIconSize(QSize(20, 20));
  BitBtn1->setToolTip(kOkHint);
  BitBtn1->setAccessibleName(kOkHint);
  BitBtn1->setAutoDefault(true);  // Enter on the focused button presses it
  SpeedButton4 = MakeSpeedButton(Panel1, "SpeedButton4", kClearHint, ":/talvo/clear.png", 29, 216);

  CheckBox1 = new QCheckBox(kTwoDecimalsCaption, Panel1);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setFont(ScreenFont(kReportFontPixels));
  CheckBox1->setGeometry(304, 18, 273, 17);
  CheckBox1->setToolTip(kTwoDecimalsHint);
  CheckBox1->setFocusPolicy(Qt::ClickFocus);  // not a tab stop

  connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm2::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TForm2::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TForm2::SpeedButton4Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
  // Every change of the tick by the user recalculates: a click, the space
  // bar, the shortcut or a screen reader's toggle action.
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm2::CheckBox1Click);
}

void TForm2::CreateShortcuts() {
  // The keys themselves belong to the main window's menu items for these
  // commands (Filer and Beregning), where a screen reader finds them with
  // their keys; the toolbar's controls name them in their descriptions.
  const struct {
    QWidget* control;
    const char* keys;
  } shortcuts[] = {
      {SpeedButton1, kPrintKeys}, {SpeedButton2, kHeadingKeys}, {SpeedButton3, kCopyKeys},
      {BitBtn1, kOkKeys},         {SpeedButton4, kClearKeys},   {CheckBox1, kTwoDecimalsKeys},
  };
  for (const auto& s : shortcuts) {
    s.control->setAccessibleDescription(WithShortcut(s.control->toolTip(), s.keys));
  }
}

void TForm2::CreateEntryArea() {
  Label1 = MakeLabel(Panel2, "Label1", "Label1", 212, 16);
  Bevel4 = MakeBevel(Panel2, "Bevel4", BevelKind::Lowered, 8, 44, 345, 41);
  Bevel5 = MakeBevel(Panel2, "Bevel5", BevelKind::Raised, 12, 48, 335, 33);
  Bevel3 = MakeBevel(Panel2, "Bevel3", BevelKind::Lowered, 324, 180, 341, 37);
  Bevel2 = MakeBevel(Panel2, "Bevel2", BevelKind::Raised, 328, 184, 331, 29);
  Label2 = MakeLabel(Panel2, "Label2", kRateCaption, 16, 56);
  Edit1 = MakeEdit(Panel2, "Edit1", "Rentefod pr. termin i procent", 220, 52, 109, 26);
  Label9 = MakeLabel(Panel2, "Label9", "%", 332, 56);
  Label3 = MakeLabel(Panel2, "Label3", "Inddata Udbetaling:", 164, 112);
  Label4 = MakeLabel(Panel2, "Label4", "Uddata Tilbagebetaling:", 460, 112);
  Label5 = MakeLabel(Panel2, "Label5", "Termin(er): ", 16, 156);
  Edit2 = MakeEdit(Panel2, "Edit2", "Inddata, termin(er)", 192, 152, 113, 26);
  Label6 = MakeLabel(Panel2, "Label6", "Beløb pr. termin: ", 16, 188);
  Edit3 = MakeEdit(Panel2, "Edit3", "Inddata, beløb pr. termin", 192, 184, 113, 26);
  Label7 = MakeLabel(Panel2, "Label7", "Termin(er): ", 332, 156);
  Edit4 = MakeEdit(Panel2, "Edit4", "Uddata, termin(er)", 500, 152, 125, 26);
  Label8 = MakeLabel(Panel2, "Label8", "Beløb pr. termin:", 332, 188);
  Edit5 = MakeEdit(Panel2, "Edit5", "Uddata, beløb pr. termin", 500, 186, 157, 26);
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5}) edit->installEventFilter(this);
  for (QFrame* bevel : {Bevel2, Bevel3, Bevel4, Bevel5}) bevel->lower();
}

void TForm2::CreateResultArea() {
  Memo1 = new QPlainTextEdit(Panel3);
  // Before anything asks for the memo's accessible interface: a screen
  // reader reads the table's rows with the names of their columns.
  memoSpoken_ = new SpokenText(Memo1);
  Memo1->setObjectName("Memo1");
  Memo1->setAccessibleName(kTermTableName);
  Memo1->setFont(ScreenFont(kPanelFontPixels));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setTabChangesFocus(true);
  Memo1->setPlainText("Memo1");
  auto* layout = new QVBoxLayout(Panel3);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(Memo1);
}

void TForm2::SetTabOrder() {
  // The entry area comes first, then the toolbar's OK button, then the table.
  QWidget::setTabOrder(Edit1, Edit2);
  QWidget::setTabOrder(Edit2, Edit3);
  QWidget::setTabOrder(Edit3, Edit4);
  QWidget::setTabOrder(Edit4, Edit5);
  QWidget::setTabOrder(Edit5, BitBtn1);
  QWidget::setTabOrder(BitBtn1, Memo1);
}

void TForm2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutPanels();
}

void TForm2::LayOutPanels() {
  if (Panel1 == nullptr) return;
  const int toolbar = static_cast<int>(std::lround(kToolbarHeight * textFactor_));
  const int entryArea = static_cast<int>(std::lround(kEntryAreaHeight * textFactor_));
  Panel1->setGeometry(0, 0, width(), toolbar);
  Panel2->setGeometry(0, toolbar, width(), entryArea);
  Panel3->setGeometry(0, toolbar + entryArea, width(), std::max(0, height() - toolbar - entryArea));
}

void TForm2::SetTextFactor(double factor) {
  textFactor_ = factor;
  LayOutPanels();
}

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitToMainWindow();
}

void TForm2::FitToMainWindow() {
  if (isHidden()) return;
  const QWidget* client = parentWidget();
  if (client == nullptr) return;
  resize(client->width() - x(), client->height());
}

// --- Mode set-ups -------------------------------------------------------------

void TForm2::ShowMode(int mode) {
  EnsureControls();
  const bool known = mode == kKnownRate;
  Memo1->clear();
  CheckBox1->setVisible(known);
  Bevel4->setVisible(!known);
  Bevel5->setVisible(!known);
  Edit5->setVisible(!known);
  Bevel2->setVisible(known);
  Bevel3->setVisible(known);
  const PanelNames& words = known ? kKnownRateNames : kUnknownRateNames;
  SetCaption(Label3, words.inputHeading);
  SetCaption(Label4, words.outputHeading);
  Edit1->setVisible(known);
  Label9->setVisible(known);
  SetCaption(Label1, words.title);
  Panel3->setVisible(false);
  NameControls(mode);
  notice_.Withdraw();
  show();
}

void TForm2::NameControls(int mode) {
  const PanelNames& names = mode == kKnownRate ? kKnownRateNames : kUnknownRateNames;
  for (int field = 1; field <= 5; ++field) {
    EditOf(field)->setAccessibleName(names.edits[field - 1].name);
    EditOf(field)->setAccessibleDescription(names.edits[field - 1].description);
  }
  // The two lines keep their captions as names, so a result is heard as shown.
  Label2->setAccessibleDescription(names.label2);
  Label8->setAccessibleDescription(names.label8);
  Memo1->setAccessibleDescription(names.memo1);
}

}  // namespace talvo

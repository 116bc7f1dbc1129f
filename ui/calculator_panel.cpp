// SPDX-License-Identifier: GPL-3.0-or-later
// Calculator panel: controls, mode set-ups, key filter and handlers.
#include "calculator_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/command.h"
#include "base/look.h"
#include "base/spoken_text_view.h"
#include "erkl.h"
#include "panel_names.h"
#include "report.h"
#include "spoken_text.h"
#include "text_layout.h"

namespace talvo {
namespace {

constexpr int kToolbarHeight = 49;
constexpr int kEntryAreaHeight = 244;

// The characters that typing lets into a field.
bool InEntryKeySet(QChar c) {
  return c == QChar('\b') || c == ',' || c == '.' || (c >= '0' && c <= '9');
}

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

TForm2::TForm2(Forms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
  setObjectName("Form2");
  setWindowTitle("Form2");
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  setFont(PixelFont("Courier New", 16));
  resize(697, 409);

  // At the client area's top-left corner.
  move(0, 0);
  raise();
  setVisible(false);
}

TForm2::~TForm2() {
  if (forms_.core->Display() == this) forms_.core->SetDisplay(nullptr);
}

void TForm2::EnsureControls() {
  if (Panel1 != nullptr) return;
  Panel2 = MakePanel(this, "Panel2");
  Panel1 = MakePanel(this, "Panel1");
  Panel3 = MakePanel(this, "Panel3");
  Panel2->setFont(PixelFont("Courier New", 16));
  CreateToolbar();
  CreateEntryArea();
  CreateResultArea();
  CreateShortcuts();
  SetTabOrder();
  LayOutPanels();
}

void TForm2::CreateToolbar() {
  Bevel1 = MakeBevel(Panel1, "Bevel1", BevelKind::Lowered, 30, 4, 111, 41);
  SpeedButton1 = MakeSpeedButton(Panel1, "SpeedButton1", "Udskriv", ":/talvo/print.png", 25, 34);
  SpeedButton2 = MakeSpeedButton(Panel1, "SpeedButton2", "Navn eller overskrift til udskrifter",
                                 ":/talvo/heading.png", 25, 69);
  SpeedButton3 =
      MakeSpeedButton(Panel1, "SpeedButton3", "Kopi til Klippebordet", ":/talvo/copy.png", 27, 104);
  Bevel6 = MakeBevel(Panel1, "Bevel6", BevelKind::Lowered, 176, 4, 77, 41);
  BitBtn1 = new QPushButton(Panel1);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(180, 8, 33, 33);
  BitBtn1->setIcon(QIcon(":/talvo/tick.png"));
  BitBtn1->setIconSize(QSize(20, 20));
  BitBtn1->setToolTip("OK");
  BitBtn1->setAccessibleName("OK");
  BitBtn1->setAutoDefault(true);  // Enter on the focused button presses it
  SpeedButton4 = MakeSpeedButton(Panel1, "SpeedButton4", "Rens", ":/talvo/clear.png", 29, 216);

  CheckBox1 = new QCheckBox("Beregnet beløb med 2 decimaler", Panel1);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setFont(PixelFont("Courier New", 13));
  CheckBox1->setGeometry(304, 18, 273, 17);
  CheckBox1->setToolTip("Slutbeløb med 2 decimaler, hvis beløbet ikke er for stort.");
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
  Memo1->setAccessibleName("Terminer og beløb");
  Memo1->setFont(PixelFont("Courier New", 16));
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
  Panel1->setGeometry(0, 0, width(), kToolbarHeight);
  Panel2->setGeometry(0, kToolbarHeight, width(), kEntryAreaHeight);
  Panel3->setGeometry(0, kToolbarHeight + kEntryAreaHeight, width(),
                      std::max(0, height() - kToolbarHeight - kEntryAreaHeight));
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

void TForm2::SetupKnownRate() { Setup(kKnownRate); }

void TForm2::SetupUnknownRate() { Setup(kUnknownRate); }

void TForm2::Setup(int mode) {
  EnsureControls();
  const bool known = mode == kKnownRate;
  Memo1->clear();
  CheckBox1->setVisible(known);
  Bevel4->setVisible(!known);
  Bevel5->setVisible(!known);
  Edit5->setVisible(!known);
  Bevel2->setVisible(known);
  Bevel3->setVisible(known);
  SetCaption(Label3, known ? "Inddata (Givet beløb): " : "Inddata Udbetaling: ");
  SetCaption(Label4, known ? "Uddata (Beregnet beløb): " : "Uddata Tilbagebetaling: ");
  Edit1->setVisible(known);
  Label9->setVisible(known);
  SetCaption(Label1, known ? "Rente med kendt rentefod." : "Rente med ukendt rentefod.");
  Panel3->setVisible(false);
  NameControls(mode);
  notice_.Withdraw();
  show();
  forms_.core->ChooseMode(mode);
  // The set-up starts without decimals, so the box is cleared with it and
  // always shows what the next result uses; clearing it is no user's change
  // and calculates nothing.
  {
    const QSignalBlocker quiet(CheckBox1);
    CheckBox1->setChecked(false);
  }
  FocusEdit(known ? kRateField : kInputTermsField);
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

// --- Key filter and Enter -------------------------------------------------------

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && FieldOf(watched) != 0) {
    // On this desktop a line edit takes Ctrl+U to delete its line; in the
    // entry fields it opens the derivation, as everywhere in the window.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!windowKey_.isEmpty() && QKeySequence(key->keyCombination()) == windowKey_) {
      event->ignore();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    if (const int field = FieldOf(watched); field != 0) {
      return EditKeyPress(field, static_cast<QKeyEvent*>(event));
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Returns true when the key is swallowed.
bool TForm2::EditKeyPress(int field, QKeyEvent* event) {
  forms_.core->SelectField(field);
  QLineEdit* edit = EditOf(field);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (IsPresent(edit->text().toStdString())) {
      RunCommand(*forms_.boxes, [&] { EnterInField(field); });
    } else {
      Tell(kEmptyFieldNotice);  // the screen shows nothing happening
    }
    return true;  // Enter never reaches the field
  }
  const QString text = event->text();
  bool printable = false;
  for (const QChar c : text) {
    if (c.isPrint()) printable = true;
  }
  if (!printable) return false;  // editing and navigation keys, shortcuts
  for (const QChar c : text) {
    if (!InEntryKeySet(c)) {
      // Swallowed; a screen reader has already echoed the key as typed.
      Tell(RefusedKeyNotice(QString(c).toStdString()));
      return true;
    }
  }
  if (TakesDecimalComma(field) && text.contains(',')) {
    QString replaced = text;
    replaced.replace(',', '.');
    edit->insert(replaced);
    return true;
  }
  return false;
}

void TForm2::EnterInField(int field) {
  Erkl& core = *forms_.core;
  QLineEdit* edit = EditOf(field);
  problemShown_ = false;
  const bool accepted = core.EnterText(field, edit->text().toStdString());
  core.UpdateReadiness();
  if (!accepted) {
    edit->selectAll();  // ready to be typed over
    // An entry refused without a message box ("1.2.3", digits that read
    // inside the limits) is only selected on screen: say why by ear.
    if (!problemShown_) Tell(kUnreadableNotice);
  } else if (core.Ready) {
    RunCalculation();
    AnnounceResult();
  } else {
    // The field that takes the focus after field N (index N) was accepted
    // and something is still missing. With a known rate the fields run
    // 1 rate, 2, 3, 4 and back to the rate (5 is the result); with an
    // unknown rate 2, 3, 4, 5 and back to 2 (the rate is the result).
    static constexpr int kNextKnown[6] = {0, 2, 3, 4, 1, 1};
    static constexpr int kNextUnknown[6] = {0, 2, 3, 4, 5, 2};
    FocusEdit(core.RateMode == kKnownRate ? kNextKnown[field] : kNextUnknown[field]);
  }
}

// --- Buttons ----------------------------------------------------------------------

void TForm2::BitBtn1Click() {
  RunCommand(*forms_.boxes, [this] {
    Erkl& core = *forms_.core;
    if (core.UnknownField == kRateField) Edit1->clear();
    if (core.UnknownField == kOutputAmountField) Edit5->clear();
    for (int field = 1; field <= 5; ++field) {
      const std::string text = EditOf(field)->text().toStdString();
      if (!IsPresent(text)) continue;
      core.EnterText(field, text);
    }
    core.UpdateReadiness();
    if (core.Ready) {
      RunCalculation();
      AnnounceResult();
    }
  });
}

void TForm2::CheckBox1Click() {
  RunCommand(*forms_.boxes, [this] {
    Erkl& core = *forms_.core;
    core.TwoDecimals = CheckBox1->isChecked();
    core.UpdateReadiness();
    if (core.Ready) {
      RunCalculation();
      // The result area and a rebuilt table show even when the calculation
      // failed: the table then follows the fields as they stand, so the
      // user still sees the terms the failed entry describes.
      ShowPanel3();
      ShowTermTable();
      AnnounceResult();
    } else {
      FocusEdit(core.RateMode == kKnownRate ? kRateField : kInputTermsField);
    }
  });
}

void TForm2::ShowListed(const ListedCalculation& c) {
  RunCommand(*forms_.boxes, [&] {
    Erkl& core = *forms_.core;
    const bool known = c.rateMode == kKnownRate;
    for (int field = 1; field <= 5; ++field) {
      EditOf(field)->setText(QString::fromStdString(c.entries[static_cast<size_t>(field - 1)]));
    }
    if (known) {
      const QSignalBlocker quiet(CheckBox1);  // no user's change: nothing to recalculate yet
      CheckBox1->setChecked(c.twoDecimals);
      core.TwoDecimals = c.twoDecimals;
    }
    // No result of another calculation stays beside these entries.
    if (known) {
      SetLabel8Caption(kAmountCaption);
    } else {
      SetLabel2Caption(kRateCaption);
    }
    const int last = known ? kOutputTermsField : kOutputAmountField;
    const bool exercise = c.resultLine.empty();
    for (int field = 1; field <= 5; ++field) {
      if (field == core.UnknownField || (exercise && field == last)) continue;
      core.EnterText(field, EditOf(field)->text().toStdString());
    }
    core.UpdateReadiness();
    if (core.Ready) {
      RunCalculation();
      AnnounceResult();
    }
    FocusEdit(last);
    if (exercise) EditOf(last)->end(false);
  });
}

// The core's calculation, noting the result line it writes.
void TForm2::RunCalculation() {
  result_.clear();
  calculating_ = true;
  const auto done = qScopeGuard([this] { calculating_ = false; });
  forms_.core->Calculate();
}

// Tells a screen reader the result line of the calculation just run; a
// failed calculation wrote none and has shown its problem box instead.
void TForm2::AnnounceResult() {
  if (result_.isEmpty()) return;
  Tell(result_.toStdString());
  result_.clear();
}

QRect TForm2::EntryAreaOnScreen() const {
  QRect area;
  if (Panel2 == nullptr) return area;
  for (const QWidget* w : Panel2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isVisible()) area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  }
  return area;
}

void TForm2::SpeedButton1Click() {
  if (!ReportMayBeMade(ReportUse::kPrint)) return;
  emit printRequested();
}

void TForm2::SpeedButton2Click() { emit headingRequested(); }

void TForm2::SpeedButton3Click() {
  if (!ReportMayBeMade(ReportUse::kCopy)) return;
  emit copyRequested();
  Tell(kCopiedNotice);  // the screen shows nothing of a copy
}

void TForm2::SpeedButton4Click() {
  forms_.core->ClearEntries();
  const QWidget* focused = QApplication::focusWidget();
  Tell(ClearedNotice(focused != nullptr ? focused->accessibleName().toStdString() : ""));
}

void TForm2::Tell(const std::string& shown) {
  notice_.Announce(QString::fromStdString(SpokenNumbers(shown)));
}

bool TForm2::ReportMayBeMade(ReportUse use) {
  const std::string why = NoReportText(forms_.core->CheckReportBasis(), use);
  if (why.empty()) return true;
  forms_.boxes->Problem(window(), QString::fromStdString(why));
  return false;
}

// --- Display operations ---------------------------------------------------------

void TForm2::SetLabel2Caption(const std::string& caption) {
  EnsureControls();
  SetCaption(Label2, QString::fromStdString(caption));
  Label2->setAccessibleName(QString::fromStdString(SpokenNumbers(caption)));
  NoteResultLine(Label2);
}

void TForm2::SetLabel8Caption(const std::string& caption) {
  EnsureControls();
  SetCaption(Label8, QString::fromStdString(caption));
  Label8->setAccessibleName(QString::fromStdString(SpokenNumbers(caption)));
  NoteResultLine(Label8);
}

void TForm2::NoteResultLine(const QLabel* line) {
  if (calculating_) {
    result_ = line->text();
  } else {
    notice_.Withdraw();  // the clear command took the result away
  }
}

void TForm2::ShowPanel3() {
  EnsureControls();
  Panel3->setVisible(true);
}

void TForm2::ClearMemo1() {
  EnsureControls();
  Memo1->clear();
}

void TForm2::ShowTermTable() { forms_.core->ShowTermTable(); }

void TForm2::ShowTermTable(const std::vector<std::string>& lines) {
  EnsureControls();
  FillMemoFromTop(Memo1, JoinLines(lines, " "));  // each line behind one blank
  QStringList spoken;
  for (const std::string& line : SpokenTermTableLines(*forms_.core)) {
    spoken << QString::fromStdString(line);
  }
  memoSpoken_->SetLines(spoken);
}

void TForm2::EmptyEdit(int field) {
  EnsureControls();
  EditOf(field)->clear();
}

void TForm2::FocusEdit(int field) {
  EnsureControls();
  EditOf(field)->setFocus(Qt::OtherFocusReason);
}

void TForm2::ShowProblem(const std::string& text) {
  problemShown_ = true;
  forms_.boxes->Problem(window(), QString::fromStdString(text));
}

void TForm2::CalculationDone() { emit calculationDone(); }

QLineEdit* TForm2::EditOf(int field) const {
  switch (field) {
    case 1:
      return Edit1;
    case 2:
      return Edit2;
    case 3:
      return Edit3;
    case 4:
      return Edit4;
    default:
      return Edit5;
  }
}

int TForm2::FieldOf(const QObject* edit) const {
  for (int field = 1; field <= 5; ++field) {
    if (EditOf(field) == edit) return field;
  }
  return 0;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Calculator panel: the key filter, Enter and the buttons, handed to the
// panel's commands, and what the commands show.
#include "calculator_panel.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <algorithm>

#include "base/boxes.h"
#include "base/command.h"
#include "base/look.h"
#include "base/spoken_text_view.h"
#include "erkl.h"
#include "text_layout.h"

namespace talvo {

// --- Key filter and Enter -------------------------------------------------------

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && FieldOf(watched) != 0) {
    // On this desktop a line edit takes Ctrl+U to delete its line; in the
    // entry fields it opens the derivation, as everywhere in the window.
    const auto* key = static_cast<QKeyEvent*>(event);
    // An empty key means LeaveKeyToWindow has set none; without that test, a key press that forms
    // an empty sequence could match it.
    if (!windowKey_.isEmpty() && QKeySequence(key->keyCombination()) == windowKey_) {
      // Qt sends ShortcutOverride before the key press, and a widget that accepts it gets the key
      // as ordinary input. Ignoring the event and also returning true keeps the line edit from
      // seeing it and accepting it, so the key goes on to the window's shortcut.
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
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    RunCommand(boxes_, [&] { commands_.Enter(field); });
    return true;  // Enter never reaches the field
  }
  const QString text = event->text();
  bool printable = false;
  // Arrows and function keys carry no text, and Backspace or Ctrl+A carry a control character, so
  // none of them counts as printable. One printable character is enough to send the whole text to
  // Typed.
  for (const QChar c : text) {
    if (c.isPrint()) printable = true;
  }
  if (!printable) {  // editing and navigation keys, shortcuts
    // The commands are told of the key before the field acts on it, so the field still holds its
    // old text during this call.
    commands_.KeyInField(field);
    return false;
  }
  // The answer decides between three outcomes: kTake lets the field insert the key itself,
  // kReplace inserts answer.text at the caret (over any selection) and swallows the key, and any
  // other kind swallows it with nothing inserted.
  const TypedAnswer answer = commands_.Typed(field, text.toStdString());
  if (answer.kind == TypedAnswer::kReplace)
    EditOf(field)->insert(QString::fromStdString(answer.text));
  return answer.kind != TypedAnswer::kTake;
}

// --- Buttons ----------------------------------------------------------------------

void TForm2::BitBtn1Click() {
  RunCommand(boxes_, [this] { commands_.Ok(); });
}

void TForm2::CheckBox1Click() {
  RunCommand(boxes_, [this] { commands_.SetTwoDecimals(CheckBox1->isChecked()); });
}

void TForm2::ToggleTwoDecimals() {
  EnsureControls();
  // toggle() sends the box's signals as a click does, unlike SetTwoDecimalsBox, which blocks them.
  CheckBox1->toggle();
}

void TForm2::ShowListed(const ListedCalculation& c) {
  RunCommand(boxes_, [&] { commands_.ShowListed(c); });
}

void TForm2::SetupKnownRate() { commands_.ChooseMode(kKnownRate); }

void TForm2::SetupUnknownRate() { commands_.ChooseMode(kUnknownRate); }

QRect TForm2::EntryAreaOnScreen() const {
  QRect area;
  if (Panel2 == nullptr) return area;
  // Starts from a null rectangle, which a union ignores, so the screen's origin is not drawn in.
  // Children of a hidden panel are not visible either, so the result then stays empty.
  for (const QWidget* w : Panel2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isVisible()) area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  }
  return area;
}

QRect TForm2::WorkOnScreen() const {
  QRect work = EntryAreaOnScreen();
  if (Memo1 == nullptr || !Memo1->isVisible()) return work;
  // The table's lines from the top of its view, as wide as the widest.
  const QWidget* view = Memo1->viewport();
  const QFontMetrics metrics(Memo1->font());
  int width = 0;
  int lines = 0;
  for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next()) {
    width = std::max(width, metrics.horizontalAdvance(block.text()));
    ++lines;
  }
  if (lines == 0) return work;
  const int margin = static_cast<int>(Memo1->document()->documentMargin());
  // The view caps both measures. With a margin of 4 and a line spacing of 15, ten lines need 10 *
  // 15 + 2 * 4 = 158 pixels; a view 120 high gives 120, one 300 high gives 158, and the space
  // under a short table stays free for another window.
  const QSize text(std::min(view->width(), width + 2 * margin),
                   std::min(view->height(), lines * metrics.lineSpacing() + 2 * margin));
  return work | QRect(view->mapToGlobal(QPoint(0, 0)), text);
}

void TForm2::SpeedButton1Click() {
  // When the commands refuse, they have already told the user why, so the click just ends here.
  if (!ReportMayBeMade(ReportUse::kPrint)) return;
  emit printRequested();
}

void TForm2::SpeedButton2Click() { emit headingRequested(); }

void TForm2::SpeedButton3Click() {
  if (!ReportMayBeMade(ReportUse::kCopy)) return;
  emit copyRequested();
  // Comes after the signal, so slots connected directly have done the copying before the commands
  // hear of it.
  commands_.Copied();
}

void TForm2::SpeedButton4Click() { commands_.Clear(); }

bool TForm2::ReportMayBeMade(ReportUse use) { return commands_.ReportMayBeMade(use); }

// Only asks the core for the table; the overload that takes lines is the one that fills Memo1.
void TForm2::ShowTermTable() { core_.ShowTermTable(); }

// --- What the commands show -------------------------------------------------------

void TForm2::ShowResultLine(int line, const std::string& shown, const std::string& spoken) {
  EnsureControls();
  QLabel* label = line == 2 ? Label2 : Label8;
  SetCaption(label, QString::fromStdString(shown));
  // The spoken wording differs from the caption, so both must be set together or a screen reader
  // would read out the previous result.
  label->setAccessibleName(QString::fromStdString(spoken));
}

void TForm2::ShowTermTableArea() {
  EnsureControls();
  Panel3->setVisible(true);
}

void TForm2::ClearTermTable() {
  EnsureControls();
  Memo1->clear();
}

void TForm2::ShowTermTable(const std::vector<std::string>& lines, const TermTableTerms& terms) {
  EnsureControls();
  const QString shown =
      QString::fromStdString(JoinLines(lines, " "));  // each line behind one blank
  FillMemoFromTop(Memo1, shown);
  // The rows with their columns' names only when a screen reader reads the
  // table: made from the lines shown, each without its leading blank.
  memoSpoken_->SetLinesLater(shown, [shown, terms] {
    // Runs later, perhaps long after this method has returned, so the lambda holds its own copies
    // of the text and the terms rather than references to the arguments.
    std::vector<std::string> table;
    // mid(1) undoes the blank that JoinLines put in front: " 3  105" becomes "3  105", the form
    // SpokenTermTableLines is given.
    for (const QString& line : shown.split('\n')) table.push_back(line.mid(1).toStdString());
    QStringList heard;
    for (const std::string& line : SpokenTermTableLines(table, terms)) {
      heard << QString::fromStdString(line);
    }
    return heard;
  });
}

std::string TForm2::FieldText(int field) const {
  // Reading does not build the controls: before the first mode is chosen the edit is null and the
  // field counts as empty.
  const QLineEdit* edit = EditOf(field);
  return edit != nullptr ? edit->text().toStdString() : std::string();
}

void TForm2::SetFieldText(int field, const std::string& text) {
  EnsureControls();
  // Text set this way sends no key events, so it bypasses EditKeyPress and the commands are not
  // asked about it.
  EditOf(field)->setText(QString::fromStdString(text));
}

void TForm2::FocusField(int field) {
  EnsureControls();
  // With this reason a line edit leaves its selection alone, whereas focus by Tab would select
  // everything; SelectFieldText and PutCaretAtEnd can then settle it.
  EditOf(field)->setFocus(Qt::OtherFocusReason);
}

// Needs the controls to exist already, as does PutCaretAtEnd: neither builds them, and EditOf
// gives null until they are made.
void TForm2::SelectFieldText(int field) { EditOf(field)->selectAll(); }

// false moves the caret without marking, which also drops any selection, so the next key adds to
// the text instead of replacing it.
void TForm2::PutCaretAtEnd(int field) { EditOf(field)->end(false); }

void TForm2::SetTwoDecimalsBox(bool on) {
  EnsureControls();
  const QSignalBlocker quiet(CheckBox1);  // no user's change: nothing to calculate
  CheckBox1->setChecked(on);
}

void TForm2::ShowProblem(const std::string& text) {
  // The box belongs to the top-level window rather than to this panel inside it.
  boxes_.Problem(window(), QString::fromStdString(text));
}

void TForm2::Tell(const std::string& spoken) { notice_.Announce(QString::fromStdString(spoken)); }

void TForm2::WithdrawNotice() { notice_.Withdraw(); }

void TForm2::CalculationShown() { emit calculationDone(); }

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
    // Every number other than 1 to 4 ends here, 0 included, so a result of FieldOf must be tested
    // for 0 before it is passed on.
    default:
      return Edit5;
  }
}

int TForm2::FieldOf(const QObject* edit) const {
  // Compares addresses, and fields count from 1 so that 0 can mean "not an entry field". The
  // filter relies on this to leave other watched objects to QWidget.
  for (int field = 1; field <= 5; ++field) {
    if (EditOf(field) == edit) return field;
  }
  return 0;
}

}  // namespace talvo

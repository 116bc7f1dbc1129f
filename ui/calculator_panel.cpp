// SPDX-License-Identifier: GPL-3.0-or-later
// Calculator panel: the key filter, Enter, the buttons and the core's
// display operations.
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

// The characters that typing lets into a field.
bool InEntryKeySet(QChar c) {
  return c == QChar('\b') || c == ',' || c == '.' || (c >= '0' && c <= '9');
}

}  // namespace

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
  // What the fields show, so a text typed since and not entered stops the
  // report as well: the paper then never disagrees with the screen.
  std::vector<std::string> shown;
  for (const QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5}) {
    if (edit == nullptr) break;  // not made before the first mode is chosen
    shown.push_back(edit->text().toStdString());
  }
  const std::string why = NoReportText(forms_.core->CheckReportBasis(shown), use);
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

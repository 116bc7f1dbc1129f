// SPDX-License-Identifier: GPL-3.0-or-later
// Heading dialog.
#include "heading_dialog.h"

#include <QKeyEvent>
#include <QPrinter>
#include <QValidator>

#include "base/boxes.h"
#include "base/look.h"
#include "base/whole_text_edit.h"
#include "heading_fit.h"
#include "line_text.h"
#include "print/report_printer.h"

namespace talvo {
namespace {

constexpr QSize kClientSize(389, 119);
constexpr QPoint kDesignPlace(229, 123);  // the frame's top-left corner on the screen

// Refuses a text that would not stand as one line of the report, left to
// right as written: a line break of any kind, another control character,
// or a character that overrides or isolates the writing direction. The
// edit then keeps the text it had before the refused typing or pasting.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return HeadingRefusal(input.toStdString()) ? Invalid : Acceptable;
  }
};

}  // namespace

TOverskrif::TOverskrif(Boxes& boxes, QWidget* parent)
    : TalvoDialog(parent, "Overskrif", "   Overskrift"), boxes_(boxes) {
  setFont(ScreenFont(kReportFontPixels));
  setFixedSize(kClientSize);
}

QRect TOverskrif::OuterBounds(const QMargins& frame) const {
  return QRect(kDesignPlace, kClientSize.grownBy(frame));
}

void TOverskrif::CreateControls() {
  Bevel1 = MakeBevel(this, "Bevel1", BevelKind::Lowered, 16, 8, 361, 73);
  Label1 = MakeLabel(this, "Label1", " Navn eller overskrift til udskrifter: ", 24, 16);
  Edit1 = new QLineEdit(this);
  GiveWholeText(Edit1);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(48, 40, 297, 24);
  Edit1->setAccessibleName("Navn eller overskrift til udskrifter");
  Edit1->installEventFilter(this);
  Edit1->setValidator(new OneLineValidator(Edit1));
  connect(Edit1, &QLineEdit::inputRejected, this,
          [this] { boxes_.Problem(this, kHeadingRefusedText); });

  // The note sits inside the frame, below the edit, across the frame's width.
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(24, 65, 345, 14);
  Label2->setFont(ScreenFont(12));
  QPalette warning = Label2->palette();
  warning.setColor(QPalette::WindowText, QColor(192, 0, 0));
  Label2->setPalette(warning);
  // Measured once, on the default paper of a PDF printer: no queue's paper
  // is asked for, and the printer chosen later may have other paper. The
  // dialog's font is the report's: Courier New of 13 pixels, printed at 10
  // points.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  lineCharacters_ = MeasureLineCharacters(printer, font());
  connect(Edit1, &QLineEdit::textChanged, this, &TOverskrif::Edit1Change);

  BitBtn1 = new QPushButton(QIcon(":/talvo/tick-small.png"), "OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setIconSize(QSize(19, 16));
  BitBtn1->setGeometry(56, 88, 65, 25);
  BitBtn1->setDefault(false);
  BitBtn1->setAutoDefault(true);

  BitBtn2 = new QPushButton(QIcon(":/talvo/cross.png"), "&Fortryd", this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setIconSize(QSize(20, 20));
  BitBtn2->setGeometry(264, 88, 89, 25);
  BitBtn2->setAutoDefault(true);

  setTabOrder(Edit1, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, &TOverskrif::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TOverskrif::BitBtn2Click);
}

void TOverskrif::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

void TOverskrif::FormActivate() {
  Edit1->setFocus(Qt::OtherFocusReason);
  SavedHeading = Edit1->text();
  Edit1Change();
}

void TOverskrif::Edit1Change() {
  const QString note =
      QString::fromStdString(HeadingFitNote(Edit1->text().toStdString(), lineCharacters_));
  Label2->setText(note);
  // A screen reader tells it with the edit.
  Edit1->setAccessibleDescription(note);
}

void TOverskrif::BitBtn1Click() {
  Heading = Edit1->text();
  accept();
}

void TOverskrif::BitBtn2Click() {
  Heading = SavedHeading;
  done(QDialog::Rejected);
}

void TOverskrif::keyPressEvent(QKeyEvent* event) {
  // Esc presses the cancel button; the close box (reject) changes nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    BitBtn2->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TOverskrif::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      BitBtn1->setFocus(Qt::OtherFocusReason);  // a second Enter presses OK
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace talvo

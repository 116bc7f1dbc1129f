// SPDX-License-Identifier: GPL-3.0-or-later
// The heading dialog: a name or heading for the top of printouts and
// clipboard copies. OK takes the edit's text; "Fortryd" (or Esc) returns to
// the text the edit held when the dialog opened; the close box changes
// nothing. The heading is one line of the report, so the edit refuses
// what would break that line or turn its order. Under the edit a note tells
// when the heading is longer than a printed line, whose end is cut off at
// the page's edge.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "base/talvo_dialog.h"
#include "line_text.h"  // kHeadingRefusedText, told when the edit refuses a text

namespace talvo {

class Boxes;

// TOverskrif: the heading dialog.
class TOverskrif : public TalvoDialog {
  Q_OBJECT

 public:
  // Refusals are told through the boxes.
  TOverskrif(Boxes& boxes, QWidget* parent);

  QString Heading;       // what the report puts at its top
  QString SavedHeading;  // the edit's text when the dialog was opened

  void BitBtn1Click();  // OK: takes the edit's text as the heading
  void BitBtn2Click();  // Fortryd: back to the text at the opening

  QFrame* Bevel1 = nullptr;    // frame around the caption and the edit
  QLabel* Label1 = nullptr;    // the edit's caption
  QLineEdit* Edit1 = nullptr;  // the heading text
  QLabel* Label2 = nullptr;    // note under the edit: how much of a long heading reaches the paper
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Fortryd (cancel)

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void CreateControls() override;
  QRect OuterBounds(const QMargins& frame) const override;

 private:
  void FormActivate();
  void Edit1Change();  // the note follows the text

  int lineCharacters_ = 0;  // characters of a printed line on the default paper

  Boxes& boxes_;
};

}  // namespace talvo

// The heading dialog: a name or heading for the top of printouts and
// clipboard copies. OK takes the edit's text; "Fortryd" (or Esc) returns to
// the text the edit held when the dialog opened; the close box changes
// nothing.
#pragma once

#include "talvo_dialog.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace talvo {

class TOverskrif : public TalvoDialog {
  Q_OBJECT

 public:
  explicit TOverskrif(QWidget* parent);

  QString Heading;       // what the report puts at its top
  QString SavedHeading;  // the edit's text when the dialog was opened

  void BitBtn1Click();
  void BitBtn2Click();

  QFrame* Bevel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void CreateControls() override;
  QRect OuterBounds(const QMargins& frame) const override;

 private:
  void FormActivate();
};

}  // namespace talvo

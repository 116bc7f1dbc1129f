// The guide window: a few fixed lines about the program that point to the
// printed student text, rebuilt at every opening.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "forms.h"

namespace talvo {

class TForm5 : public QDialog {
  Q_OBJECT

 public:
  TForm5(Forms& forms, QWidget* parent);

  // Fills the core's GuideLines and the memo.
  void FillGuide();
  // Builds the controls; done when the window is first shown.
  void EnsureControls();
  void setVisible(bool visible) override;
  void OKBtnClick();

  QPlainTextEdit* Memo1 = nullptr;
  QFrame* Panel1 = nullptr;
  QPushButton* OKBtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Forms& forms_;
};

}  // namespace talvo

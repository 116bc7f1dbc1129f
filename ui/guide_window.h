// SPDX-License-Identifier: GPL-3.0-or-later
// The guide window: a few fixed lines about the program that point to the
// printed student text, rebuilt at every opening.
#pragma once

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/talvo_dialog.h"

namespace talvo {

class Erkl;

// TForm5: the guide window.
class TForm5 : public TalvoDialog {
  Q_OBJECT

 public:
  // The guide's lines are kept in the core's GuideLines.
  TForm5(Erkl& core, QWidget* parent);

  // Fills the core's GuideLines and the memo.
  void FillGuide();

  void OKBtnClick();         // closes the guide
  void StudentGuideClick();  // opens "Elevtekst Talvo", which the lines point to

  QPlainTextEdit* Memo1 = nullptr;         // the guide's lines, read-only
  QFrame* Panel1 = nullptr;                // frame around the lines
  QPushButton* OKBtn = nullptr;            // OK
  QPushButton* StudentGuideBtn = nullptr;  // Elevtekst Talvo

 protected:
  void showEvent(QShowEvent* event) override;
  void CreateControls() override;
  QRect OuterBounds(const QMargins& frame) const override;

 private:
  Erkl& core_;
};

}  // namespace talvo

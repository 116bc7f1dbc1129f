// SPDX-License-Identifier: GPL-3.0-or-later
// Guide window.
#include "guide_window.h"

#include <QVBoxLayout>

#include "base/look.h"
#include "erkl.h"
#include "student_guide_window.h"
#include "text_layout.h"

namespace talvo {
namespace {

// The fixed source of the guide's text. FillGuide copies it to the core at each opening, so a
// change made to the core's copy lasts only until then.
constexpr const char* kGuideLines[] = {
    " ",
    " Talvo",
    " ",
    " ",
    " Talvo er et program til arbejdet med økonomiske beregninger. ",
    " ",
    " Der henvises til vejledningen i \"Elevtekst Talvo\"",
    " ",
};

}  // namespace

// The core is held by reference and must outlive the window, as each opening writes to it.
TForm5::TForm5(Erkl& core, QWidget* parent)
    : TalvoDialog(parent, "Form5", "Vejledning"), core_(core) {
  setFont(ScreenFont(kReportFontPixels));
}

// The margins go unused because the rectangle already stands for the whole window, unlike the
// heading dialog's, which is grown from its client size.
QRect TForm5::OuterBounds(const QMargins&) const { return QRect(234, 140, 725, 261); }

void TForm5::CreateControls() {
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setFont(PixelFont("Courier", 16));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFocusPolicy(Qt::ClickFocus);  // not a tab stop, but can be selected
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Stands only until the first showing, when FillGuide replaces it.
  Memo1->setPlainText("Memo1");
  Memo1->setAccessibleName("Vejledning");

  // The strip below the memo. The buttons are its children, so their positions count from its
  // corner and they move with it. Its height is fixed, which leaves the rest of the window to the
  // memo.
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(52);
  OKBtn = new QPushButton(QIcon(":/talvo/tick.png"), "&Ok", Panel1);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(260, 8, 77, 25);
  OKBtn->setDefault(true);
  StudentGuideBtn = new QPushButton("&Elevtekst Talvo", Panel1);
  StudentGuideBtn->setObjectName("StudentGuideBtn");
  StudentGuideBtn->setGeometry(352, 8, 150, 25);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Memo1);
  layout->addWidget(Panel1);

  connect(OKBtn, &QPushButton::clicked, this, &TForm5::OKBtnClick);
  connect(StudentGuideBtn, &QPushButton::clicked, this, &TForm5::StudentGuideClick);
}

void TForm5::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, as when a minimised window is restored; the
  // text and the focus are then left as they are.
  if (!event->spontaneous()) FillGuide();
}

void TForm5::FillGuide() {
  std::vector<std::string>& guide = core_.GuideLines;
  // Replaces the whole list, so repeated openings do not pile up lines.
  guide.assign(std::begin(kGuideLines), std::end(kGuideLines));
  FillMemoFromTop(Memo1, JoinLines(guide));  // the lines unchanged
  OKBtn->setFocus(Qt::OtherFocusReason);
}

void TForm5::OKBtnClick() { accept(); }

void TForm5::StudentGuideClick() {
  // A window of the main window's, which stays open when the guide closes.
  QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
  // The empty name matches a window of this type whatever it is called. One made earlier is found
  // here and used again, so a second click opens no duplicate.
  auto* guide = owner->findChild<StudentGuideWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (guide == nullptr) guide = new StudentGuideWindow(owner);
  // Closes the guide first: while it runs as a modal dialog, it would keep input from the window
  // shown next.
  accept();
  guide->show();
  // The window may already be open behind others, where showing it again would not bring it
  // forward.
  guide->raise();
  guide->activateWindow();
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts, bevels, labels and buttons.
#include "look.h"

#include <QIcon>
#include <QScrollBar>
#include <QTextCursor>

namespace talvo {

// Builds widgets placed by pixel coordinates and sizes text to match. The Make functions return
// objects created with the given parent, which owns them through Qt's parent tree. Nothing is kept
// here between calls, so they can be used in any order.
QFont PixelFont(const QString& family, int pixels, bool bold) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setStyleHint(family.startsWith("Courier") ? QFont::TypeWriter : QFont::SansSerif);
  return font;
}

QFont ScreenFont(int pixels) { return PixelFont("Courier New", pixels); }

QFrame* MakeBevel(QWidget* parent, const char* name, BevelKind kind, int x, int y, int w, int h) {
  auto* bevel = new QFrame(parent);
  bevel->setObjectName(name);
  bevel->setFrameStyle(QFrame::Box |
                       (kind == BevelKind::Lowered ? QFrame::Sunken : QFrame::Raised));
  bevel->setLineWidth(1);
  bevel->setGeometry(x, y, w, h);
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
  bevel->setFocusPolicy(Qt::NoFocus);
  // A new child stands above the siblings made before it; lowering it keeps the frame from
  // covering them.
  bevel->lower();
  return bevel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  // Without this, Qt guesses the format, and a caption that looks like markup would be rendered as
  // rich text.
  label->setTextFormat(Qt::PlainText);
  label->setContentsMargins(0, 0, 0, 0);
  label->move(x, y);
  label->adjustSize();
  return label;
}

void SetCaption(QLabel* label, const QString& caption) {
  label->setText(caption);
  label->adjustSize();
}

void FillMemoFromTop(QPlainTextEdit* memo, const std::string& text) {
  FillMemoFromTop(memo, QString::fromStdString(text));
}

void FillMemoFromTop(QPlainTextEdit* memo, const QString& text) {
  // The memo ends up visible even if it was hidden before the call.
  memo->setVisible(false);
  memo->setPlainText(text);
  memo->moveCursor(QTextCursor::Start);
  memo->verticalScrollBar()->setValue(0);
  memo->setVisible(true);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, const QString& picture) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAccessibleDescription(hint);
  if (!picture.isEmpty()) {
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(18, 18));
  }
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press them.
  button->setAutoDefault(false);
  return button;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar, reached by the Alt key alone as on every
// desktop: Alt pressed and released with no other key between puts the
// keyboard in the menu bar, and a menu's letter then opens it.
//
// With a screen reader running, Qt's accessibility bridge holds back each
// key the window is given until the screen reader has seen it and then
// hands it to its widget once more. The menu bar watches all keys of the
// program for the Alt tap, and counted such a late key (the Enter or the
// Ctrl of the key before) as a key between Alt's press and release: the
// Alt tap was lost and the menu's letter went into the entry field. This
// menu bar counts each key once, when it is pressed or released.
#pragma once

#include <QMenuBar>

namespace talvo {

class KeyboardMenuBar : public QMenuBar {
  Q_OBJECT

 public:
  using QMenuBar::QMenuBar;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace talvo

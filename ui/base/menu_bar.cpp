// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar that counts each key once for its Alt tap.
#include "menu_bar.h"

#include <QEvent>

namespace talvo {

bool KeyboardMenuBar::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  // A key from the keyboard arrives spontaneously; the same key handed on
  // again later by the accessibility bridge does not, and was seen then.
  if (key && !event->spontaneous()) return false;
  return QMenuBar::eventFilter(watched, event);
}

}  // namespace talvo

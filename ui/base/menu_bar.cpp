// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar that counts each key once for its Alt tap.
#include "menu_bar.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace talvo {
namespace {

// Hands a key that the accessibility bridge hands on late to a menu that
// has closed since to the open menu or the focused widget instead.
class LateMenuKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || event->spontaneous()) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr || menu->isVisible()) return false;
    QWidget* now = QApplication::activePopupWidget();
    if (now == nullptr) now = QApplication::focusWidget();
    if (now == nullptr || now == menu) return false;
    QCoreApplication::sendEvent(now, event);
    return true;
  }
};

}  // namespace

KeyboardMenuBar::KeyboardMenuBar(QWidget* parent) : QMenuBar(parent) {
  QCoreApplication::instance()->installEventFilter(new LateMenuKeys(this));
}

bool KeyboardMenuBar::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  // A key from the keyboard arrives spontaneously; the same key handed on
  // again later by the accessibility bridge does not, and was seen then.
  if (key && !event->spontaneous()) return false;
  return QMenuBar::eventFilter(watched, event);
}

}  // namespace talvo

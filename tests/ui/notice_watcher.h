// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests hear: each notice the panel tells a screen reader.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

namespace talvo::test {

// Records each result notice as it appears. Qt sends the accessibility
// bridge its "shown" event together with the widget's show event (the
// offscreen platform has no bridge to listen to), so a notice shown here is
// a notice told to a screen reader; the AT-SPI test checks the bridge's side.
class NoticeWatcher : public QObject {
 public:
  NoticeWatcher() { QApplication::instance()->installEventFilter(this); }

  QStringList notices;  // the texts told, in order
  QStringList roles;    // anything shown as a notice without the notification role

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == "ResultNotice") {
      QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(watched);
      if (notice->role() != QAccessible::Notification) roles << notice->text(QAccessible::Name);
      notices << notice->text(QAccessible::Name);
    }
    return false;
  }
};

}  // namespace talvo::test

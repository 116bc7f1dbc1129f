// SPDX-License-Identifier: GPL-3.0-or-later
// The result notice and the accessible role that makes it a notification.
#include "result_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace talvo {
namespace {

constexpr const char* kNoticeName = "ResultNotice";

// Gives every notice widget the notification role; other objects keep
// what Qt gives them.
QAccessibleInterface* NoticeInterface(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || widget->objectName() != kNoticeName) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Notification);
}

}  // namespace

ResultNotice::ResultNotice(QWidget* host) : host_(host) {
  QAccessible::installFactory(NoticeInterface);  // once; a second install is ignored
}

void ResultNotice::Announce(const QString& text) {
  // A fresh object each time: showing it is what a screen reader speaks, and
  // hiding the old one first would have it spoken again on the way out.
  Withdraw();
  auto* notice = new QWidget(host_);
  notice->setObjectName(kNoticeName);
  notice->setGeometry(0, 0, 0, 0);
  notice->setFocusPolicy(Qt::NoFocus);
  notice->setAttribute(Qt::WA_TransparentForMouseEvents);
  notice->setAccessibleName(text);
  notice->show();
  current_ = notice;
}

void ResultNotice::Withdraw() { delete current_.data(); }

}  // namespace talvo

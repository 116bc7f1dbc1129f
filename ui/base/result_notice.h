// SPDX-License-Identifier: GPL-3.0-or-later
// Tells a screen reader the result of a calculation without moving the
// keyboard focus, which stays in the entry field. The notice is an invisible
// child with the accessible role of a notification; each result shows a new
// one, and assistive technology speaks a notification as it appears, also
// when the same result is calculated twice in a row.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace talvo {

class ResultNotice {
 public:
  // Notices appear as children of the given widget.
  explicit ResultNotice(QWidget* host);

  // Shows a fresh notice with this text, in place of the last one.
  void Announce(const QString& text);
  // Takes the last notice away, so that no stale result is left to find.
  void Withdraw();
  // The notice now shown, if any.
  QWidget* Current() const { return current_; }

 private:
  QWidget* host_;
  QPointer<QWidget> current_;
};

}  // namespace talvo

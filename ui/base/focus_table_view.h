// SPDX-License-Identifier: GPL-3.0-or-later
// A table view that moves a screen reader's focus to its current cell only
// while the view has the keyboard focus. Qt's table view tells the
// accessibility bus of every new current cell as a focus change, also in a
// window that is not active: the list of calculations, following each new
// calculation beside the calculator, then drew the screen reader away from
// the field the student types in.
#pragma once

#include <QTableView>

namespace talvo {

class FocusTableView : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

}  // namespace talvo

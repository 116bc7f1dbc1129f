// SPDX-License-Identifier: GPL-3.0-or-later
// The table view whose current cell follows the keyboard focus for a
// screen reader.
#include "focus_table_view.h"

namespace talvo {

void FocusTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (hasFocus()) {
    QTableView::currentChanged(current, previous);  // with the focus change for the bus
  } else {
    QAbstractItemView::currentChanged(current, previous);  // the view's own update only
  }
}

}  // namespace talvo

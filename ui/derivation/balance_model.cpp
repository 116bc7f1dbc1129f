// SPDX-License-Identifier: GPL-3.0-or-later
// Balance model.
#include "balance_model.h"

#include <QBrush>
#include <QColor>

#include "derivation_text.h"

namespace talvo {
namespace {

const QColor kNegativeText(192, 0, 0);
const QColor kNegativeGround(253, 232, 232);

}  // namespace

BalanceModel::BalanceModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes attached views drop their cached indexes and ask for the row count again. It
// runs even when the pointer is unchanged, because the window refills the same Derivation object
// and passes its address after each rebuild.
void BalanceModel::SetDerivation(const Derivation* derivation) {
  beginResetModel();
  derivation_ = derivation;
  endResetModel();
}

int BalanceModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells in a flat table have no children. Before the first
  // SetDerivation the table is empty.
  if (parent.isValid() || derivation_ == nullptr) return 0;
  return static_cast<int>(derivation_->closing.size());
}

int BalanceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kBalanceColumns.size());
}

QVariant BalanceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || derivation_ == nullptr) return {};
  const size_t row = static_cast<size_t>(index.row());
  const size_t column = static_cast<size_t>(index.column());
  if (row >= derivation_->closing.size()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(BalanceCell(BalanceRowAt(*derivation_, row), column));
    case Qt::AccessibleTextRole:  // what a screen reader says: the column, a decimal comma
      return QString::fromStdString(SpokenBalanceCell(BalanceRowAt(*derivation_, row), column));
    case Qt::TextAlignmentRole:
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
      // Only opening (1), interest (2) and closing (5) can be marked; other columns keep the
      // view's own colours.
      if (column != 1 && column != 2 && column != 5) return {};
      const BalanceRow r = BalanceRowAt(*derivation_, row);
      // A closing of -250 in column 5 passes both tests below and gets the red brushes. NaN fails
      // the comparison with zero, so it stays unmarked.
      const long double value = column == 1 ? r.opening : column == 2 ? r.interest : r.closing;
      // Marked as the text shows it: a value that rounds to zero is no debt.
      if (!(value < 0) || !IsNegativeText(BalanceCell(r, column))) return {};
      return QBrush(role == Qt::ForegroundRole ? kNegativeText : kNegativeGround);
    }
    default:
      return {};
  }
}

QVariant BalanceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 ||
      section >= static_cast<int>(kBalanceColumns.size())) {
    // Row headers and sections out of range get Qt's default, which numbers from 1: section 0
    // shows 1.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) return QString(kBalanceColumns[static_cast<size_t>(section)]);
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

}  // namespace talvo

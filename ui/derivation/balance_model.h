// SPDX-License-Identifier: GPL-3.0-or-later
// The balance of a derivation as a table model: one row per term, the six
// columns of the balance, each cell written when the view asks for it, so
// 10001 terms cost nothing until they are scrolled to. Negative balances
// are red on a pale red ground.
#pragma once

#include <QAbstractTableModel>

#include "derivation_words.h"

namespace talvo {

class BalanceModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit BalanceModel(QObject* parent = nullptr);

  // The derivation shown; it must outlive the model or be replaced.
  void SetDerivation(const Derivation* derivation);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const Derivation* derivation_ = nullptr;
};

}  // namespace talvo

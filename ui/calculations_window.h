// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Beregninger": the session's calculations, newest first, each
// with its result. Choosing one (Enter, a double click or the button) puts
// its entries back into the calculator's fields in its mode and calculates
// it again, so the result line, the table, the report and the derivation
// follow. It stays open beside the calculator and follows the list.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "base/focus_table_view.h"
#include "base/window_placement.h"
#include "calculation_list.h"

namespace talvo {

class CalculationList;

// The list as rows of five columns; the cells' texts come from report/.
class CalculationListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  CalculationListModel(const CalculationList& list, QObject* parent);

  // The list has changed: every row is read afresh.
  void Refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const CalculationList& list_;
};

// TBeregninger: the list window, made at its first opening.
class TBeregninger : public QDialog {
  Q_OBJECT

 public:
  // The window lists the calculations, and opens beside the calculator
  // where it leaves clear what keepClear gives (base/window_placement.h).
  TBeregninger(const CalculationList& calculations, std::function<QRect()> keepClear,
               QWidget* parent);

  // Shows the window and gives it the keyboard focus.
  void Open();
  // Shows the window beside the calculator without taking the focus (after
  // a file is opened).
  void ShowBeside();
  // The list has changed; the row of the calculation just worked becomes
  // the current one.
  void FollowList(int currentRow);
  // The file the list was opened from or last saved to, for the caption.
  void SetFileName(const QString& fileName);

  void ChooseButtonClick();  // the current row into the fields, calculated again

 signals:
  // The user chose the calculation in this row of the list.
  void calculationChosen(size_t row);

 public:
  QLabel* SummaryLabel = nullptr;          // how many calculations, and how to choose one
  QTableView* CalculationsView = nullptr;  // the list, newest first
  QPushButton* ChooseButton = nullptr;     // Brug beregningen
  QPushButton* CloseButton = nullptr;      // Luk

 private:
  void CreateControls();
  void FitColumns();
  void FitWindow();
  void Choose(const QModelIndex& index);

  // The window's own events: a frame now known places it again.
  bool event(QEvent* event) override;

  const CalculationList& calculations_;
  PlacedBeside beside_;
  CalculationListModel* model_ = nullptr;
  QString fileName_;
  int contentWidth_ = 0;   // the columns' widths together
  bool placed_ = false;    // the window has had its first width
  bool shown_ = false;     // the list has been read at least once
  uint64_t revision_ = 0;  // the list's revision when it was last read
};

}  // namespace talvo

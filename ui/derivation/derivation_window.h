// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation window "Udregning": how the last successful calculation
// reached its result, as the formula with its steps, the balance term by
// term and a time line picture, with copy, CSV, picture and print commands.
// It opens beside the calculator, clear of the entry fields and the result
// lines, stays above the main window and follows each new calculation.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <functional>

#include "base/boxes.h"
#include "base/focus_table_view.h"
#include "base/window_placement.h"
#include "derivation_words.h"
#include "report.h"

namespace talvo {

class Erkl;
class BalanceModel;
class SpokenText;
class TimelineView;

// What the derivation window asks of the calculator it stands beside.
struct CalculatorSide {
  // Whether the derivation may be printed or copied now: it belongs to the
  // fields as they stand. If not, the calculator tells the user why.
  std::function<bool(ReportUse)> reportMayBeMade;
  // The entry fields and result lines on screen, which the window leaves
  // clear; empty while they are not shown.
  std::function<QRect()> entryArea;
};

// TUdregning: the derivation window, made at its first opening.
class TUdregning : public QDialog {
  Q_OBJECT

 public:
  // The window shows the core's last calculation, beside the calculator.
  TUdregning(Erkl& core, Boxes& boxes, CalculatorSide calculator, QWidget* parent);

  // Shows the window with the last successful calculation.
  void Open();
  // A calculation has succeeded: an open window shows it at once, a
  // hidden one when it opens next.
  void FollowCalculation();

  const Derivation& CurrentDerivation() const { return derivation_; }

  // Button handlers.
  void CopyButtonClick();     // formula, balance and picture to the clipboard
  void CsvButtonClick();      // saves the balance as CSV
  void PictureButtonClick();  // saves the time line as PNG or SVG
  void PrintButtonClick();    // prints formula, time line and balance

 signals:
  // The derivation shown may be printed (it belongs to the fields).
  void printRequested();

 public:
  QTabWidget* Tabs = nullptr;            // the three tabs
  QTextBrowser* FormulaView = nullptr;   // tab "Formel": the formula and its steps
  QWidget* BalancePage = nullptr;        // tab "Saldo"
  QTableView* BalanceView = nullptr;     // the balance, one row per term
  QLabel* BalanceNotes = nullptr;        // the sentences below the balance
  TimelineView* Timeline = nullptr;      // tab "Tidslinje": the picture
  QFrame* ButtonStrip = nullptr;         // the button strip
  QPushButton* CopyButton = nullptr;     // Kopiér
  QPushButton* CsvButton = nullptr;      // Gem CSV...
  QPushButton* PictureButton = nullptr;  // Gem billede...
  QPushButton* PrintButton = nullptr;    // Udskriv...
  QPushButton* CloseButton = nullptr;    // Luk

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void Rebuild();
  // Asks where to save, starting in the folder last saved to.
  SaveAnswer AskWhereToSave(const QString& caption, const QString& name,
                            const QList<SaveRequest::Type>& types);
  // Writes data to the file; tells the user when it cannot.
  void WriteFile(const QString& name, const QByteArray& data);

  Erkl& core_;
  Boxes& boxes_;
  CalculatorSide calculator_;
  Derivation derivation_;
  BalanceModel* model_ = nullptr;
  SpokenText* formulaSpoken_ = nullptr;  // the formula's lines as spoken
  bool stale_ = true;                    // a calculation has succeeded since the last rebuild
  PlacedBeside placed_;                  // beside the calculator panel's entry area
  QString lastFolder_;                   // where the last file was saved, for the next save dialog
};

}  // namespace talvo

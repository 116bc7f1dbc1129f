// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel: the toolbar, the five entry fields with their key
// filter, the result lines and the term table. It does no arithmetic and
// decides nothing: the panel's commands (calculator_commands.h) run over
// the core, and the panel shows what they hand it.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "base/result_notice.h"
#include "calculation_list.h"
#include "calculator_commands.h"
#include "panel_face.h"
#include "report.h"

namespace talvo {

class Boxes;
class Erkl;
class SpokenText;

// TForm2: the calculator panel, the desktop's face of the panel's commands,
// which are the core's display while the panel lives. What it cannot do
// itself (print, copy, the heading dialog) it asks for by a signal; the
// windows that follow its calculations connect to calculationDone.
class TForm2 : public QWidget, public PanelFace {
  Q_OBJECT

 public:
  // The panel lives in parent (the main window's client area); the core,
  // which outlives the panel, writes nowhere after it. Problems and faults
  // are shown through boxes.
  TForm2(Erkl& core, Boxes& boxes, QWidget* parent);
  ~TForm2() override;

  // Builds the controls; done by the first mode set-up (the panel stays
  // hidden until then).
  void EnsureControls();

  // Mode set-ups, called by the main window's mode commands: the other
  // mode's entries are cleared first.
  void SetupKnownRate();
  void SetupUnknownRate();
  // Sizes the panel to the main window's client area while it is shown.
  void FitToMainWindow();
  // The text size of Vis: the toolbar and the entry area grow with their
  // text (their controls' places are scaled with it, base/text_scale.h).
  void SetTextFactor(double factor);
  // Builds the term table and shows it in Memo1.
  void ShowTermTable();
  // Whether a report (or the derivation's print or copy) may be made now:
  // the fields, the mode and the table belong to one successful
  // calculation. If not, the user is told why and what to do.
  bool ReportMayBeMade(ReportUse use);
  // A calculation from the list back on screen, once its mode is chosen:
  // its entries and decimals, calculated again as the OK button does. An
  // exercise without a result has its given fields accepted but the last,
  // where the focus waits for the student's Enter.
  void ShowListed(const ListedCalculation& calculation);
  // The entry fields and the result lines with their labels and frames, in
  // screen coordinates; empty while none is shown.
  QRect EntryAreaOnScreen() const;
  // The entry area and the term table's text (as far as it is shown), in
  // screen coordinates: what a window beside the panel leaves clear.
  QRect WorkOnScreen() const;
  // A key of the window's own (a menu item's shortcut) that the entry
  // fields leave to the window instead of using it for their editing.
  void LeaveKeyToWindow(const QKeySequence& key) { windowKey_ = key; }
  // The two-decimals box: whether it is ticked, and the user's toggle of
  // it (by the menu), which calculates again.
  bool TwoDecimalsTicked() const { return CheckBox1 != nullptr && CheckBox1->isChecked(); }
  bool ShowsTwoDecimalsBox() const { return CheckBox1 != nullptr && CheckBox1->isVisibleTo(this); }
  // Whether a mode has been chosen: the controls are made by the first.
  bool ModeChosen() const { return CheckBox1 != nullptr; }
  void ToggleTwoDecimals();
  // The commands the panel shows, which are the core's display.
  const CalculatorCommands& Commands() const { return commands_; }

  // What the panel's commands show.
  void ShowMode(int mode) override;
  void ShowResultLine(int line, const std::string& shown, const std::string& spoken) override;
  void ShowTermTableArea() override;
  void ClearTermTable() override;
  void ShowTermTable(const std::vector<std::string>& lines, const TermTableTerms& terms) override;
  std::string FieldText(int field) const override;
  void SetFieldText(int field, const std::string& text) override;
  void FocusField(int field) override;
  void SelectFieldText(int field) override;
  void PutCaretAtEnd(int field) override;
  void SetTwoDecimalsBox(bool on) override;
  void ShowProblem(const std::string& text) override;
  void Tell(const std::string& spoken) override;
  void WithdrawNotice() override;
  void CalculationShown() override;

  // Event handlers.
  bool EditKeyPress(int field,
                    QKeyEvent* event);  // key filter of the five entry fields; Enter accepts
  void BitBtn1Click();                  // OK: accepts every given field, then calculates
  void CheckBox1Click();     // the two-decimals box changed (by any means): calculates again
  void SpeedButton1Click();  // prints the report
  void SpeedButton2Click();  // opens the heading dialog
  void SpeedButton3Click();  // copies the report to the clipboard
  void SpeedButton4Click();  // clears the entries

 signals:
  // A calculation has succeeded and the panel shows it.
  void calculationDone();
  // The fields and the result belong to one calculation: the report may
  // be printed or copied.
  void printRequested();
  void copyRequested();
  void headingRequested();  // the heading dialog, from the toolbar
 public:
  // Controls, named as in the design.
  QFrame* Panel1 = nullptr;             // the toolbar strip
  QFrame* Panel2 = nullptr;             // the entry area
  QFrame* Panel3 = nullptr;             // the term table area, shown after a calculation
  QFrame* Bevel1 = nullptr;             // sunken frame around the print, heading and copy buttons
  QFrame* Bevel2 = nullptr;             // raised frame of the result line (known rate)
  QFrame* Bevel3 = nullptr;             // sunken frame of the result line (known rate)
  QFrame* Bevel4 = nullptr;             // sunken frame of the rate line (unknown rate)
  QFrame* Bevel5 = nullptr;             // raised frame of the rate line (unknown rate)
  QFrame* Bevel6 = nullptr;             // sunken frame around the OK and clear buttons
  QToolButton* SpeedButton1 = nullptr;  // print the report
  QToolButton* SpeedButton2 = nullptr;  // heading for printouts and copies
  QToolButton* SpeedButton3 = nullptr;  // copy the report to the clipboard
  QToolButton* SpeedButton4 = nullptr;  // clear the entries
  QPushButton* BitBtn1 = nullptr;       // OK: calculate (the green tick)
  QCheckBox* CheckBox1 = nullptr;       // computed amount with two decimals (known rate)
  QLabel* Label1 = nullptr;             // the mode's title line
  QLabel* Label2 = nullptr;             // rate caption; shows the rate found (unknown rate)
  QLabel* Label3 = nullptr;             // heading of the input series
  QLabel* Label4 = nullptr;             // heading of the output series
  QLabel* Label5 = nullptr;             // caption of the input terms
  QLabel* Label6 = nullptr;             // caption of the input amount
  QLabel* Label7 = nullptr;             // caption of the output terms
  QLabel* Label8 = nullptr;         // output amount caption; shows the amount computed (known rate)
  QLabel* Label9 = nullptr;         // the percent sign after the rate
  QLineEdit* Edit1 = nullptr;       // field 1: rate per term, percent
  QLineEdit* Edit2 = nullptr;       // field 2: input terms
  QLineEdit* Edit3 = nullptr;       // field 3: input amount per term
  QLineEdit* Edit4 = nullptr;       // field 4: output terms
  QLineEdit* Edit5 = nullptr;       // field 5: output amount per term (unknown rate)
  QPlainTextEdit* Memo1 = nullptr;  // the term table

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateToolbar();
  void CreateEntryArea();
  void CreateResultArea();
  void CreateShortcuts();
  void SetTabOrder();
  void LayOutPanels();
  void NameControls(int mode);
  QLineEdit* EditOf(int field) const;
  int FieldOf(const QObject* edit) const;

  Erkl& core_;
  Boxes& boxes_;
  QKeySequence windowKey_;
  double textFactor_ = 1;             // the text size's factor, 1 for the made look
  ResultNotice notice_{this};         // tells a screen reader each result
  SpokenText* memoSpoken_ = nullptr;  // the term table's rows as spoken
  CalculatorCommands commands_;       // last: it shows through the controls above
};

}  // namespace talvo

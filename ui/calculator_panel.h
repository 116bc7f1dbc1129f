// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel: the toolbar, the five entry fields with their key
// filter, the result lines and the term table. It does no arithmetic: it
// hands entries to the core and shows what the core writes back.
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

#include "forms.h"
#include "panel_display.h"

namespace talvo {

class TForm2 : public QWidget, public PanelDisplay {
  Q_OBJECT

 public:
  explicit TForm2(Forms& forms);

  // Builds the controls; done by the first mode set-up (the panel stays
  // hidden until then).
  void EnsureControls();

  // Mode set-ups, called by the main window's mode commands.
  void SetupKnownRate();
  void SetupUnknownRate();
  // Sizes the panel to the main window's client area while it is shown.
  void FitToMainWindow();
  // Builds the term table and shows it in Memo1.
  void ShowTermTable();
  // Fills the core's ReportLines from the field table and the heading.
  void BuildReport();

  // Display operations of the core.
  void SetLabel2Caption(const std::string& caption) override;
  void SetLabel8Caption(const std::string& caption) override;
  void ShowPanel3() override;
  void ClearMemo1() override;
  void ShowTermTable(const std::vector<std::string>& lines) override;
  void EmptyEdit(int field) override;
  void FocusEdit(int field) override;
  void ShowProblem(const std::string& text) override;

  // Replaces the "Ups " message box (tests record the text instead).
  std::function<void(const QString&)> problemPresenter;

  // Event handlers.
  bool EditKeyPress(int field, QKeyEvent* event);
  void BitBtn1Click();
  void CheckBox1Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();

  // Controls, named as in the design.
  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QFrame* Panel3 = nullptr;
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QFrame* Bevel3 = nullptr;
  QFrame* Bevel4 = nullptr;
  QFrame* Bevel5 = nullptr;
  QFrame* Bevel6 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateToolbar();
  void CreateEntryArea();
  void CreateResultArea();
  void SetTabOrder();
  void LayOutPanels();
  void Setup(int mode);
  void EnterInField(int field);
  QLineEdit* EditOf(int field) const;
  int FieldOf(const QObject* edit) const;

  Forms& forms_;
};

}  // namespace talvo

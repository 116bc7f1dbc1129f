// SPDX-License-Identifier: GPL-3.0-or-later
// The base of Talvo's modal dialogs: the window settings they share, and
// controls built once, when the dialog is first shown, so start-up only
// creates the dialog objects.
#pragma once

#include <QDialog>
#include <QString>

namespace talvo {

class TalvoDialog : public QDialog {
  Q_OBJECT

 public:
  TalvoDialog(QWidget* parent, const char* name, const QString& caption);

  // Builds the controls unless they exist.
  void EnsureControls();
  void setVisible(bool visible) override;

 protected:
  virtual void CreateControls() = 0;

 private:
  bool controlsBuilt_ = false;
};

}  // namespace talvo

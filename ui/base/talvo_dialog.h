// SPDX-License-Identifier: GPL-3.0-or-later
// The base of Talvo's modal dialogs: the window settings they share, their
// place on the screen, and controls built once, when the dialog is first
// shown, so start-up only creates the dialog objects.
#pragma once

#include <QDialog>
#include <QString>

#include "window_frame.h"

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
  // The dialog's outer rectangle on the screen (its frame's), given the
  // margins of the frame around the client area.
  virtual QRect OuterBounds(const QMargins& frame) const = 0;
  bool event(QEvent* event) override;

 private:
  bool controlsBuilt_ = false;
  WindowFrame frame_{this};
};

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog base.
#include "talvo_dialog.h"

namespace talvo {

TalvoDialog::TalvoDialog(QWidget* parent, const char* name, const QString& caption)
    : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  // The close box only: no maximise or minimise box, no help button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
}

void TalvoDialog::EnsureControls() {
  if (controlsBuilt_) return;
  controlsBuilt_ = true;
  CreateControls();
}

void TalvoDialog::setVisible(bool visible) {
  if (visible) EnsureControls();
  QDialog::setVisible(visible);
}

}  // namespace talvo

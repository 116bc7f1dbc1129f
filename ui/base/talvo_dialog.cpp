// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog base.
#include "talvo_dialog.h"

#include <QEvent>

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
  if (visible) {
    EnsureControls();
    if (!isVisible()) frame_.Place(OuterBounds(frame_.Margins()));
  }
  QDialog::setVisible(visible);
}

bool TalvoDialog::event(QEvent* event) {
  // Once the window manager has framed the dialog (or changed its frame),
  // the place is asked for again with the margins now known.
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() &&
      frame_.MarginsChanged()) {
    frame_.Place(OuterBounds(frame_.Margins()));
  }
  return QDialog::event(event);
}

}  // namespace talvo

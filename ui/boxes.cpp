// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes of the program.
#include "boxes.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace talvo {

// Returns only once the user has closed the box: exec() runs an event loop of its own, so timers
// and repainting go on while the caller waits.
void ModalBoxes::Problem(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, "Ups ", text, QMessageBox::Ok, parent);
  box.exec();
}

void ModalBoxes::Fault(QWidget* parent, const QString& text) {
  // Without a parent the box goes over whichever window is active, so that it is modal to that
  // one; when no window of the program is active this is null too, and the box stands alone.
  QMessageBox box(QMessageBox::Critical, "Talvo", text, QMessageBox::Ok,
                  parent != nullptr ? parent : QApplication::activeWindow());
  box.exec();
}

void ModalBoxes::Warning(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, "Talvo", text);
}

// Escape and the title bar's close button reject a dialog, so they give false just as its cancel
// button does.
bool ModalBoxes::Run(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

QString ModalBoxes::SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) {
  // A cancelled dialog gives a null string, so callers test for an empty name before they write.
  return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString ModalBoxes::OpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

bool ModalBoxes::Question(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, "Talvo", text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);  // Enter keeps what the user has
  // Escape counts as No here, the only button with a refusing role, so true means that Yes itself
  // was pressed.
  return box.exec() == QMessageBox::Yes;
}

}  // namespace talvo

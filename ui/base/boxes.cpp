// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes of the program.
#include "boxes.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "save_dialog.h"
#include "spoken_text.h"

namespace talvo {
namespace {

// The box shows its text as it is; a screen reader is handed it as a Dane
// reads it (decimal commas, a power of ten in words).
void ShowText(QMessageBox& box, const QString& text) {
  box.setText(text);
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
    label->setAccessibleName(QString::fromStdString(SpokenNumbers(text.toStdString())));
  }
}

int RunBox(QMessageBox::Icon icon, const char* caption, const QString& text, QWidget* parent) {
  QMessageBox box(icon, caption, {}, QMessageBox::Ok, parent);
  ShowText(box, text);
  return box.exec();
}

}  // namespace

void ModalBoxes::Problem(QWidget* parent, const QString& text) {
  RunBox(QMessageBox::NoIcon, "Ups ", text, parent);
}

void ModalBoxes::Fault(QWidget* parent, const QString& text) {
  RunBox(QMessageBox::Critical, "Talvo", text,
         parent != nullptr ? parent : QApplication::activeWindow());
}

void ModalBoxes::Warning(QWidget* parent, const QString& text) {
  RunBox(QMessageBox::Warning, "Talvo", text, parent);
}

void ModalBoxes::Notice(QWidget* parent, const QString& text) {
  RunBox(QMessageBox::Information, "Talvo", text, parent);
}

bool ModalBoxes::Run(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

SaveAnswer ModalBoxes::SaveFile(QWidget* parent, const SaveRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = MakeSaveDialog(parent, request);
  if (dialog->exec() != QDialog::Accepted) return {};
  SaveAnswer answer = SaveAnswerOf(*dialog, request);
  // A dialog of the desktop's own may ask about the name as typed, before
  // the suffix was added here; then the question is asked here.
  if (answer.path != dialog->selectedFiles().value(0) && QFileInfo::exists(answer.path)) {
    const QString question = QString(kReplaceQuestion).arg(QFileInfo(answer.path).fileName());
    if (QMessageBox::question(parent, request.caption, question) != QMessageBox::Yes) return {};
  }
  return answer;
}

QString ModalBoxes::OpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

bool ModalBoxes::Question(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, "Talvo", text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);  // Enter keeps what the user has
  return box.exec() == QMessageBox::Yes;
}

SaveChoice ModalBoxes::AskToSave(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, "Talvo", text, QMessageBox::NoButton, parent);
  QPushButton* save = box.addButton("&Gem", QMessageBox::AcceptRole);
  QPushButton* dontSave = box.addButton("Gem &ikke", QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton("&Fortryd", QMessageBox::RejectRole);
  save->setObjectName("Gem");
  dontSave->setObjectName("GemIkke");
  cancel->setObjectName("Fortryd");
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveChoice::kSave;
  if (box.clickedButton() == dontSave) return SaveChoice::kDontSave;
  return SaveChoice::kCancel;
}

}  // namespace talvo

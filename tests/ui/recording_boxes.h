// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes that record what the program would show and answer dialogs without
// blocking: a test sets how a dialog is worked, or it is left unanswered
// (rejected) and its name recorded.
#pragma once

#include <QDialog>
#include <QPrintDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "base/boxes.h"

namespace talvo::test {

class RecordingBoxes final : public Boxes {
 public:
  QStringList problems;  // texts of "Ups " boxes, in order
  QStringList faults;    // texts the fault handler reported
  QStringList warnings;  // texts of the program's warnings
  QStringList notices;   // texts of the program's notices
  QStringList dialogs;   // object names of the dialogs run, in order
  // Works a dialog as the user would; true accepts it.
  std::function<bool(QDialog&)> dialogRunner;
  // The answer to a save-file question; an empty path cancels. Answers
  // queued in saveAnswers are given first, one per question.
  SaveAnswer saveAnswer;
  QList<SaveAnswer> saveAnswers;
  // The save-file questions asked, in order.
  QList<SaveRequest> saveRequests;
  // The answer to an open-file question; empty cancels.
  QString openFileName;
  QStringList questions;                        // texts of yes/no questions, in order
  bool questionAnswer = false;                  // the answer to each of them
  QStringList saveQuestions;                    // texts of the questions before unsaved work goes
  SaveChoice saveChoice = SaveChoice::kCancel;  // the answer to each of them

  // Works the print dialog.
  void OnPrintDialog(std::function<bool(QPrintDialog&)> run) {
    dialogRunner = [run = std::move(run)](QDialog& dialog) {
      auto* print = qobject_cast<QPrintDialog*>(&dialog);
      return print != nullptr && run(*print);
    };
  }

  void Problem(QWidget*, const QString& text) override { problems << text; }
  void Fault(QWidget*, const QString& text) override { faults << text; }
  void Warning(QWidget*, const QString& text) override { warnings << text; }
  void Notice(QWidget*, const QString& text) override { notices << text; }
  bool Run(QDialog& dialog) override {
    dialogs << dialog.objectName();
    return dialogRunner ? dialogRunner(dialog) : false;
  }
  SaveAnswer SaveFile(QWidget*, const SaveRequest& request) override {
    saveRequests << request;
    return saveAnswers.isEmpty() ? saveAnswer : saveAnswers.takeFirst();
  }
  QString OpenFileName(QWidget*, const QString&, const QString&) override { return openFileName; }
  bool Question(QWidget*, const QString& text) override {
    questions << text;
    return questionAnswer;
  }
  SaveChoice AskToSave(QWidget*, const QString& text) override {
    saveQuestions << text;
    return saveChoice;
  }
};

}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: Danish texts for Qt's own dialogs, and the
// top-level handler that reports an arithmetic fault which ended a command
// and lets the program go on.
#pragma once

#include <QApplication>
#include <QString>

namespace talvo {

class Boxes;

class TalvoApplication : public QApplication {
  Q_OBJECT

 public:
  TalvoApplication(int& argc, char** argv);

  // Catches a fault that leaves an event handler and reports it.
  bool notify(QObject* receiver, QEvent* event) override;

  // The boxes that show a fault's text (the windows' boxes, set when they
  // are created); without them a modal box.
  void ReportFaultsTo(Boxes* boxes) { boxes_ = boxes; }
  Boxes* FaultBoxes() const { return boxes_; }

 private:
  void InstallDanishTranslations();
  Boxes* boxes_ = nullptr;
};

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: Danish texts for Qt's own dialogs, and the
// top-level handler that reports an arithmetic fault which ended a command
// and lets the program go on.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

namespace talvo {

class TalvoApplication : public QApplication {
  Q_OBJECT

 public:
  TalvoApplication(int& argc, char** argv);

  // Catches a fault that leaves an event handler and reports it.
  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the text of a fault: a message box captioned "Talvo" with the
  // critical icon, or the presenter that a test has set.
  static void ReportFault(const QString& text);

  // Replaces the message box (tests record the text instead).
  void SetFaultPresenter(std::function<void(const QString&)> presenter);

 private:
  void InstallDanishTranslations();
  std::function<void(const QString&)> faultPresenter_;
};

}  // namespace talvo

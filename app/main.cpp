// SPDX-License-Identifier: GPL-3.0-or-later
// Talvo's start-up: the application object, the core, the five windows in
// their order, all hidden; the event loop shows the main window, with the
// calculation file that the command line names. Asked only for its version
// or help, the program answers before any window exists.
//
// For measuring start-up only: with TALVO_EXIT_WHEN_SHOWN=1 in the
// environment the program ends (status 0) as soon as its main window is
// first exposed (scripts/bench times it so).
#include <QEvent>
#include <QWindow>
#include <clocale>
#include <iostream>

#include "base/talvo_application.h"
#include "erkl.h"
#include "forms.h"
#include "main_window.h"
#include "talvo_options.h"

namespace {

// Ends the event loop once the watched window is exposed.
class QuitWhenExposed : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = talvo::AnswerWithoutWindow(argc, argv, std::cout)) return *status;
  talvo::TalvoApplication app(argc, argv);
  // Qt has set the C library's locale from the environment; numbers keep the
  // C locale's point, as Qt asks of programs that convert numbers with the
  // C library. (The core converts without the process locale anyway.)
  std::setlocale(LC_NUMERIC, "C");
  talvo::Erkl core;
  talvo::Forms forms;
  const auto mainWindow = talvo::CreateForms(core, forms);
  mainWindow->show();
  if (qEnvironmentVariable("TALVO_EXIT_WHEN_SHOWN") == "1") {
    mainWindow->windowHandle()->installEventFilter(new QuitWhenExposed(mainWindow.get()));
  }
  mainWindow->OpenFromCommandLine(QCoreApplication::arguments());
  return app.exec();
}

// Talvo's start-up: the application object, the core, the five windows in
// their order, all hidden; the event loop shows the main window.
#include <clocale>

#include "erkl.h"
#include "forms.h"
#include "main_window.h"
#include "talvo_application.h"

int main(int argc, char** argv) {
  talvo::TalvoApplication app(argc, argv);
  // Qt has set the C library's locale from the environment; numbers keep the
  // C locale's point, as Qt asks of programs that convert numbers with the
  // C library. (The core converts without the process locale anyway.)
  std::setlocale(LC_NUMERIC, "C");
  talvo::Erkl core;
  talvo::Forms forms;
  const auto mainWindow = talvo::CreateForms(core, forms);
  mainWindow->show();
  return app.exec();
}

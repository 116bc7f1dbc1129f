// Talvo's start-up: the application object, the core, the five windows in
// their order, all hidden; the event loop shows the main window.
#include "erkl.h"
#include "forms.h"
#include "main_window.h"
#include "talvo_application.h"

int main(int argc, char** argv) {
  talvo::TalvoApplication app(argc, argv);
  talvo::Erkl core;
  talvo::Forms forms;
  const auto mainWindow = talvo::CreateForms(core, forms);
  mainWindow->show();
  return app.exec();
}

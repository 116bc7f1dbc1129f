// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up order of the windows.
#include "forms.h"

#include "about_box.h"
#include "base/boxes.h"
#include "base/talvo_application.h"
#include "calculator_panel.h"
#include "erkl.h"
#include "guide_window.h"
#include "heading_dialog.h"
#include "main_window.h"

namespace talvo {

std::unique_ptr<TForm1> CreateForms(Erkl& core, Forms& forms) {
  forms.core = &core;
  if (forms.boxes == nullptr) {
    static ModalBoxes modalBoxes;  // holds no state
    forms.boxes = &modalBoxes;
  }
  if (auto* app = qobject_cast<TalvoApplication*>(QCoreApplication::instance())) {
    app->ReportFaultsTo(forms.boxes);
  }
  auto form1 = std::make_unique<TForm1>(forms);
  forms.Form1 = form1.get();
  // The panel's commands are the core's display from here on.
  forms.Form2 = new TForm2(core, *forms.boxes, form1->ClientArea);
  form1->AttachPanel(*forms.Form2);
  forms.AboutBox = new TAboutBox(form1.get());
  forms.Form5 = new TForm5(core, form1.get());
  forms.Overskrif = new TOverskrif(*forms.boxes, form1.get());
  return form1;
}

}  // namespace talvo

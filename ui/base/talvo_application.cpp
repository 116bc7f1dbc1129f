// SPDX-License-Identifier: GPL-3.0-or-later
// Application object and top-level fault handler.
#include "talvo_application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "boxes.h"
#include "float_fault.h"
#include "version.h"
#include "window_icon.h"

namespace talvo {

TalvoApplication::TalvoApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Talvo");
  setApplicationVersion(PackageVersion());
  // The menu entry's name, so a Wayland compositor matches windows to it.
  setDesktopFileName("dk.talvo.talvo");
  // Every window carries the icon with banknotes and coins.
  setWindowIcon(ProgramIcon());
  QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
  InstallDanishTranslations();
}

void TalvoApplication::InstallDanishTranslations() {
  auto* translator = new QTranslator(this);
  if (translator->load(QLocale(QLocale::Danish), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(translator);
  } else {
    delete translator;
  }
}

bool TalvoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const FloatFault& fault) {
    const QString text = QString::fromUtf8(fault.what());
    if (boxes_ != nullptr) {
      boxes_->Fault(nullptr, text);
    } else {
      ModalBoxes().Fault(nullptr, text);
    }
    return true;
  }
}

}  // namespace talvo

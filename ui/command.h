// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one user command (a key, a click, a menu item). An arithmetic fault
// ends the command at once and goes to the application's top-level
// handler; it never travels through Qt's own frames, which do not support
// exceptions passing through signal and slot calls.
#pragma once

#include <QString>

#include "float_fault.h"
#include "talvo_application.h"

namespace talvo {

template <typename Command>
void RunCommand(Command&& command) {
  try {
    command();
  } catch (const FloatFault& fault) {
    TalvoApplication::ReportFault(QString::fromUtf8(fault.what()));
  }
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one user command (a key, a click, a menu item). An arithmetic fault
// ends the command at once and goes to the application's top-level
// handler's boxes; it never travels through Qt's own frames, which do not support
// exceptions passing through signal and slot calls.
#pragma once

#include <QString>

#include "boxes.h"
#include "float_fault.h"

namespace talvo {

// The fault's text goes to the same boxes as the application's handler.
template <typename Command>
void RunCommand(Boxes& boxes, Command&& command) {
  try {
    command();
  } catch (const FloatFault& fault) {
    boxes.Fault(nullptr, QString::fromUtf8(fault.what()));
  }
}

}  // namespace talvo

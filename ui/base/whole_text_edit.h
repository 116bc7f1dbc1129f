// SPDX-License-Identifier: GPL-3.0-or-later
// An entry field as a screen reader reads it: the field's whole text at
// every offset. Qt 6.4's own text interface for a line edit hands a screen
// reader the field's line without its last character once the caret stands
// at the end (`10000` was heard "1000" whenever the focus came back to the
// field), so the fields that take numbers carry an interface of their own.
#pragma once

class QLineEdit;

namespace talvo {

// Gives the field the interface; before anything asks for the field's
// accessible interface (an interface already made is cached by Qt).
void GiveWholeText(QLineEdit* edit);

}  // namespace talvo

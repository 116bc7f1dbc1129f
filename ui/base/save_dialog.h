// SPDX-License-Identifier: GPL-3.0-or-later
// The save dialog: the file types on offer, each with its suffix, which the
// dialog adds to a name without one before it asks whether to replace an
// existing file, so the question is about the file that is written.
#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>

#include "boxes.h"

namespace talvo {

// Asked when a suffix added after the dialog names an existing file; %1 is
// the file's name.
inline constexpr const char* kReplaceQuestion = "Filen »%1« findes allerede. Vil du erstatte den?";

// A save dialog for the request, not yet shown: it opens in the request's
// folder with its name, the first type chosen, and the suffix of the type
// chosen as the one added to a name without a suffix.
std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent, const SaveRequest& request);

// The answer an accepted dialog gives: its file, with the chosen type's
// suffix where the name has none (a dialog of the desktop's own may leave
// it out), and the chosen type.
SaveAnswer SaveAnswerOf(const QFileDialog& dialog, const SaveRequest& request);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and checking a calculation file on a thread of its own, so that
// a large file never freezes the windows: a progress dialog shows how far
// it has come once it takes a while, and its "Annuller" stops it.
#pragma once

#include <QString>
#include <optional>

#include "calculation_file.h"
#include "file_input.h"

class QWidget;

namespace talvo {

struct CalculationFileReading {
  WholeFile file;                    // the text, or why it cannot be read
  CalculationFileContents contents;  // what its lines hold, once it could be read
};

// Reads the file at path and checks its calculations while the program
// goes on; user input waits meanwhile, and once the reading takes longer
// than a moment, a modal progress dialog (over parent) takes it. Gives
// nothing when the user stopped the reading.
std::optional<CalculationFileReading> ReadCalculationFileWithProgress(QWidget* parent,
                                                                      const QString& path);

}  // namespace talvo

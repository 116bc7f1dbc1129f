// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation file read as a stream, for an answer key over a file of any
// length: its form is checked in a first reading, so a file that cannot be
// read as a whole is refused before any calculation is given; in a second
// reading its calculations are checked a part at a time and handed on in
// the file's order. What is kept from one part to the next is a
// fingerprint per calculation, to find the ones that repeat an earlier one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "calculation_file.h"

namespace talvo {

// Why a streamed file could not be read: `line` 0 where the file as a whole
// cannot be opened or read (missing, refused, not a regular file, too
// large, a failed read), else the line of its problem.
struct StreamProblem {
  int line = 0;
  std::string text;
};

// Takes each calculation in the file's order with its problem, if it has
// one (as ReadCalculationFile gives them); answers false to stop.
using CalculationTaker =
    std::function<bool(const ListedCalculation& calculation, const std::optional<FileProblem>&)>;

// Reads the calculation file at path, up to kCalculationFileLimit, and hands
// each calculation to `take`. A problem of the file as a whole is found
// before any calculation is handed on, unless the file changes between the
// two readings.
std::optional<StreamProblem> StreamCalculationFile(const std::string& path,
                                                   const CalculationTaker& take);

}  // namespace talvo

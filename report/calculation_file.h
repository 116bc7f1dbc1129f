// SPDX-License-Identifier: GPL-3.0-or-later
// Calculation files (.talvo): the session's list of calculations as UTF-8
// text that a person can read and write, with a version number.
//
//   Talvo beregninger, version 1
//
//   beregning: rentefod kendt
//   overskrift: Opgave 1
//   rente: 5
//   ind-terminer: 1..3
//   ind-beloeb: 100
//   ud-terminer: 4..6
//   resultat: Beløb pr. termin: 116
//
//   slut
//
// The calculations stand newest first, as the list shows them. Each begins
// with its mode and holds the four given entries exactly as typed (after
// the colon and one blank); "to-decimaler: ja" (known rate), "overskrift"
// and "resultat" are optional; an exercise has no result line. Blank lines
// and lines that begin with "#" are skipped. The file ends with "slut".
//
// Reading is strict: every entry goes through the core's own entry
// acceptance, and a result line must be what the core calculates from the
// entries. A problem names its line in Danish.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_list.h"

namespace talvo {

inline constexpr const char* kCalculationFileHeader = "Talvo beregninger, version ";
inline constexpr int kCalculationFileVersion = 1;
inline constexpr const char* kCalculationFileSuffix = ".talvo";

// Why a file, or one calculation in it, cannot be taken; line counts from 1.
struct FileProblem {
  int line = 0;
  std::string text;
};

struct CalculationFileContents {
  // The file as a whole cannot be read (not a calculation file, a newer
  // version, cut short, a line that is not the format's); no calculation
  // is then given.
  std::optional<FileProblem> fileProblem;
  // The calculations as the file gives them, in its order; for each, the
  // line of its mode and its problem, if it has one (entries Talvo
  // refuses, a result line that is not Talvo's, a repeat).
  std::vector<ListedCalculation> calculations;
  std::vector<int> lines;
  std::vector<std::optional<FileProblem>> problems;
  // The reading was stopped before the end (fileProblem says so).
  bool cancelled = false;

  // The file's problem, or else the first calculation's problem by line;
  // none when every calculation may be listed.
  std::optional<FileProblem> FirstProblem() const;
  // The calculations, when there is no problem at all; from contents that
  // are no longer needed, they are moved out.
  std::vector<ListedCalculation> Listed() const&;
  std::vector<ListedCalculation> Listed() &&;
};

// Reads the text of a calculation file. `progress`, if given, is told now
// and then how far the reading and checking has come, from 0 to 1, and
// stops it by answering false: the contents are then `cancelled`, with no
// calculation.
CalculationFileContents ReadCalculationFile(
    std::string_view text, const std::function<bool(double done)>& progress = nullptr);

// Whether a file that begins with `start` can be a calculation file, from
// its first line (or as much of it as `start` holds): the problem of line 1
// if it cannot.
std::optional<FileProblem> FileStartProblem(std::string_view start);
// The same for the first line itself, without its line end.
std::optional<FileProblem> HeaderLineProblem(std::string_view line);

// The file of the calculations, in their order.
std::string WriteCalculationFile(const std::vector<ListedCalculation>& calculations);

// "opgaver.talvo, linje 7: ..." for a problem in the named file.
std::string FileProblemText(std::string_view fileName, const FileProblem& problem);

// Enters the given fields of a listed calculation into the core in field
// order, as the panel's OK button does, after choosing its mode and the
// two decimals. Gives the first field that was refused, 0 when none was.
int EnterListed(Erkl& core, const ListedCalculation& calculation);

// The option name of entry field 1..5 in a calculation file ("rente", ...).
const char* FileFieldKey(int field);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the list of calculations and of calculation files in the
// desktop program: the list's columns and summary, the question before an
// opened file replaces unsaved calculations, and the messages when a file
// cannot be opened or saved.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_file.h"
#include "calculation_list.h"

namespace talvo {

inline constexpr std::array<const char*, 5> kListColumns = {"Overskrift", "Rentefod", "Inddata",
                                                            "Uddata", "Resultat"};
inline constexpr const char* kNotCalculatedText = "ikke beregnet";
inline constexpr const char* kCalculationFileFilter = "Talvo-beregninger (*.talvo);;Alle filer (*)";

// The most characters of a heading that its cell shows; a longer one ends
// in an ellipsis there.
inline constexpr size_t kListHeadingCharacters = 200;

// The cells of one calculation's row: the heading on one line, the rate
// ("5 %", or "ukendt"), each series as its terms "à" its amount (the amount
// left out where it is computed), and the result line.
std::array<std::string, 5> ListCells(const ListedCalculation& calculation);

// How many characters each of those cells has, without making them: for
// fitting the columns of a long list.
std::array<size_t, 5> ListCellWidths(const ListedCalculation& calculation);
// How many bytes each of those cells has in UTF-8: at least its characters,
// and quicker to tell.
std::array<size_t, 5> ListCellBytes(const ListedCalculation& calculation);

// For each column, its header or its cell of the most characters in the
// list: what the column must be wide enough to show.
std::array<std::string, 5> WidestListCells(const std::vector<ListedCalculation>& calculations);

// How a listed calculation is brought back: on the desktop a row is taken
// by Enter or a double click; on the web page each row is a button, taken
// by a click, a tap or Enter.
enum class ListChoice { kEnterOrDoubleClick, kButton };

// The line above the list: how many calculations, in which order, and how
// one is brought back.
std::string ListSummary(size_t count, ListChoice choice = ListChoice::kEnterOrDoubleClick);

// The list window's caption, with the name of the file it was opened from
// or last saved to, if any.
std::string ListCaption(std::string_view fileName);

// Asked before an opened file replaces calculations that are not saved.
std::string ReplaceUnsavedQuestion(std::string_view fileName);

// Asked before Talvo ends with calculations that are not saved.
inline constexpr const char* kQuitUnsavedQuestion =
    "Listen har beregninger, der ikke er gemt. Vil du gemme dem, før Talvo lukkes?";

// A file that cannot be opened, and why; the list stays as it was.
std::string OpenProblemText(std::string_view fileName, const FileProblem& problem);
std::string OpenFailedText(std::string_view fileName, std::string_view reason);

// Told a screen reader once a list is saved or opened: what happened, and
// with which file.
std::string SavedNotice(std::string_view fileName);
std::string OpenedNotice(size_t count, std::string_view fileName);

// Told when there is nothing to save.
inline constexpr const char* kNothingToSaveText =
    "Der er ingen beregninger at gemme endnu. Hver beregning, der lykkes, kommer på listen "
    "(Vis > Beregninger).";

}  // namespace talvo

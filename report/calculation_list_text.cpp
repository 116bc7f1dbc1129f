// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the list of calculations.
#include "calculation_list_text.h"

#include "erkl.h"
#include "text_layout.h"

namespace talvo {
namespace {

// A heading is shown on one line: its control characters become blanks.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

// A cell as the pieces it is joined from: the texts, its widths and its
// bytes all follow from them.
using CellPieces = std::array<std::string_view, 3>;

// The bytes of a text's first `characters` characters (UTF-8), all of it
// when it has no more.
size_t PrefixBytes(std::string_view text, size_t characters) {
  size_t i = 0;
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // within a character
    if (characters == 0) return i;
    --characters;
  }
  return i;
}

// A heading longer than the list's column can sensibly show is cut, with
// an ellipsis: the calculation keeps all of it.
CellPieces HeadingPieces(std::string_view heading) {
  const size_t shown = PrefixBytes(heading, kListHeadingCharacters);
  if (shown == heading.size()) return CellPieces{heading};
  return CellPieces{heading.substr(0, shown), "\u2026"};
}

std::array<CellPieces, 5> Pieces(const ListedCalculation& c) {
  const bool known = c.rateMode == kKnownRate;
  auto series = [](std::string_view terms, std::string_view amount) {
    return amount.empty() ? CellPieces{terms} : CellPieces{terms, " à ", amount};
  };
  return {HeadingPieces(c.heading), known ? CellPieces{c.entries[0], " %"} : CellPieces{"ukendt"},
          series(c.entries[1], c.entries[2]),
          series(c.entries[3], known ? std::string_view() : std::string_view(c.entries[4])),
          CellPieces{c.resultLine.empty() ? std::string_view(kNotCalculatedText)
                                          : std::string_view(c.resultLine)}};
}

// Each cell's pieces summed up by `size`.
template <class Size>
std::array<size_t, 5> CellSizes(const ListedCalculation& c, Size size) {
  std::array<size_t, 5> sizes{};
  const auto pieces = Pieces(c);
  for (size_t column = 0; column < pieces.size(); ++column) {
    for (const std::string_view piece : pieces[column]) sizes[column] += size(piece);
  }
  return sizes;
}

}  // namespace

std::array<std::string, 5> ListCells(const ListedCalculation& c) {
  std::array<std::string, 5> cells;
  const auto pieces = Pieces(c);
  for (size_t column = 0; column < pieces.size(); ++column) {
    for (const std::string_view piece : pieces[column]) cells[column] += piece;
  }
  cells[0] = OneLine(std::move(cells[0]));
  return cells;
}

// A heading's control characters are one byte and one character each, as
// the blanks that show them.
std::array<size_t, 5> ListCellWidths(const ListedCalculation& c) {
  return CellSizes(c, [](std::string_view piece) { return CharCount(piece); });
}

std::array<size_t, 5> ListCellBytes(const ListedCalculation& c) {
  return CellSizes(c, [](std::string_view piece) { return piece.size(); });
}

std::array<std::string, 5> WidestListCells(const std::vector<ListedCalculation>& calculations) {
  std::array<std::string, 5> widest;
  std::array<size_t, 5> widestCount{};
  std::array<const ListedCalculation*, 5> widestRow{};
  for (size_t column = 0; column < kListColumns.size(); ++column) {
    widest[column] = kListColumns[column];
    widestCount[column] = CharCount(widest[column]);
  }
  for (const ListedCalculation& c : calculations) {
    // A row whose cells are no longer in bytes than the widest in
    // characters cannot be wider.
    const auto bytes = ListCellBytes(c);
    bool wider = false;
    for (size_t column = 0; column < bytes.size(); ++column) {
      wider = wider || bytes[column] > widestCount[column];
    }
    if (!wider) continue;
    const auto widths = ListCellWidths(c);
    for (size_t column = 0; column < widths.size(); ++column) {
      if (widths[column] > widestCount[column]) {
        widestCount[column] = widths[column];
        widestRow[column] = &c;
      }
    }
  }
  // Only the rows with a widest cell have their cells made.
  for (size_t column = 0; column < widest.size(); ++column) {
    if (widestRow[column] != nullptr) widest[column] = ListCells(*widestRow[column])[column];
  }
  return widest;
}

std::string ListSummary(size_t count, ListChoice choice) {
  if (count == 0) {
    return "Ingen beregninger endnu. Hver beregning, der lykkes, kommer på listen.";
  }
  const std::string what = count == 1 ? "1 beregning" : std::to_string(count) + " beregninger";
  if (choice == ListChoice::kButton) {
    return what +
           ", nyeste først. Et klik eller tryk på en beregning, eller Enter på den, sætter den "
           "i felterne og beregner den.";
  }
  return what +
         ", nyeste først. Enter eller dobbeltklik sætter en beregning i felterne og "
         "beregner den.";
}

std::string SavedNotice(std::string_view fileName) {
  std::string notice = "Beregningerne er gemt i ";
  notice += fileName;
  return notice;
}

std::string OpenedNotice(size_t count, std::string_view fileName) {
  std::string notice = count == 1 ? "1 beregning" : std::to_string(count) + " beregninger";
  notice += " er åbnet fra ";
  notice += fileName;
  return notice;
}

std::string ListCaption(std::string_view fileName) {
  std::string caption = "Beregninger";
  if (!fileName.empty()) caption += " - " + std::string(fileName);
  return caption;
}

std::string ReplaceUnsavedQuestion(std::string_view fileName) {
  return "Listen har beregninger, der ikke er gemt. Vil du erstatte dem med beregningerne i " +
         std::string(fileName) + "?";
}

std::string OpenProblemText(std::string_view fileName, const FileProblem& problem) {
  return "Beregningerne kan ikke åbnes:\n" + FileProblemText(fileName, problem) +
         "\n\nListen er uændret.";
}

std::string OpenFailedText(std::string_view fileName, std::string_view reason) {
  return "Beregningerne kan ikke åbnes: " + std::string(fileName) + "\n" + std::string(reason) +
         "\n\nListen er uændret.";
}

}  // namespace talvo

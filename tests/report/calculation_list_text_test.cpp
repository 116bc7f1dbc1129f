// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of the list of calculations, and their widths in characters
// as the list window fits its columns by them.
#include "calculation_list_text.h"

#include <gtest/gtest.h>

#include "erkl.h"
#include "text_layout.h"

namespace talvo::test {
namespace {

ListedCalculation Listed(int mode, std::array<std::string, 5> entries, std::string heading,
                         std::string result) {
  ListedCalculation c;
  c.rateMode = mode;
  c.entries = std::move(entries);
  c.heading = std::move(heading);
  c.resultLine = std::move(result);
  return c;
}

TEST(ListCells, TextsAndTheirWidths) {
  const struct {
    const char* what;
    ListedCalculation calculation;
    std::array<std::string, 5> cells;
  } rows[] = {
      {"known rate",
       Listed(kKnownRate, {"5", "1..3", "100", "4..6", ""}, "Opgave 1", "Beløb pr. termin: 115,76"),
       {"Opgave 1", "5 %", "1..3 à 100", "4..6", "Beløb pr. termin: 115,76"}},
      {"unknown rate, an exercise not worked",
       Listed(kUnknownRate, {"", "1", "1000", "2..13", "90"}, "", ""),
       {"", "ukendt", "1 à 1000", "2..13 à 90", kNotCalculatedText}},
      {"a heading of two lines and a tab, letters beyond ASCII",
       Listed(kKnownRate, {"0,5", "-2..0", "1e3", "7", ""}, "Lån\nÅr 1\tøre",
              "Beløb pr. termin: 1.015,09"),
       {"Lån År 1 øre", "0,5 %", "-2..0 à 1e3", "7", "Beløb pr. termin: 1.015,09"}},
      // A heading of fifty million characters would take the list window
      // seconds to measure and paint: its cell shows the first 200.
      {"a heading longer than its cell shows",
       Listed(kKnownRate, {"5", "1", "100", "2", ""},
              std::string(199, 'x') + "åø" + std::string(50000000, 'y'), "Beløb pr. termin: 105"),
       {std::string(199, 'x') + "å…", "5 %", "1 à 100", "2", "Beløb pr. termin: 105"}},
      {"a heading of exactly 200 characters",
       Listed(kKnownRate, {"5", "1", "100", "2", ""}, std::string(198, 'x') + "åø", ""),
       {std::string(198, 'x') + "åø", "5 %", "1 à 100", "2", kNotCalculatedText}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto cells = ListCells(row.calculation);
    EXPECT_EQ(cells, row.cells);
    const auto widths = ListCellWidths(row.calculation);
    const auto bytes = ListCellBytes(row.calculation);
    for (size_t column = 0; column < cells.size(); ++column) {
      EXPECT_EQ(widths[column], CharCount(cells[column])) << "column " << column;
      EXPECT_EQ(bytes[column], cells[column].size()) << "column " << column;
    }
  }
}

// The line above the list tells how a calculation is brought back where the
// list is shown: Enter or a double click on the desktop, a click, a tap or
// Enter on the page's row buttons, which take no double click.
TEST(ListSummary, SaysHowTheListShownTakesACalculationBack) {
  EXPECT_EQ(ListSummary(0), ListSummary(0, ListChoice::kButton));
  EXPECT_EQ(ListSummary(2),
            "2 beregninger, nyeste først. Enter eller dobbeltklik sætter en beregning i felterne "
            "og beregner den.");
  EXPECT_EQ(ListSummary(1, ListChoice::kButton),
            "1 beregning, nyeste først. Et klik eller tryk på en beregning, eller Enter på den, "
            "sætter den i felterne og beregner den.");
  EXPECT_EQ(ListSummary(3, ListChoice::kButton).find("dobbeltklik"), std::string::npos);
}

}  // namespace
}  // namespace talvo::test

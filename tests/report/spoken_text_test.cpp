// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is handed: numbers with a decimal comma, powers and
// indexes in words, the formula's spoken lines one for one with the lines
// of the formula view, and the term table's rows with their columns named.
#include "spoken_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

#include "derivation_text.h"
#include "engine/core_fixture.h"

namespace talvo {
namespace {

TEST(SpokenNumbers, DecimalPointsBecomeCommasAndOtherPointsStay) {
  const struct {
    const char* shown;
    const char* spoken;
  } cases[] = {
      {"Rentefod pr. termin: 1.204 %", "Rentefod pr. termin: 1,204 %"},
      {"Beløb pr. termin: 347.56", "Beløb pr. termin: 347,56"},
      {"Beløb pr. termin: 348", "Beløb pr. termin: 348"},
      {"terminerne 1..3 og 13..24", "terminerne 1..3 og 13..24"},
      {"-0.436875 og 1.5E+0003", "-0,436875 og 1,5 gange 10 opløftet i 3"},
      {"= 1.99913233519E-0007", "= 1,99913233519 gange 10 opløftet i minus 7"},
      {"2E+0000 og 3E5", "2 gange 10 opløftet i 0 og 3 gange 10 opløftet i 5"},
      {"ENTER, 5EUR og E-0007", "ENTER, 5EUR og E-0007"},
      {"ender i 0.00.", "ender i 0,00."},
      {".5 og 5. og 1.2.3", ".5 og 5. og 1,2,3"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SpokenNumbers(c.shown), c.spoken) << c.shown;
}

TEST(SpokenNumbers, RefusedKeysAreNamed) {
  EXPECT_EQ(RefusedKeyNotice("a"), "Tegnet a accepteres ikke: kun cifre, punktum og komma");
  EXPECT_EQ(RefusedKeyNotice(" "), "Mellemrum accepteres ikke: kun cifre, punktum og komma");
}

TEST(FormulaMarkup, Spoken) {
  const struct {
    const char* markup;
    const char* spoken;
  } cases[] = {
      {"1.05^{2}", "1,05 opløftet i 2"},
      {"(1 + r)^{o_{2} - i_{2}}", "(1 + r) opløftet i (o 2 minus i 2)"},
      {"(1 + r)^{n_{ind}}", "(1 + r) opløftet i (n ind)"},
      {"r / (1 - (1 + r)^{-n_{ud}})", "r divideret med (1 minus (1 + r) opløftet i (minus n ud))"},
      {"1.05^{-9}", "1,05 opløftet i (minus 9)"},
      {"B = n_{ind} · A", "B = n ind gange A"},
      {"Inddata-serien ved termin i_{1}", "Inddata-serien ved termin i 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkupToSpoken(c.markup), c.spoken) << c.markup;
}

class SpokenTest : public test::CoreTest {
 protected:
  // The lines of the formula view: each paragraph and each break in one.
  static size_t ShownLines(const std::string& html) {
    size_t count = 0;
    for (const char* mark : {"<p", "<br>"}) {
      for (size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at + 1)) {
        ++count;
      }
    }
    return count;
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(SpokenTest, FormulaLinesMatchTheViewOneForOne) {
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "5"));
  const Derivation known = BuildDerivation(core.LastCalculation);
  const std::vector<std::string> spoken = FormulaSpokenLines(known);
  EXPECT_EQ(spoken.size(), ShownLines(FormulaHtml(known)));
  EXPECT_TRUE(Has(spoken,
                  "B = A gange (1 + r) opløftet i (o 2 minus i 2) gange ((1 + r) opløftet "
                  "i (n ind) minus 1) divideret med r"));
  EXPECT_TRUE(Has(spoken,
                  "B = 100 gange 1,05 opløftet i 2 gange (1,05 opløftet i 3 minus 1) "
                  "divideret med 0,05"));
  EXPECT_TRUE(Has(spoken, "= 347,563125"));

  ChooseMode(kUnknownRate);
  for (const auto& [field, text] : {std::pair{2, "1..12"}, {3, "100"}, {4, "12..24"}, {5, "100"}}) {
    ASSERT_TRUE(Enter(field, text));
  }
  core.Calculate();
  const Derivation unknown = BuildDerivation(core.LastCalculation);
  ASSERT_FALSE(unknown.search.empty());
  EXPECT_EQ(FormulaSpokenLines(unknown).size(), ShownLines(FormulaHtml(unknown)));
  for (const std::string& line : FormulaSpokenLines(unknown)) {
    EXPECT_EQ(line.find('^'), std::string::npos) << line;
    EXPECT_EQ(line, SpokenNumbers(line)) << "a decimal point left in: " << line;
  }
  EXPECT_EQ(FormulaSpokenLines(Derivation{}).size(), ShownLines(FormulaHtml(Derivation{})));
}

TEST_F(SpokenTest, TermTableRowsNameTheirColumns) {
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "5", /*twoDecimals=*/true));
  core.BuildTermTable();
  const std::vector<std::string> spoken = SpokenTermTableLines(core);
  ASSERT_EQ(spoken.size(), core.TermTableLines.size());
  EXPECT_EQ(spoken[1], SpokenNumbers(core.TermTableLines[1]));  // the header as shown
  EXPECT_EQ(spoken[3], "Inddata 100, termin 1, Uddata tom; Inddata tom, termin 4, Uddata tom");
  EXPECT_EQ(spoken[4], "Inddata 100, termin 2, Uddata tom; Inddata tom, termin 5, Uddata 347,56");
  EXPECT_EQ(spoken[5], "Inddata 100, termin 3, Uddata tom");
  // The same rows as cells: an empty cell where nothing is paid, and no
  // later half in the last row of an odd number of terms.
  using Row = std::array<std::string, 6>;
  EXPECT_EQ(TermTableRows(core), (std::vector<Row>{{"100", "1", "", "", "4", ""},
                                                   {"100", "2", "", "", "5", "347.56"},
                                                   {"100", "3", "", "", "", ""}}));
}

// Whatever the shapes of the ranges, each spoken row holds the numbers of
// its row on screen, in the same order.
TEST_F(SpokenTest, TermTableRowsFollowTheRowsShown) {
  const struct {
    const char* in;
    const char* amount;
    const char* out;
  } cases[] = {
      {"1..3", "100", "5"},
      {"7", "2.5", "..4"},
      {"3..8", "1000000.125", "2..9"},
      {"12", "5", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in) + " / " + c.out);
    ASSERT_TRUE(KnownRate("5", c.in, c.amount, c.out));
    core.BuildTermTable();
    const std::vector<std::string> spoken = SpokenTermTableLines(core);
    ASSERT_EQ(spoken.size(), core.TermTableLines.size());
    const auto rows = TermTableRows(core);
    ASSERT_EQ(rows.size() + 5, spoken.size());
    for (size_t k = 3; k + 2 < spoken.size(); ++k) {
      std::istringstream shown(core.TermTableLines[k]);
      size_t at = 0;
      std::vector<std::string> tokens;
      for (std::string token; shown >> token;) {
        tokens.push_back(token);
        at = spoken[k].find(SpokenNumbers(token), at);
        ASSERT_NE(at, std::string::npos)
            << "'" << token << "' of row " << k << " not in '" << spoken[k] << "'";
      }
      // The row's cells, the empty ones left out, are the texts shown.
      std::vector<std::string> cells;
      for (const std::string& cell : rows[k - 3]) {
        if (!cell.empty()) cells.push_back(cell);
      }
      EXPECT_EQ(cells, tokens) << "row " << k;
    }
  }
}

}  // namespace
}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The term table, byte for byte: header, pieces and widths, blank cells,
// odd and even term counts, and tables without rows.
#include <gtest/gtest.h>

#include "engine/core_fixture.h"

namespace talvo::test {
namespace {

using Lines = std::vector<std::string>;

std::string Blanks(int n) { return std::string(n, ' '); }

const std::string kHeader =
    "   Inddata  Termin       Uddata            Inddata  Termin       Uddata";

class TermTable : public CoreTest {
 protected:
  Lines Build(int32_t i1, int32_t i2, const std::string& in, int32_t o1, int32_t o2,
              const std::string& out) {
    core.Fields[2].FirstTerm = i1;
    core.Fields[2].LastTerm = i2;
    core.Fields[3].Text = in;
    core.Fields[4].FirstTerm = o1;
    core.Fields[4].LastTerm = o2;
    core.Fields[5].Text = out;
    core.BuildTermTable();
    return core.TermTableLines;
  }
};

TEST_F(TermTable, EvenNumberOfTerms) {
  ASSERT_EQ(kHeader.size(), 71u);
  const Lines expected = {
      " ",
      kHeader,
      " ",
      Blanks(7) + "100" + Blanks(5) + "1" + Blanks(15) + Blanks(9) + Blanks(10) + Blanks(5) + "4" +
          Blanks(12) + "116",
      Blanks(7) + "100" + Blanks(5) + "2" + Blanks(15) + Blanks(9) + Blanks(10) + Blanks(5) + "5" +
          Blanks(12) + "116",
      Blanks(7) + "100" + Blanks(5) + "3" + Blanks(15) + Blanks(9) + Blanks(10) + Blanks(5) + "6" +
          Blanks(12) + "116",
      " ",
      " ",
  };
  const Lines table = Build(1, 3, "100", 4, 6, "116");
  EXPECT_EQ(table, expected);
  for (int i = 3; i <= 5; ++i) EXPECT_EQ(table[i].size(), 71u);
}

TEST_F(TermTable, OddNumberOfTermsLeavesTheLastRightCellBlank) {
  const Lines table = Build(1, 3, "100", 4, 7, "89");
  ASSERT_EQ(table.size(), 9u);
  EXPECT_EQ(table[3], Blanks(7) + "100" + Blanks(5) + "1" + Blanks(15) + Blanks(9) + Blanks(10) +
                          Blanks(5) + "5" + Blanks(13) + "89");
  EXPECT_EQ(table[5], Blanks(7) + "100" + Blanks(5) + "3" + Blanks(15) + Blanks(9) + Blanks(10) +
                          Blanks(5) + "7" + Blanks(13) + "89");
  const std::string last =
      Blanks(10) + Blanks(5) + "4" + Blanks(13) + "89" + Blanks(9) + Blanks(10) + " " + " ";
  EXPECT_EQ(table[6], last);
  EXPECT_EQ(table[6].size(), 52u);
}

TEST_F(TermTable, RowShapes) {
  // A single equal term on both sides: one row with both amounts.
  Lines t = Build(5, 5, "1000", 5, 5, "1000");
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[3], Blanks(6) + "1000" + Blanks(5) + "5" + Blanks(11) + "1000" + Blanks(9) +
                      Blanks(10) + "  ");

  // e - b = -1: one row, the left term only.
  t = Build(5, 3, "1", 5, 4, "2");
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[3], Blanks(10) + Blanks(5) + "5" + Blanks(15) + Blanks(9) + Blanks(10) + "  ");

  // e - b <= -2: no rows at all.
  EXPECT_EQ(Build(9, 3, "1", 9, 7, "2"), (Lines{" ", kHeader, " ", " ", " "}));

  // A gap between the ranges: terms 3..5 carry their number only.
  t = Build(1, 2, "10", 6, 7, "20");
  ASSERT_EQ(t.size(), 9u);
  EXPECT_EQ(t[5], Blanks(10) + Blanks(5) + "3" + Blanks(15) + Blanks(9) + Blanks(10) + Blanks(5) +
                      "7" + Blanks(13) + "20");
  EXPECT_EQ(t[6], Blanks(10) + Blanks(5) + "4" + Blanks(15) + Blanks(9) + Blanks(10) + "  ");

  // Overlapping ranges: a term in both shows both amounts.
  t = Build(1, 5, "10", 3, 8, "20");
  EXPECT_EQ(t[5], Blanks(8) + "10" + Blanks(5) + "3" + Blanks(13) + "20" + Blanks(9) + Blanks(10) +
                      Blanks(5) + "7" + Blanks(13) + "20");

  // A first term of 0 starts the table at 0.
  t = Build(0, 5, "10", 6, 6, "20");
  EXPECT_EQ(t[3].substr(10, 6), "     0");
}

TEST_F(TermTable, LongTextsPushTheRowRight) {
  const Lines t = Build(1, 2, "123456789012", 1, 2, "x");
  EXPECT_EQ(t[3], "123456789012" + Blanks(5) + "1" + Blanks(14) + "x" + Blanks(9) + "123456789012" +
                      Blanks(5) + "2" + Blanks(14) + "x");
}

TEST_F(TermTable, WidthsCountCharactersNotBytes) {
  const Lines t = Build(1, 1, "1,5 kr.", 1, 1, "æøå");
  EXPECT_EQ(t[3], Blanks(3) + "1,5 kr." + Blanks(5) + "1" + Blanks(12) + "æøå" + Blanks(9) +
                      Blanks(10) + "  ");
}

TEST_F(TermTable, LargestTableIsBounded) {
  const Lines t = Build(-10000, 10000, "1", 1, 10000, "1");
  EXPECT_EQ(t.size(), 10001u + 5);
  EXPECT_EQ(t[3].substr(10, 6), "-10000");
  EXPECT_EQ(t[10003].substr(10, 6), "     0");
}

}  // namespace
}  // namespace talvo::test

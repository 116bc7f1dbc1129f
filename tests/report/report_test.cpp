// SPDX-License-Identifier: GPL-3.0-or-later
// The report text, byte for byte, from plain inputs and from a core after a
// real calculation.
#include "report.h"

#include <gtest/gtest.h>

#include "engine/core_fixture.h"
#include "text_layout.h"

namespace talvo::test {
namespace {

using Lines = std::vector<std::string>;

std::string Blanks(int n) { return std::string(n, ' '); }

Lines Report(const ReportInput& input) {
  Lines lines{"stale"};
  BuildReport(input, lines);
  return lines;
}

TEST(Report, FixedTextsHaveTheirWidthsInCharacters) {
  EXPECT_EQ(CharCount(kKnownRateColumns), 74u);
  EXPECT_EQ(CharCount(kUnknownRateColumns), 70u);
  EXPECT_EQ(CharCount(kLeftTermsLabel), 22u);
  EXPECT_EQ(CharCount(kLeftAmountLabel), 22u);
  EXPECT_EQ(CharCount(kRightTermsLabel), 20u);
  EXPECT_EQ(CharCount(kRightAmountLabel), 20u);
}

TEST_F(CoreTest, ReportOfTheWorkedExample) {
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "4..6"));
  ASSERT_EQ(core.Fields[5].Text, "116");
  BuildReport(core, "");
  const Lines& r = core.ReportLines;
  ASSERT_EQ(r.size(), 17u);
  EXPECT_EQ(r[0], "Rente: Rente med kendt rentefod");
  EXPECT_EQ(r[1], " ");
  EXPECT_EQ(r[2], "Rentefod pr. termin:   5 %");
  EXPECT_EQ(r[3], " ");
  EXPECT_EQ(r[4], Blanks(12) + "Inddata (Givet beløb):" + Blanks(16) + "Uddata (Beregnet beløb):");
  EXPECT_EQ(r[5], "Termin(er):           1..3" + Blanks(13) + "Termin(er):         4..6");
  EXPECT_EQ(r[6], "Beløb pr. termin:     100" + Blanks(14) + "Beløb pr. termin:   116");
  EXPECT_EQ(r[7], " ");
  EXPECT_EQ(Lines(r.begin() + 8, r.begin() + 16), core.TermTableLines);
  EXPECT_EQ(r[16], " ");
  // The right label starts at column 40 and the right text at column 60.
  EXPECT_EQ(CharCount(r[6].substr(0, r[6].find("Beløb", 5))), 39u);
  EXPECT_EQ(CharCount(r[5]) - 4, 59u);
}

TEST(Report, BeforeAnyModeHasNineLines) {
  const Lines r = Report(ReportInput{});
  const Lines expected = {
      "Rente: Rente med ukendt rentefod",
      " ",
      "Rentefod pr. termin:    %",
      " ",
      Blanks(10) + "Inddata Udbetaling:" + Blanks(18) + "Uddata Tilbagebetaling:",
      "Termin(er):           " + Blanks(17) + "Termin(er):         ",
      "Beløb pr. termin:     " + Blanks(17) + "Beløb pr. termin:   ",
      " ",
      " ",
  };
  EXPECT_EQ(r, expected);
}

TEST(Report, HeadingIsAddedOnlyWhenGreaterThanOneBlank) {
  struct {
    const char* heading;
    bool added;
  } cases[] = {
      {"", false},  {" ", false},       {"\t", false},    {"  ", true},
      {" x", true}, {"Opgave 3", true}, {"Øvelse", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.heading));
    ReportInput input;
    input.heading = c.heading;
    const Lines r = Report(input);
    if (c.added) {
      ASSERT_EQ(r.size(), 12u) << '"' << c.heading << '"';
      EXPECT_EQ(r[0], c.heading);
      EXPECT_EQ(r[1], " ");
      EXPECT_EQ(r[2], " ");
      EXPECT_EQ(r[3], kUnknownRateTitle);
    } else {
      EXPECT_EQ(r.size(), 9u) << '"' << c.heading << '"';
    }
  }
}

TEST(Report, PrintJobNameCarriesTheHeading) {
  struct {
    const char* heading;
    const char* name;
  } cases[] = {
      {"", "Talvo"},
      {" ", "Talvo"},
      {"  ", "Talvo"},  // present for the report, but names nothing
      {"Opgave 7", "Talvo - Opgave 7"},
      {"  Øvelse 2 ", "Talvo - Øvelse 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintJobName(c.heading), c.name) << '"' << c.heading << '"';
}

TEST_F(CoreTest, FailedCalculationLeavesAnEmptyTable) {
  ASSERT_TRUE(KnownRate("5", "1", "1000", "5"));
  ASSERT_TRUE(KnownRate("102", "1", "1", "10000"));
  BuildReport(core, "");
  const Lines& r = core.ReportLines;
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(r[6], "Beløb pr. termin:     1" + Blanks(16) + "Beløb pr. termin:   1216");
  EXPECT_EQ(r[7], " ");
  EXPECT_EQ(r[8], " ");
}

TEST(Report, LongLeftTextPushesTheRightColumn) {
  ReportInput input;
  input.rateMode = 2;
  input.fieldTexts = {"0.699", "12345678901234567890", "100", "12..24", "100"};
  const Lines r = Report(input);
  EXPECT_EQ(r[5], "Termin(er):           12345678901234567890Termin(er):         12..24");
  EXPECT_EQ(r[5].find("Termin(er):", 5), 42u);  // column 43
  EXPECT_EQ(r[6], "Beløb pr. termin:     100" + Blanks(14) + "Beløb pr. termin:   100");
}

TEST(Report, TableLinesAreTakenOverUnchanged) {
  ReportInput input;
  input.rateMode = 1;
  input.termTable = {" ", "a", "  b  ", " "};
  const Lines r = Report(input);
  ASSERT_EQ(r.size(), 13u);
  EXPECT_EQ(Lines(r.begin() + 8, r.begin() + 12), input.termTable);
  EXPECT_EQ(r.back(), " ");
}

}  // namespace
}  // namespace talvo::test

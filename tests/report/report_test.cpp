// SPDX-License-Identifier: GPL-3.0-or-later
// The report text, byte for byte, from plain inputs and from a core after a
// real calculation.
#include "report.h"

#include <gtest/gtest.h>

#include "engine/core_fixture.h"
#include "report_html.h"
#include "text_layout.h"

namespace talvo::test {
namespace {

using Lines = std::vector<std::string>;

// The count must not be negative: std::string takes it as an unsigned size, so -1 would ask for an
// enormous string and throw.
std::string Blanks(int n) { return std::string(n, ' '); }

Lines Report(const ReportInput& input) {
  // BuildReport has to replace what the vector holds. If this line survived, each size and index
  // checked below would be off by one.
  Lines lines{"stale"};
  BuildReport(input, lines);
  return lines;
}

// Characters and bytes differ here, since ø takes two bytes in UTF-8. The widths fix the columns:
// a left label of 22 and a left text padded to 17 make 39, and a right label of 20 brings the
// right text to column 60.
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
  // Each payment is moved three terms ahead, 1 to 4, 2 to 5 and 3 to 6, so the amount is 100 *
  // 1.05^3 = 115.7625, shown without decimals as 116.
  ASSERT_EQ(core.Fields[5].Text, "116");
  BuildReport(core, "");
  const Lines& r = core.ReportLines;
  // Eight lines of head, eight of term table and a closing one. An empty line is a single blank,
  // not an empty string.
  ASSERT_EQ(r.size(), 17u);
  EXPECT_EQ(r[0], "Rente: Rente med kendt rentefod");
  EXPECT_EQ(r[1], " ");
  EXPECT_EQ(r[2], "Rentefod pr. termin:   5 %");
  EXPECT_EQ(r[3], " ");
  EXPECT_EQ(r[4], Blanks(12) + "Inddata (Givet beløb):" + Blanks(16) + "Uddata (Beregnet beløb):");
  // The padding depends on the left text: 1..3 has 4 characters and gets 13 blanks, 100 has 3 and
  // gets 14, both filling 17.
  EXPECT_EQ(r[5], "Termin(er):           1..3" + Blanks(13) + "Termin(er):         4..6");
  EXPECT_EQ(r[6], "Beløb pr. termin:     100" + Blanks(14) + "Beløb pr. termin:   116");
  EXPECT_EQ(r[7], " ");
  EXPECT_EQ(Lines(r.begin() + 8, r.begin() + 16), core.TermTableLines);
  EXPECT_EQ(r[16], " ");
  // The right label starts at column 40 and the right text at column 60.
  EXPECT_EQ(CharCount(r[6].substr(0, r[6].find("Beløb", 5))), 39u);
  // The right text 4..6 ends the line, so taking off its 4 characters leaves the 39 of the left
  // half and the 20 of the label.
  EXPECT_EQ(CharCount(r[5]) - 4, 59u);
}

// With no mode chosen the title and columns are those of the unknown rate. An empty table adds
// nothing between the eight head lines and the closing blank, hence nine.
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

// The cases fit a string comparison with one blank, not a test for visible text: a tab (9) sorts
// below a blank (32), two blanks sort above one because they are longer, and the first byte of Ø,
// 0xC3, is the greater as bytes compare unsigned.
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
      // The heading and two blank lines come on top of the usual nine, which moves the title to
      // index 3.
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
  // Blanks are trimmed at both ends, and a heading with nothing left gives the bare program name
  // without the dash.
  for (const auto& c : cases) EXPECT_EQ(PrintJobName(c.heading), c.name) << '"' << c.heading << '"';
}

TEST_F(CoreTest, FailedCalculationLeavesAnEmptyTable) {
  // This first calculation succeeds and leaves 1000 * 1.05^4 = 1215.50625, shown as 1216, in the
  // result field. The next one needs 2.02^9999, about 10^3053, and fails, so the report still
  // shows the old 1216 beside the new inputs, but no table rows.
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
  // The search starts at 5 to pass over the left label at 0. The left text has 20 characters, more
  // than its 17, so no blank follows it and the right label begins at 22 + 20 = 42. Padding is
  // worked out per line, so the amounts below keep their column.
  EXPECT_EQ(r[5].find("Termin(er):", 5), 42u);  // column 43
  EXPECT_EQ(r[6], "Beløb pr. termin:     100" + Blanks(14) + "Beløb pr. termin:   100");
}

TEST(Report, TableLinesAreTakenOverUnchanged) {
  ReportInput input;
  input.rateMode = 1;
  input.termTable = {" ", "a", "  b  ", " "};
  const Lines r = Report(input);
  // Eight head lines, the four table lines and the closing blank. The table's own last blank is
  // kept beside the closing one.
  ASSERT_EQ(r.size(), 13u);
  EXPECT_EQ(Lines(r.begin() + 8, r.begin() + 12), input.termTable);
  EXPECT_EQ(r.back(), " ");
}

// The report's copy for a spreadsheet: a number text becomes a number
// with a decimal comma; every other text is marked as text, so that
// neither a formula nor a date is read into it.
TEST(ReportCopy, NumbersWithACommaAndEveryOtherTextMarkedAsText) {
  const std::string text = "<td sdnum=\"1030;0;@\" style=\"mso-number-format:'\\@'\">";
  // A number needs digits on both sides of its point and after its E, and may start with a minus
  // but not a plus. Anything short of that, such as 5. or 1E, stays text with its point unchanged.
  const struct {
    const char* text;
    std::string cell;
  } cases[] = {
      {"1110.21", "<td align=\"right\">1110,21</td>"},
      {"-116.5", "<td align=\"right\">-116,5</td>"},
      {"5", "<td align=\"right\">5</td>"},
      {"1.2345678E+0015", "<td align=\"right\">1,2345678E+0015</td>"},
      {"1..3", text + "1..3</td>"},
      {"=1+2", text + "=1+2</td>"},
      {"+5", text + "+5</td>"},
      {"@sum", text + "@sum</td>"},
      {"-", text + "-</td>"},
      {".5", text + ".5</td>"},
      {"5.", text + "5.</td>"},
      {"1E", text + "1E</td>"},
      {"Opsparing <2026> & lån", text + "Opsparing &lt;2026&gt; &amp; lån</td>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReportCopyCell(c.text), c.cell);
  }
  // Dropping the first three characters, the <td, lets colspan go in ahead of the remaining
  // attributes of the same tag.
  EXPECT_EQ(ReportCopyCell("Rente: Rente med kendt rentefod", 6),
            "<td colspan=\"6\"" + text.substr(3) + "Rente: Rente med kendt rentefod</td>");
}

// The plain text of the copy as the desktop's rich-text control gives it
// (measured on Qt 6's QTextDocumentFragment::toPlainText): a no-break space
// as a blank and the control's frame marks as line feeds; every other
// character, blanks at a line's end and tabs included, as it is.
TEST(ReportCopy, PlainTextAsARichTextControlCopiesIt) {
  const struct {
    const char* text;
    const char* copied;
  } cases[] = {
      {" \nOpgave\u00a01", " \nOpgave 1"},
      {"\u00a0", " "},
      {"a\ufdd0b\ufdd1c", "a\nb\nc"},
      {"a\u202fb\u2007c\u200bd\ufeffe\u00adf\ufffcg\ufffeh",
       "a\u202fb\u2007c\u200bd\ufeffe\u00adf\ufffcg\ufffeh"},
      {"Lån \U0001F600  \n\t ", "Lån \U0001F600  \n\t "},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ControlCopyText(c.text), c.copied);
  }
}

TEST_F(CoreTest, ReportCopyHoldsTheReportsRowsAsCells) {
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "4..6"));
  const std::string html = ReportCopyHtml(ReportInputFrom(core, "=Opgave 1"));
  const std::string text = "<td sdnum=\"1030;0;@\" style=\"mso-number-format:'\\@'\">";
  const std::string number = "<td align=\"right\">";
  // Rows have six columns, two halves of amount in, term and amount out; an empty cell holds the
  // place where nothing is paid. Each row is searched for anywhere in the HTML, so their order is
  // not checked.
  for (const std::string& row : {
           "<tr><td colspan=\"6\"" + text.substr(3) + "=Opgave 1</td></tr>",
           text + "Rentefod pr. termin:</td>" + number + "5</td>" + text + "%</td>",
           text + "Termin(er):</td>" + text + "1..3</td><td></td>" + text + "Termin(er):</td>" +
               text + "4..6</td>",
           text + "Beløb pr. termin:</td>" + number + "100</td><td></td>" + text +
               "Beløb pr. termin:</td>" + number + "116</td>",
           // Terms 1..6 side by side as in the text: 1 beside 4, 3 beside 6.
           "<tr>" + number + "100</td>" + number + "1</td><td></td><td></td>" + number + "4</td>" +
               number + "116</td></tr>",
           "<tr>" + number + "100</td>" + number + "3</td><td></td><td></td>" + number + "6</td>" +
               number + "116</td></tr>",
       }) {
    EXPECT_NE(html.find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace talvo::test

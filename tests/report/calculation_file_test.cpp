// SPDX-License-Identifier: GPL-3.0-or-later
// Calculation files: a table of good files with what they hold, a table of
// bad files with the line and the message each must give, and round trips
// of worked calculations through a file and back.
#include "calculation_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "engine/core_fixture.h"
#include "erkl.h"
#include "line_text.h"
#include "text_reading.h"

namespace talvo::test {
namespace {

std::string File(const std::string& body) { return "Talvo beregninger, version 1\n" + body; }

const std::string kKnownBlock =
    "beregning: rentefod kendt\n"
    "overskrift: Opgave 1\n"
    "rente: 5\n"
    "ind-terminer: 1..3\n"
    "ind-beloeb: 100\n"
    "ud-terminer: 4..6\n"
    "resultat: Beløb pr. termin: 116\n";
// The other mode: there is no rente line because the rate is what gets computed, and ud-beloeb is
// given instead. Twelve payments in and thirteen out of the same amount need a rate above zero,
// here 0.699 % a term. It has no heading either, so readers of this block expect an empty one.
const std::string kUnknownBlock =
    "beregning: rentefod ukendt\n"
    "ind-terminer: 1..12\n"
    "ind-beloeb: 100\n"
    "ud-terminer: 12..24\n"
    "ud-beloeb: 100\n"
    "resultat: Rentefod pr. termin: 0.699 %\n";

// Each text must be read without a problem and give the expected number of calculations. Only the
// first one is compared in detail. A result line in a file is worked out again on reading, so the
// rows that carry one also pin the arithmetic: in the two-decimal row 100 * (1.05^2 + 1.05 + 1) =
// 315.25 at term 3, and two terms later 315.25 * 1.1025 = 347.56.
TEST(CalculationFile, GoodFiles) {
  struct Row {
    const char* what;
    std::string text;
    // Calculations in the whole file, not just those compared. With 0 the remaining fields of the
    // row are not looked at.
    size_t count;
    // The first calculation's heading, entries 1..5 and result line.
    std::string heading;
    // In the order rate, terms in, amount in, terms out, amount out. The slot that the mode
    // computes stays empty: the last one for a known rate, the first one for an unknown rate. The
    // values are as they stand after reading, so "0,5 " in the file is expected as "0.5", while of
    // the two blanks in "rente:  5" only the one that belongs to the key goes and " 5" is kept.
    std::array<std::string, 5> entries;
    // Empty for an exercise saved without a result. A decimal comma in the file is expected as a
    // point here too.
    std::string resultLine;
  } rows[] = {
      {"both modes, newest first",
       File(kKnownBlock + "\n" + kUnknownBlock + "\nslut\n"),
       2,
       "Opgave 1",
       {"5", "1..3", "100", "4..6", ""},
       "Beløb pr. termin: 116"},
      {"an unknown rate",
       File(kUnknownBlock + "slut\n"),
       1,
       "",
       {"", "1..12", "100", "12..24", "100"},
       "Rentefod pr. termin: 0.699 %"},
      {"an exercise without its result, keys in any order",
       File("beregning: rentefod kendt\nud-terminer: 5\nind-beloeb: 100\nrente: 5\n"
            "ind-terminer: ..3\nslut\n"),
       1,
       "",
       {"5", "..3", "100", "5", ""},
       ""},
      {"an entry keeps its leading blank; two decimals",
       File("beregning: rentefod kendt\nrente:  5\nind-terminer: 1..3\nind-beloeb: 1E2\n"
            "ud-terminer: 5\nto-decimaler: ja\nresultat: Beløb pr. termin: 347.56\nslut\n"),
       1,
       "",
       {" 5", "1..3", "1E2", "5", ""},
       "Beløb pr. termin: 347.56"},
      {"a heading with escapes and Danish letters",
       File("beregning: rentefod kendt\noverskrift: Lån \\\\ æøå\\x41Å\nrente: 5\n"
            "ind-terminer: 1..3\nind-beloeb: 100\nud-terminer: 4..6\nslut\n"),
       1,
       "Lån \\ æøåAÅ",
       {"5", "1..3", "100", "4..6", ""},
       ""},
      {"decimal commas and blanks at the ends, as typing leaves them",
       File("beregning: rentefod kendt\nrente: 0,5 \nind-terminer: 0\nind-beloeb: 100000,00\n"
            "ud-terminer: 1..120  \nto-decimaler: ja\nresultat: Beløb pr. termin: 1110,21 \n"
            "slut\n"),
       1,
       "",
       {"0.5", "0", "100000.00", "1..120", ""},
       "Beløb pr. termin: 1110.21"},
      {"a found rate with a decimal comma",
       File("beregning: rentefod ukendt\nind-terminer: 0\nind-beloeb: 100000\n"
            "ud-terminer: 1..120\nud-beloeb: 1110,21\nresultat: Rentefod pr. termin: 0,500 %\n"
            "slut\n"),
       1,
       "",
       {"", "0", "100000", "1..120", "1110.21"},
       "Rentefod pr. termin: 0.500 %"},
      {"a written-out empty heading",
       File("beregning: rentefod kendt\noverskrift:\nrente: 5\nind-terminer: 1..3\n"
            "ind-beloeb: 100\nud-terminer: 4..6\nslut\n"),
       1,
       "",
       {"5", "1..3", "100", "4..6", ""},
       ""},
      {"Windows line ends, a byte order mark, comments and blank lines",
       "\xEF\xBB\xBFTalvo beregninger, version 1\r\n# Opgaver til fredag\r\n\r\n"
       "beregning: rentefod kendt\r\nrente: 5\r\nind-terminer: 1..3\r\nind-beloeb: 100\r\n"
       "ud-terminer: 4..6\r\n   \r\nslut\r\n# slut på opgaverne\r\n",
       1,
       "",
       {"5", "1..3", "100", "4..6", ""},
       ""},
      {"no line break after the end",
       File(kKnownBlock + "slut"),
       1,
       "Opgave 1",
       {"5", "1..3", "100", "4..6", ""},
       "Beløb pr. termin: 116"},
      {"no calculations at all", File("slut\n"), 0, "", {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const CalculationFileContents contents = ReadCalculationFile(row.text);
    const auto problem = contents.FirstProblem();
    // The streamed text is evaluated only when the assertion fails, which is when problem holds a
    // value, so reading through it is sound here.
    ASSERT_FALSE(problem) << problem->line << ": " << problem->text;
    const std::vector<ListedCalculation> listed = contents.Listed();
    ASSERT_EQ(listed.size(), row.count);
    // Without this the checks below would index an empty vector.
    if (row.count == 0) continue;
    EXPECT_EQ(listed[0].heading, row.heading);
    EXPECT_EQ(listed[0].entries, row.entries);
    EXPECT_EQ(listed[0].resultLine, row.resultLine);
  }
}

// Both the line and the whole message are compared, so a change of wording in the reader or in a
// core message it passes on has to be made here as well.
TEST(CalculationFile, BadFilesNameTheirLineAndReason) {
  const std::string known4 = "rente: 5\nind-terminer: 1..3\nind-beloeb: 100\nud-terminer: 4..6\n";
  struct Row {
    const char* what;
    // A std::string, since the binary row contains NUL bytes and is built with an explicit length
    // of 10; a plain C string would end at the first NUL.
    std::string text;
    int line;
    std::string message;
  } rows[] = {
      {"empty", "", 1, "er tom: ingen linje \"Talvo beregninger, version 1\""},
      {"another program's file", "Termin;Primo;Rente\n1;0,00;0,00\n", 1,
       "er ikke en fil med Talvo-beregninger (første linje skal være \"Talvo beregninger, "
       "version 1\")"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 1,
       "er ikke en fil med Talvo-beregninger"},
      {"version zero", "Talvo beregninger, version 0\nslut\n", 1,
       "er ikke en fil med Talvo-beregninger (første linje skal være \"Talvo beregninger, "
       "version 1\")"},
      {"a newer version", "Talvo beregninger, version 2\nslut\n", 1,
       "er skrevet af en nyere Talvo (version 2); denne Talvo læser version 1"},
      {"truncated: no end line", File(kKnownBlock), 9,
       "filen slutter uden linjen \"slut\"; den er måske afkortet"},
      {"truncated inside the end line", File(kKnownBlock + "slu"), 9, "ukendt linje: \"slu\""},
      {"text after the end", File(kKnownBlock + "slut\nrente: 6\n"), 10,
       "tekst efter linjen \"slut\": \"rente: 6\""},
      {"an unknown key", File("beregning: rentefod kendt\nrenten: 5\nslut\n"), 3,
       "ukendt linje: \"renten: 5\""},
      {"no blank after the colon", File("beregning: rentefod kendt\nrente:5\nslut\n"), 3,
       "ukendt linje: \"rente:5\""},
      {"a key before any calculation", File("rente: 5\nslut\n"), 2,
       "\"rente\" står før den første linje \"beregning: ...\""},
      {"a key twice", File("beregning: rentefod kendt\nrente: 5\nrente: 6\nslut\n"), 4,
       "\"rente\" står to gange i samme beregning (også linje 3)"},
      {"invalid UTF-8", File("beregning: rentefod kendt\noverskrift: L\xE5n\nslut\n"), 3,
       "linjen er ikke gyldig UTF-8-tekst"},
      {"a control character", File("beregning: rentefod kendt\nrente:\t5\nslut\n"), 3,
       "linjen indeholder et styretegn (\\x09)"},
      {"an unknown mode", File("beregning: rentefod kendt!\n" + known4 + "slut\n"), 2,
       "beregning: skal være \"rentefod kendt\" eller \"rentefod ukendt\", ikke \"rentefod "
       "kendt!\""},
      {"a given field missing",
       File("beregning: rentefod kendt\nrente: 5\nind-terminer: 1..3\n"
            "ud-terminer: 4..6\nslut\n"),
       2, "beregningen mangler linjen \"ind-beloeb: ...\""},
      {"the computed amount given",
       File("beregning: rentefod kendt\n" + known4 + "ud-beloeb: 116\nslut\n"), 7,
       "ud-beloeb hører ikke til rentefod kendt: beløbet beregnes"},
      {"the computed rate given", File("beregning: rentefod ukendt\nrente: 5\nslut\n"), 3,
       "rente hører ikke til rentefod ukendt: rentefoden findes ved beregningen"},
      {"two decimals neither yes nor no",
       File("beregning: rentefod kendt\n" + known4 + "to-decimaler: 1\nslut\n"), 7,
       "to-decimaler: skal være ja eller nej, ikke \"1\""},
      {"two decimals with an unknown rate",
       File("beregning: rentefod ukendt\nind-terminer: 1\nind-beloeb: 1\nud-terminer: 2\n"
            "ud-beloeb: 2\nto-decimaler: ja\nslut\n"),
       7, "to-decimaler hører kun til rentefod kendt"},
      {"a heading with an unknown escape",
       File("beregning: rentefod kendt\noverskrift: a\\qb\n" + known4 + "slut\n"), 3,
       "overskrift: ukendt brug af \\ (skriv \\\\ for \\, \\n for linjeskift, \\t for "
       "tabulator, \\xHH for andre styretegn)"},
      {"a heading escape that is not a character of its own",
       File("beregning: rentefod kendt\noverskrift: L\\xE5n\n" + known4 + "slut\n"), 3,
       "overskrift: ukendt brug af \\ (skriv \\\\ for \\, \\n for linjeskift, \\t for "
       "tabulator, \\xHH for andre styretegn)"},
      {"an amount beyond its limits: the core's message",
       File("beregning: rentefod kendt\nrente: 5\nind-terminer: 1..3\nind-beloeb: 0.5\n"
            "ud-terminer: 4..6\nslut\n"),
       5, "ind-beloeb: Beløbsgrænserne er sat til 1..10000000"},
      {"a refusal with two messages",
       File("beregning: rentefod kendt\nrente: 5\nind-terminer: 12000.5\nind-beloeb: 100\n"
            "ud-terminer: 4..6\nslut\n"),
       4, "ind-terminer: Fejl i angivelse af termin; Grænsen for antal terminer er 10000"},
      {"a refusal the desktop gives without a message",
       File("beregning: rentefod kendt\nrente: 5 x\nind-terminer: 1..3\nind-beloeb: 100\n"
            "ud-terminer: 4..6\nslut\n"),
       3, "rente: \"5 x\" kan ikke læses som et tal"},
      // Near misses of a key or a mode word name the right one.
      {"a key with a Danish letter",
       File("beregning: rentefod kendt\nrente: 5\nind-terminer: 1..3\nind-beløb: 100\nslut\n"), 5,
       "ukendt linje: \"ind-beløb: 100\" (mente du \"ind-beloeb\"?)"},
      {"a key in capitals with an underscore",
       File("beregning: rentefod kendt\nUD_TERMINER: 5\nslut\n"), 3,
       "ukendt linje: \"UD_TERMINER: 5\" (mente du \"ud-terminer\"?)"},
      {"a mode word with a capital", File("beregning: Rentefod kendt\n" + known4 + "slut\n"), 2,
       "beregning: skal være \"rentefod kendt\" eller \"rentefod ukendt\", ikke \"Rentefod "
       "kendt\" (mente du \"rentefod kendt\"?)"},
      {"a comma in a term field, which typing keeps",
       File("beregning: rentefod kendt\nrente: 5\nind-terminer: 1,,3\nind-beloeb: 100\n"
            "ud-terminer: 4..6\nslut\n"),
       4, "ind-terminer: Fejl i angivelse af termin"},
      {"an empty entry",
       File("beregning: rentefod ukendt\nind-terminer: 1..3\nind-beloeb: 100\n"
            "ud-terminer:\nud-beloeb: 400\nslut\n"),
       5, "ud-terminer: Fejl i angivelse af termin"},
      {"an altered result",
       File("beregning: rentefod kendt\n" + known4 + "resultat: Beløb pr. termin: 117\nslut\n"), 7,
       "resultatet passer ikke til indtastningerne: filen siger \"Beløb pr. termin: 117\", "
       "Talvo beregner \"Beløb pr. termin: 116\""},
      {"a result where the calculation fails",
       File("beregning: rentefod ukendt\nind-terminer: 1..12\nind-beloeb: 100\n"
            "ud-terminer: 6..10\nud-beloeb: 500\nresultat: Rentefod pr. termin: 1 %\nslut\n"),
       7,
       "resultatet passer ikke til indtastningerne: Talvo kan ikke beregne dem (Udbetaling "
       "kan tidligst begynde ved termin 12)"},
      {"a result where the arithmetic faults",
       File("beregning: rentefod kendt\nrente: 5\nind-terminer: 1\nind-beloeb: 1000\n"
            "ud-terminer: 5..4\nresultat: Beløb pr. termin: 1\nslut\n"),
       7,
       "resultatet passer ikke til indtastningerne: Talvo kan ikke beregne dem (Floating "
       "point division by zero)"},
      {"the same calculation twice", File(kKnownBlock + "\n" + kKnownBlock + "slut\n"), 10,
       "samme beregning som linje 2 (samme indtastninger og overskrift)"},
      {"a refused entry in a truncated file: the truncation alone",
       File("beregning: rentefod kendt\nrente: 10001\nind-terminer: 1\nind-beloeb: 1\n"
            "ud-terminer: 2\n"),
       7, "filen slutter uden linjen \"slut\"; den er måske afkortet"},
      {"two refused calculations: the first by line",
       File("beregning: rentefod kendt\nrente: 10001\nind-terminer: 1\nind-beloeb: 1\n"
            "ud-terminer: 2\n\nberegning: rentefod kendt\nrente: 5\nind-terminer: 1\n"
            "ind-beloeb: 0\nud-terminer: 2\nslut\n"),
       3, "rente: Rentefoden er udenfor grænserne (0..10000)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const CalculationFileContents contents = ReadCalculationFile(row.text);
    const auto problem = contents.FirstProblem();
    // Must stop the test when no problem is found, since the next lines read through the optional.
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, row.line);
    EXPECT_EQ(problem->text, row.message);
    // One problem is enough to leave the list empty, even where another calculation in the file is
    // good, as the first of the two equal blocks is.
    EXPECT_TRUE(contents.Listed().empty());
  }
  // The text shown to a user is the file name, the line and the problem's own text joined
  // together; the name is given by the caller and is not part of the problem.
  EXPECT_EQ(FileProblemText("opgaver.talvo", {7, "ukendt linje: \"x\""}),
            "opgaver.talvo, linje 7: ukendt linje: \"x\"");
}

// A refused calculation leaves the others of the file readable one by one
// (the command line lists them), while the file as a whole is refused.
// A heading in a file is one line of a report, as the heading dialog and
// the command line keep it: what would break the line, turn its order or
// reach a terminal as a command is refused on the heading's line, before
// anything is listed; what is quoted back holds no such character raw.
TEST(CalculationFile, HeadingsFollowTheHeadingRule) {
  const struct {
    const char* what;
    std::string heading;  // as written in the file
    const char* refusal;  // nullptr: taken
  } rows[] = {
      {"an escape sequence for the terminal", "\\x1b[2J\\x1b]0;X\\x07", kHeadingRefusedText},
      {"a forged result line", "Opgave 1\\nBeløb pr. termin: 9999", kHeadingRefusedText},
      {"a tab", "a\\tb", kHeadingRefusedText},
      {"a NUL", "a\\x00b", kHeadingRefusedText},
      {"a DEL", "a\\x7fb", kHeadingRefusedText},
      {"a raw line separator", "a\u2028b", kHeadingRefusedText},
      {"a raw right-to-left override", "\u202Eabc", kHeadingRefusedText},
      {"a raw isolate", "a\u2066b", kHeadingRefusedText},
      {"a raw C1 control", "a\u0085b", kHeadingRefusedText},
      {"a letter written as an escape", "Opgave \\x41", nullptr},
      {"a backslash and Danish letters", "Lån \\\\ æøå", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string text = File("\nberegning: rentefod kendt\noverskrift: " + row.heading +
                                  "\nrente: 5\nind-terminer: 1..3\nind-beloeb: 100\n"
                                  "ud-terminer: 4..6\nslut\n");
    const CalculationFileContents contents = ReadCalculationFile(text);
    const auto problem = contents.FirstProblem();
    if (row.refusal == nullptr) {
      EXPECT_FALSE(problem) << problem->text;
      ASSERT_EQ(contents.Listed().size(), 1u);
      // The decoded heading is put through the rule directly as well, so the reader and
      // HeadingRefusal must agree on what is accepted.
      EXPECT_FALSE(HeadingRefusal(contents.Listed()[0].heading));
      // The checks after this block demand a problem, which an accepted heading does not have.
      continue;
    }
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, 4);
    EXPECT_EQ(problem->text, row.refusal);
    EXPECT_TRUE(contents.Listed().empty());
  }
  // An entry quoted back in a refusal shows such characters as escapes.
  const CalculationFileContents refused =
      ReadCalculationFile(File("beregning: rentefod kendt\nrente: \u202E5\nind-terminer: 1..3\n"
                               "ind-beloeb: 100\nud-terminer: 4..6\nslut\n"));
  ASSERT_TRUE(refused.FirstProblem());
  // Looks for the raw character first: the message must not contain it anywhere, whatever else it
  // says.
  EXPECT_EQ(refused.FirstProblem()->text.find("\u202E"), std::string::npos);
  // The override U+202E is the bytes E2 80 AE in UTF-8. Each is expected as a written-out \x
  // escape, followed directly by the 5 of the entry, which stays readable.
  EXPECT_NE(refused.FirstProblem()->text.find("\\xE2\\x80\\xAE5"), std::string::npos)
      << refused.FirstProblem()->text;
}

TEST(CalculationFile, ProblemsBelongToTheirCalculation) {
  const CalculationFileContents contents =
      ReadCalculationFile(File(kKnownBlock +
                               "\nberegning: rentefod kendt\nrente: 5\nind-terminer: 1..3\n"
                               "ind-beloeb: 0\nud-terminer: 5\n\n" +
                               kUnknownBlock + "slut\n"));
  // fileProblem is for faults of the file as a whole, such as text after the end line. A refused
  // entry goes in problems instead, at the index of its calculation.
  EXPECT_FALSE(contents.fileProblem);
  ASSERT_EQ(contents.calculations.size(), 3u);
  EXPECT_FALSE(contents.problems[0]);
  ASSERT_TRUE(contents.problems[1]);
  EXPECT_EQ(contents.problems[1]->line, 13);
  EXPECT_EQ(contents.lines[1], 10);
  EXPECT_FALSE(contents.problems[2]);
}

// A found rate in a file is accepted exactly when it is the rate the search
// shows: one thousandth off either way, or written another way, is refused
// with the rate Talvo finds. The entries cover each formula kind, rates
// from almost none to near the limit, and rates whose fourth decimal lies
// next to the rounding point (found by a sweep of repayments), where a
// check that only came close would take the neighbour.
TEST(CalculationFile, FoundRatesMustBeTheSearchs) {
  struct Entries {
    std::string in, amount, out, outAmount;
  };
  std::vector<Entries> entries = {
      {"1", "1000", "2", "1100"},          {"1..12", "1000", "24", "15000"},
      {"1", "10000", "2..13", "1000"},     {"1..12", "100", "12..24", "100"},
      {"1..12", "1000", "13..24", "1001"}, {"1", "1", "2", "100.85"},
      {"1", "1", "2", "1.0000001"},        {"-5..-1", "100", "0..4", "120"},
      {"1..2", "300", "3..5", "200"},
  };
  // Rates whose part beyond the third decimal is within 1e-4 of a half.
  Erkl core;
  core.TermTableWanted = false;
  int edges = 0;
  // Tries totals from 101.00 upwards in steps of 0.07, against twelve payments of 100 each way, so
  // the rate is above zero throughout. It ends after six hits or when the range runs out.
  for (int cents = 10100; cents < 30000 && edges < 6; cents += 7) {
    // The amount is put together from whole cents so that no floating-point formatting comes in:
    // 10107 gives "101", ".", "0" and "7", that is 101.07.
    const Entries e{"1..12", "100", "13..24",
                    std::to_string(cents / 100) + "." + std::to_string(cents / 10 % 10) +
                        std::to_string(cents % 10)};
    ListedCalculation c;
    c.rateMode = kUnknownRate;
    c.entries = {"", e.in, e.amount, e.out, e.outAmount};
    // The entries must be taken before readiness is updated and the calculation run; otherwise the
    // rate read below would not belong to them. The same core is used for each round, so what it
    // holds is replaced each time.
    ASSERT_EQ(EnterListed(core, c), 0);
    core.UpdateReadiness();
    core.Calculate();
    // The rate is scaled so that its third decimal becomes the units: 0.69850004 gives 698.50004.
    const Extended thousandths = core.LastCalculation.rate * 1000;
    // Takes the fraction and measures its distance from a half. 698.50004 is 0.00004 away and is
    // kept; 698.52 is 0.02 away and is not.
    if (Abs(thousandths - Floor(thousandths) - 0.5L) < 1e-4L) {
      entries.push_back(e);
      ++edges;
    }
  }
  // Guards against a sweep that finds nothing, which would leave the cases next to the rounding
  // point untested without any sign of it.
  EXPECT_GT(edges, 0);

  for (const Entries& e : entries) {
    ListedCalculation c;
    c.rateMode = kUnknownRate;
    c.entries = {"", e.in, e.amount, e.out, e.outAmount};
    ASSERT_EQ(EnterListed(core, c), 0);
    core.UpdateReadiness();
    core.Calculate();
    // Kept as text, because the claims below have to match or miss the shown digits exactly.
    const std::string rate = core.LastCalculation.rateText;
    const std::string shown = std::string(kRateCaption) + rate + " %";
    SCOPED_TRACE(e.in + " " + e.amount + " " + e.out + " " + e.outAmount + ": " + shown);
    const std::string block = "beregning: rentefod ukendt\nind-terminer: " + e.in +
                              "\nind-beloeb: " + e.amount + "\nud-terminer: " + e.out +
                              "\nud-beloeb: " + e.outAmount + "\nresultat: ";
    const CalculationFileContents good = ReadCalculationFile(File(block + shown + "\nslut\n"));
    EXPECT_FALSE(good.FirstProblem());

    // The rate's digits as a whole number of thousandths, one off each way.
    const Extended value = ReadDecimal(rate).value;
    std::vector<std::string> altered;
    for (const int step : {-1, 1}) {
      // Rounded before the cast, since a decimal fraction may not be held exactly: 0.699 * 1000
      // could come out just under 699, and the cast alone would cut it to 698.
      const long long n = static_cast<long long>(ToLongDouble(Round(value * 1000))) + step;
      // A rate shown as 0.000 has no lower neighbour, as with 1 growing to 1.0000001; only the
      // step upwards is tried then.
      if (n < 0) continue;
      // Writes n with three decimals, putting back the zeros that to_string leaves out: 7 becomes
      // "0.007", 1050 becomes "1.050", and 700 needs no padding and becomes "0.700".
      const std::string digits = std::to_string(n / 1000) + "." +
                                 std::string(n % 1000 < 100 ? 1 : 0, '0') +
                                 std::string(n % 1000 < 10 ? 1 : 0, '0') + std::to_string(n % 1000);
      altered.push_back(std::string(kRateCaption) + digits + " %");
    }
    // From here on the number is right but the writing is not: an extra zero, an extra blank, no
    // blank before the percent sign, and the caption of an amount. They show that the result line
    // is compared as text and not by value.
    altered.push_back(std::string(kRateCaption) + rate + "0 %");
    altered.push_back(std::string(kRateCaption) + " " + rate + " %");
    altered.push_back(std::string(kRateCaption) + rate + "%");
    altered.push_back(std::string(kAmountCaption) + rate);
    for (const std::string& claimed : altered) {
      SCOPED_TRACE(claimed);
      const CalculationFileContents bad = ReadCalculationFile(File(block + claimed + "\nslut\n"));
      const auto problem = bad.FirstProblem();
      ASSERT_TRUE(problem);
      EXPECT_EQ(problem->line, 7);
      EXPECT_EQ(problem->text, "resultatet passer ikke til indtastningerne: filen siger \"" +
                                   claimed + "\", Talvo beregner \"" + shown + "\"");
    }
  }
}

// A file large enough to be checked on several threads: every calculation
// keeps its place, problems stay with their calculations wherever they
// fall, a repeat names the first calculation without a problem of its own,
// and the file's first problem is the one by line.
TEST(CalculationFile, LargeFilesKeepTheirOrderAndProblems) {
  Erkl core;
  core.TermTableWanted = false;
  std::vector<ListedCalculation> calculations;
  // The amount 100 + i and the numbered heading differ for each i, so no two calculations are the
  // same until the copies made further down.
  for (int i = 0; i < 1500; ++i) {
    ListedCalculation c;
    const std::string first = std::to_string(1 + i % 12);
    // Every third calculation has an unknown rate; the rest have a known one, and of these the
    // even ones have two decimals. Number 700 is among those with a known rate and two decimals,
    // which decides how many lines it takes in the file.
    if (i % 3 == 0) {
      c.rateMode = kUnknownRate;
      c.entries = {"", first + "..24", std::to_string(100 + i), "24..48", std::to_string(150 + i)};
    } else {
      c.rateMode = kKnownRate;
      c.entries = {std::to_string(1 + i % 7), first, std::to_string(100 + i), "30..40", ""};
      c.twoDecimals = i % 2 == 0;
    }
    ASSERT_EQ(EnterListed(core, c), 0);
    core.UpdateReadiness();
    core.Calculate();
    calculations.push_back(ListedFrom(core, "Opgave " + std::to_string(i + 1)));
  }
  // Calculation 700 altered, 1000 a repeat of 3, 1400 a repeat of 700
  // (which has a problem of its own, so no repeat), 1499 refused.
  calculations[700].resultLine += "0";
  // A whole copy, heading included, since a repeat needs the same entries and the same heading.
  calculations[1000] = calculations[3];
  // Has to come after the result of 700 is altered, so that the copy carries the wrong result too
  // and gets the same problem.
  calculations[1400] = calculations[700];
  // Slot 2 is the amount paid in, and 0 is below the core's lower limit of 1.
  calculations[1499].entries[2] = "0";
  const std::string text = WriteCalculationFile(calculations);
  // Each calculation's mode line, counted in the text as written.
  std::vector<int> lines;
  // After the loop this is the number of the line that follows the last line break, where the text
  // added at the end of the test will stand.
  int line = 1;
  for (size_t at = 0; at < text.size(); ++at) {
    // The search text is 11 characters long with its colon and blank, so "beregninger" in the
    // version line does not match. Near the end of the text compare takes what is left and simply
    // finds no match.
    if (text.compare(at, 11, "beregning: ") == 0) lines.push_back(line);
    if (text[at] == '\n') ++line;
  }
  // The loop below uses one index for both vectors, so a missed or extra mode line must stop the
  // test here.
  ASSERT_EQ(lines.size(), calculations.size());

  const CalculationFileContents contents = ReadCalculationFile(text);
  ASSERT_FALSE(contents.fileProblem);
  ASSERT_EQ(contents.calculations.size(), calculations.size());
  for (size_t i = 0; i < calculations.size(); ++i) {
    SCOPED_TRACE(i);
    const ListedCalculation& c = contents.calculations[i];
    const std::optional<FileProblem>& problem = contents.problems[i];
    EXPECT_EQ(contents.lines[i], lines[i]);
    EXPECT_EQ(c.heading, calculations[i].heading);
    if (i == 700 || i == 1400) {
      ASSERT_TRUE(problem);
      // Seven lines below the mode line: heading, rate, terms in, amount in, terms out,
      // to-decimaler and then the result. Without two decimals the result would be one line
      // higher.
      EXPECT_EQ(problem->line, lines[i] + 7);
      // Only the fixed opening of the message, 42 characters, is compared; the amounts quoted
      // after it depend on the calculation.
      EXPECT_EQ(problem->text.substr(0, 42), "resultatet passer ikke til indtastningerne");
    } else if (i == 1000) {
      ASSERT_TRUE(problem);
      // The repeat points at the mode line of number 3, the calculation it was copied from.
      EXPECT_EQ(problem->text, "samme beregning som linje " + std::to_string(lines[3]) +
                                   " (samme indtastninger og overskrift)");
    } else if (i == 1499) {
      ASSERT_TRUE(problem);
      EXPECT_EQ(problem->text, "ind-beloeb: Beløbsgrænserne er sat til 1..10000000");
    } else {
      EXPECT_FALSE(problem) << problem->text;
      EXPECT_TRUE(c.SameCalculation(calculations[i]));
      EXPECT_EQ(c.resultLine, calculations[i].resultLine);
    }
  }
  const auto problem = contents.FirstProblem();
  ASSERT_TRUE(problem);
  // Numbers 1000, 1400 and 1499 have problems as well, but the result line of 700 comes before
  // them in the file.
  EXPECT_EQ(problem->line, lines[700] + 7);

  // A problem of the file found at its end, when the calculations before
  // are being checked: the file's problem is told alone.
  const CalculationFileContents broken = ReadCalculationFile(text + "mere\n");
  ASSERT_TRUE(broken.fileProblem);
  EXPECT_EQ(broken.fileProblem->line, line);
  EXPECT_EQ(broken.fileProblem->text, "tekst efter linjen \"slut\": \"mere\"");
  EXPECT_TRUE(broken.calculations.empty());
}

// Calculations worked on a core, saved and opened again, give the same
// result line when they are worked once more, in this pass's locale.
class RoundTrip : public CoreTest {
 protected:
  // Enters one calculation in the fixture's core, works it and returns it with its result line. It
  // uses EXPECT and not ASSERT because a gtest ASSERT returns without a value, which does not
  // compile in a function that returns one; after a failure it therefore goes on and still returns
  // something.
  ListedCalculation Worked(int mode, std::array<std::string, 5> entries, bool twoDecimals,
                           const std::string& heading) {
    ListedCalculation c;
    c.rateMode = mode;
    c.entries = entries;
    c.twoDecimals = twoDecimals;
    EXPECT_EQ(EnterListed(core, c), 0);
    core.UpdateReadiness();
    core.Calculate();
    EXPECT_TRUE(core.LastCalculation.valid);
    return ListedFrom(core, heading);
  }
};

TEST_F(RoundTrip, SameResultLineAfterSaveAndOpen) {
  const struct {
    int mode;
    // The entries are written in unusual ways on purpose, with a leading blank, exponents and
    // hexadecimal numbers, since the file has to keep them as typed and not in a tidied form.
    std::array<std::string, 5> entries;
    bool twoDecimals;
    std::string heading;
  } rows[] = {
      {kKnownRate, {"5", "1..3", "100", "4..6", ""}, false, "Opgave 1"},
      {kKnownRate, {"5.5", "1..3", "100", "5", ""}, true, "Lån: æøå \\ \"citat\""},
      {kKnownRate, {" .5", "0", "100000", "..120", ""}, true, ""},
      {kKnownRate, {"0", "1..10000", "10000000", "10000", ""}, false, " "},
      {kKnownRate, {"1E1", "$A", "1.5e2", "0x14..0X1E", ""}, false, "Hex og eksponent"},
      {kKnownRate, {"10000", "1", "1", "2", ""}, true, "Høj rente"},
      {kUnknownRate, {"", "1..12", "100", "12..24", "100"}, false, "Opgave 7"},
      {kUnknownRate, {"", "0", "100000", "1..120", "1110.21"}, false, ""},
      {kUnknownRate, {"", "1", "1", "2", "1.0000001"}, false, "Næsten ingen rente"},
  };
  std::vector<ListedCalculation> saved;
  // Each one goes in at the front, so the last row comes first in the file, the newest-first order
  // that the list uses.
  for (const auto& row : rows)
    saved.insert(saved.begin(), Worked(row.mode, row.entries, row.twoDecimals, row.heading));
  // An empty result would be written as an unworked exercise, and reading it back would then check
  // nothing.
  for (const ListedCalculation& c : saved) ASSERT_FALSE(c.resultLine.empty());

  const std::string text = WriteCalculationFile(saved);
  const CalculationFileContents contents = ReadCalculationFile(text);
  const auto problem = contents.FirstProblem();
  ASSERT_FALSE(problem) << problem->line << ": " << problem->text << "\n" << text;
  const std::vector<ListedCalculation> opened = contents.Listed();
  ASSERT_EQ(opened.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(saved[i].heading + " " + saved[i].resultLine);
    EXPECT_TRUE(opened[i].SameCalculation(saved[i]));
    EXPECT_EQ(opened[i].resultLine, saved[i].resultLine);
    // The opened entries are worked afresh, so the result is compared with a new calculation and
    // not only with the text that came out of the file.
    const ListedCalculation again =
        Worked(opened[i].rateMode, opened[i].entries, opened[i].twoDecimals, opened[i].heading);
    EXPECT_EQ(again.resultLine, saved[i].resultLine);
  }
  // Written again, the file is the same byte for byte.
  EXPECT_EQ(WriteCalculationFile(opened), text);
}

// Pins the exact layout: a blank line after the version line and after the calculation, and the
// keys in this order. The exercise was never worked, so there is no resultat line, and the
// computed ud-beloeb is left out for a known rate.
TEST(CalculationFile, WrittenAsDocumented) {
  ListedCalculation exercise;
  exercise.rateMode = kKnownRate;
  exercise.entries = {"5", "1..3", "100", "5", ""};
  exercise.twoDecimals = true;
  // The line break must be written as the two characters \n so that the heading stays on one line
  // of the file. This covers the writing only; on reading, a heading with that escape is refused.
  exercise.heading = "Opgave 2\n(svær)";
  EXPECT_EQ(WriteCalculationFile({exercise}),
            "Talvo beregninger, version 1\n"
            "\n"
            "beregning: rentefod kendt\n"
            "overskrift: Opgave 2\\n(svær)\n"
            "rente: 5\n"
            "ind-terminer: 1..3\n"
            "ind-beloeb: 100\n"
            "ud-terminer: 5\n"
            "to-decimaler: ja\n"
            "\n"
            "slut\n");
}

}  // namespace
}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation as text: the formula markup in plain text and HTML, the
// plain lines of the worked example, and the balance CSV read back.
#include "derivation_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "balance_csv.h"
#include "erkl.h"
#include "number_text.h"

namespace talvo {
namespace {

// A number with a decimal point, read the same in every locale.
double ReadNumber(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(FormulaMarkup, PlainAndHtml) {
  struct {
    const char* markup;
    const char* plain;
    const char* html;
  } cases[] = {
      {"1.05^{4}", "1.05^4", "1.05<sup>4</sup>"},
      {"1.05^{-9}", "1.05^-9", "1.05<sup>-9</sup>"},
      {"(1 + r)^{o_{2} - i_{1}}", "(1 + r)^(o2 - i1)", "(1 + r)<sup>o₂ - i₁</sup>"},
      {"(1 + r)^{n_{ind}}", "(1 + r)^n_ind", "(1 + r)<sup>n<sub>ind</sub></sup>"},
      {"A < B & C", "A < B & C", "A &lt; B &amp; C"},
      {"x^y and x^{", "x^y and x^{", "x^y and x^{"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarkupToPlain(c.markup), c.plain) << c.markup;
    EXPECT_EQ(MarkupToHtml(c.markup), c.html) << c.markup;
  }
}

class DerivationTextTest : public ::testing::Test {
 protected:
  Erkl core;

  Derivation KnownRate(const char* rate, const char* in, const char* amount, const char* out) {
    core.ChooseMode(kKnownRate);
    const char* entries[] = {rate, in, amount, out};
    for (int f = 1; f <= 4; ++f) core.EnterText(f, entries[f - 1]);
    core.UpdateReadiness();
    core.Calculate();
    return BuildDerivation(core.LastCalculation);
  }
};

TEST_F(DerivationTextTest, WorkedExampleLines) {
  const std::vector<std::string> lines = DerivationLines(KnownRate("5", "1..3", "100", "5"));
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_EQ(lines[0], "Udregning: Rente med kendt rentefod");
  EXPECT_TRUE(has("  B = A · (1 + r)^(o2 - i2) · ((1 + r)^n_ind - 1) / r"));
  EXPECT_TRUE(has("  B = 100 · 1.05^2 · (1.05^3 - 1) / 0.05"));
  EXPECT_TRUE(has("  3. B = t / r"));
  EXPECT_TRUE(has("       = 347.563125"));
  EXPECT_TRUE(
      has("Termin          Primo          Rente        Inddata         Uddata         Ultimo"));
  EXPECT_TRUE(
      has("     1           0.00           0.00         100.00                        100.00"));
  EXPECT_TRUE(
      has("     5         331.01          16.55                        347.56           0.00"));
  for (const std::string& line : lines) EXPECT_FALSE(line.empty());
}

TEST_F(DerivationTextTest, NegativeBalancesAreRedInHtml) {
  const std::string html = DerivationHtml(KnownRate("5", "10", "1000", "1"));
  EXPECT_NE(html.find("<font color=\"#c00000\">-644,61</font>"), std::string::npos);
  EXPECT_NE(html.find("1.05<sup>-9</sup>"), std::string::npos);
  EXPECT_EQ(html.find(">-0,00<"), std::string::npos);  // a rounded zero has no sign
}

// Reads the CSV back as a spreadsheet would: ";" between fields, a comma
// for the decimal point.
TEST_F(DerivationTextTest, CsvReadsBack) {
  const Derivation d = KnownRate("0.5", "0", "100000", "1..120");
  std::istringstream csv(BalanceCsv(d));
  std::string line;
  ASSERT_TRUE(std::getline(csv, line));
  EXPECT_EQ(line, "Termin;Primo;Rente;Inddata;Uddata;Ultimo");
  size_t rows = 0;
  while (std::getline(csv, line)) {
    std::vector<std::string> fields;
    std::stringstream parts(line);
    for (std::string field; std::getline(parts, field, ';');) fields.push_back(field);
    if (line.back() == ';') fields.emplace_back();
    ASSERT_EQ(fields.size(), 6u) << line;
    EXPECT_EQ(fields[0], std::to_string(rows));
    EXPECT_EQ(fields[5].find('.'), std::string::npos) << line;
    // Each row adds up to the øre in the digits it shows.
    auto ore = [](std::string text) {
      for (char& c : text) c = c == ',' ? '.' : c;
      return std::llround(ReadNumber(text) * 100);
    };
    EXPECT_EQ(ore(fields[1]) + ore(fields[2]) + ore(fields[3]) - ore(fields[4]), ore(fields[5]))
        << line;
    EXPECT_EQ(fields[3].empty(), rows != 0) << line;  // paid in at term 0 only
    EXPECT_EQ(fields[4], rows == 0 ? "" : rows == 120 ? "1109,34" : "1110,21") << line;
    ++rows;
  }
  EXPECT_EQ(rows, 121u);
  EXPECT_EQ(BalanceCsv(KnownRate("5", "5..3", "100", "10")),
            "Termin;Primo;Rente;Inddata;Uddata;Ultimo\n");

  // Beyond whole øre, every amount at full precision: 17 significant
  // digits, a decimal comma, an exponent only beyond them.
  const std::string large = BalanceCsv(KnownRate("100", "0", "10000000", "40"));
  EXPECT_NE(large.find(";10000000;;10000000\n1;10000000;10000000;;;20000000\n"), std::string::npos)
      << large.substr(0, 200);
  EXPECT_NE(large.find("\n40;5,49755813888E+18;5,49755813888E+18;;1,099511627776E+19;0\n"),
            std::string::npos);
  // Re-checked as a spreadsheet would, in doubles, a row adds up to its
  // sixteenth digit.
  std::istringstream grown(BalanceCsv(KnownRate("7", "0..100", "9999999.99", "200")));
  ASSERT_TRUE(std::getline(grown, line));
  size_t grownRows = 0;
  while (std::getline(grown, line)) {
    std::vector<double> v;
    std::stringstream parts(line + ";");
    for (std::string field; std::getline(parts, field, ';');) {
      for (char& c : field) c = c == ',' ? '.' : c;
      v.push_back(field.empty() ? 0.0 : ReadNumber(field));
    }
    ASSERT_EQ(v.size(), 6u) << line;
    EXPECT_NEAR(v[1] + v[2] + v[3] - v[4], v[5],
                1e-15 * std::max({v[1], v[3], v[4], std::fabs(v[5])}))
        << line;
    ++grownRows;
  }
  EXPECT_EQ(grownRows, 201u);
}

}  // namespace
}  // namespace talvo

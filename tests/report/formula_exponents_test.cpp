// SPDX-License-Identifier: GPL-3.0-or-later
// One table of growth-factor exponents drives the formula, the rate
// search's settling and the derivation's words: for each kind, the
// exponents the derivation writes (in symbols and with the user's terms)
// are those the formula evaluates its growth factors with, and the
// settling's closed form bounds the value the formula gives.
#include "formula_exponents.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "derivation_words.h"
#include "engine/core_fixture.h"
#include "formula.h"
#include "number_text.h"
#include "rate_settling.h"

namespace talvo::test {
namespace {

// What "^{" raises in a formula text, in order: the exponent of each power.
std::vector<std::string> RaisedExponents(const std::string& text) {
  std::vector<std::string> exponents;
  for (size_t at = text.find("^{"); at != std::string::npos; at = text.find("^{", at)) {
    at += 2;
    int depth = 1;
    size_t end = at;
    for (; end < text.size() && depth > 0; ++end) {
      if (text[end] == '{') ++depth;
      if (text[end] == '}') --depth;
    }
    exponents.push_back(text.substr(at, end - 1 - at));
  }
  return exponents;
}

// A known-rate calculation of one kind, and its growth factors by role
// (move, series, toSpread, annuity): each exponent in symbols, "" where the
// kind has no such factor, and at the case's terms by hand.
struct Factor {
  const char* symbols = "";
  int64_t value = 0;
};
struct Case {
  const char* name;
  int32_t kind;
  const char* rate;
  TermRange input, output;
  int64_t largest;  // the largest |exponent| of any kind's factor at these terms
  std::array<Factor, 4> factors;
};

std::string TermsText(const TermRange& range) {
  const std::string first = std::to_string(range.first);
  return range.first == range.last ? first : first + ".." + std::to_string(range.last);
}

class FormulaExponentsTest : public CoreTest {};

TEST_F(FormulaExponentsTest, OneTableDrivesTheFormulaTheSettlingAndTheWords) {
  const Case cases[] = {
      {"one term to a later one", 1, "5", {3, 3}, {10, 10}, 9, {{{"o_{2} - i_{1}", 7}}}},
      {"one term to an earlier one", 1, "5", {10, 10}, {3, 3}, 10, {{{"o_{2} - i_{1}", -7}}}},
      {"a series to one term", 2, "5", {1, 3}, {5, 5}, 4, {{{"o_{2} - i_{2}", 2}, {"n_{ind}", 3}}}},
      {"one term to a series",
       3,
       "4",
       {2, 2},
       {6, 9},
       7,
       {{{"o_{1} - i_{1} - 1", 3}, {}, {}, {"o_{1} - o_{2} - 1", -4}}}},
      {"a series to a series",
       4,
       "5",
       {2, 6},
       {10, 13},
       11,
       {{{"-i_{2}", -6}, {"n_{ind}", 5}, {"o_{1} - 1", 9}, {"-n_{ud}", -4}}}},
      {"a series to a series over negative terms",
       4,
       "2.5",
       {-8, -3},
       {-1, 4},
       12,
       {{{"-i_{2}", 3}, {"n_{ind}", 6}, {"o_{1} - 1", -2}, {"-n_{ud}", -6}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> symbols, values;
    for (const Factor& f : c.factors) {
      if (*f.symbols == '\0') continue;
      symbols.emplace_back(f.symbols);
      values.push_back(IntegerText(f.value, 0));
    }

    // The table itself, at the case's terms.
    const KindExponents& row = FormulaExponentsOf(c.kind);
    for (const GrowthRole role : kGrowthRoles) {
      const auto k = static_cast<size_t>(role);
      const Factor& f = c.factors[k];
      EXPECT_EQ(row.Of(role).used, *f.symbols != '\0') << "role " << k;
      if (row.Of(role).used) {
        EXPECT_EQ(row.Of(role).Value(c.input, c.output), f.value) << "role " << k;
      }
    }
    EXPECT_EQ(LargestGrowthExponent(c.input, c.output), c.largest);

    // The derivation of the case's calculation, and the formula evaluated
    // once more with the rate and amount the core read.
    ASSERT_TRUE(KnownRate(c.rate, TermsText(c.input), "1000", TermsText(c.output)));
    const Derivation d = BuildDerivation(core.LastCalculation);
    ASSERT_TRUE(d.valid);
    ASSERT_EQ(d.record.kind, c.kind);
    FormulaInput in;
    in.kind = c.kind;
    in.ratePercent = d.record.rate;
    in.input = c.input;
    in.output = c.output;
    in.inputAmount = d.record.inputAmount;

    // The formula takes each of the kind's growth factors, and only those,
    // at the table's exponent: to the last bit the factor of that exponent.
    FormulaTrace trace;
    const FormulaValue value = EvaluateFormula(in, &trace);
    ASSERT_FALSE(value.tooLarge);
    EXPECT_EQ(value.growthFactors, symbols.size());
    for (const GrowthRole role : kGrowthRoles) {
      const auto k = static_cast<size_t>(role);
      bool tooLarge = false;
      const Factor& f = c.factors[k];
      const Extended expected =
          *f.symbols == '\0' ? 0.0L : GrowthFactor(f.value, in.ratePercent / 100, tooLarge);
      EXPECT_EQ(trace.Factor(role), expected) << "role " << k;
    }

    // The settling's closed form, from the same exponents, bounds that value
    // within 2e-9; an exponent off by one would put it some percent away.
    const std::optional<ValueBounds> bounds = BoundFormulaValue(in);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_LE(bounds->low, value.value);
    EXPECT_GE(bounds->high, value.value);

    // The derivation writes the same exponents: in symbols in the formula
    // and its steps, with the terms' numbers where the user's numbers stand,
    // and its factors are the formula's.
    EXPECT_EQ(RaisedExponents(d.formula), symbols) << d.formula;
    EXPECT_EQ(RaisedExponents(d.formulaWithNumbers), values) << d.formulaWithNumbers;
    std::string stepSymbols, stepNumbers;
    for (const DerivationStep& step : d.steps) {
      stepSymbols += step.symbols + '\n';
      stepNumbers += step.numbers + '\n';
    }
    EXPECT_EQ(RaisedExponents(stepSymbols), symbols) << stepSymbols;
    EXPECT_EQ(RaisedExponents(stepNumbers), values) << stepNumbers;
    for (const GrowthRole role : kGrowthRoles) {
      EXPECT_EQ(d.trace.Factor(role), trace.Factor(role)) << "role " << static_cast<int>(role);
    }
    EXPECT_EQ(d.steps.back().value, value.value);
  }
}

}  // namespace
}  // namespace talvo::test

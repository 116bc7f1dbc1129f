// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation: its steps reproduce the shown result in every kind and
// both modes, its balance runs from 0 to 0 within a stated tolerance, the
// remainders of the shown amounts are those of hand arithmetic, and the
// record behind it only follows successful calculations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "derivation.h"
#include "engine/core_fixture.h"
#include "float_fault.h"
#include "number_text.h"

namespace talvo::test {
namespace {

class DerivationTest : public CoreTest {
 protected:
  Derivation Derive() { return BuildDerivation(core.LastCalculation); }

  static bool HasNote(const Derivation& d, const std::string& text) {
    return std::any_of(d.notes.begin(), d.notes.end(),
                       [&](const std::string& n) { return n.find(text) != std::string::npos; });
  }

  // The largest magnitude the balance deals with: its balances and amounts.
  static long double Scale(const Derivation& d) {
    long double scale = std::max(d.record.inputAmount, std::fabs(d.record.outputAmount));
    for (const long double c : d.closing) scale = std::max(scale, std::fabs(c));
    return scale;
  }
};

struct KindCase {
  const char* what;
  const char* rate;
  const char* in;
  const char* amount;
  const char* out;
  int kind;
  size_t steps;
};

TEST_F(DerivationTest, StepsReproduceTheKnownRateResult) {
  const KindCase cases[] = {
      {"kind 1", "5", "1", "1000", "5", 1, 1},
      {"kind 1 discounting", "5", "10", "1000", "1", 1, 1},
      {"kind 2", "5", "1..3", "100", "5", 2, 3},
      {"kind 3", "5", "1", "1000", "2..4", 3, 3},
      {"kind 4", "5", "1..2", "100", "3..5", 4, 6},
      {"kind 3, a loan over 120 terms", "0.5", "0", "100000", "1..120", 3, 3},
      {"kind 1 at rate 0", "0", "1", "1000", "5", 1, 1},
      {"kind 2 without interest", "0", "1..3", "100", "5", 2, 1},
      {"kind 3 without interest", "0", "1", "1000", "2..4", 3, 1},
      {"kind 4 without interest", "0.000009", "1..2", "100", "3..5", 4, 2},
  };
  for (const auto& c : cases) {
    for (bool two : {false, true}) {
      KnownRate(c.rate, c.in, c.amount, c.out, two);
      const Derivation d = Derive();
      ASSERT_TRUE(d.valid) << c.what;
      EXPECT_EQ(d.record.kind, c.kind) << c.what;
      ASSERT_EQ(d.steps.size(), c.steps) << c.what;
      EXPECT_EQ(d.zeroRateForm, c.kind != 1 && c.steps < 3) << c.what;
      // The very value the calculation stored, and its shown text.
      EXPECT_EQ(d.steps.back().value, core.Fields[5].Value) << c.what;
      EXPECT_EQ(FormatAmount(0, two, d.steps.back().value), core.Fields[5].Text) << c.what;
    }
  }
}

TEST_F(DerivationTest, WorkedExampleStepByStep) {
  KnownRate("5", "1..3", "100", "5");
  const Derivation d = Derive();
  EXPECT_EQ(d.formula, "B = A · (1 + r)^{o_{2} - i_{2}} · ((1 + r)^{n_{ind}} - 1) / r");
  EXPECT_EQ(d.formulaWithNumbers, "B = 100 · 1.05^{2} · (1.05^{3} - 1) / 0.05");
  ASSERT_EQ(d.steps.size(), 3u);
  EXPECT_EQ(d.steps[0].numbers, "1.05^{2} · 100 = 1.1025 · 100");
  EXPECT_EQ(d.steps[1].numbers, "110.25 · (1.05^{3} - 1) = 110.25 · 0.157625");
  EXPECT_EQ(d.steps[2].numbers, "17.37815625 / 0.05");
  EXPECT_EQ(d.steps[0].valueText, "110.25");
  EXPECT_EQ(d.steps[1].valueText, "17.37815625");
  EXPECT_EQ(d.steps[2].valueText, "347.563125");
  EXPECT_EQ(d.result, (std::vector<std::string>{"Resultat: B = 347.563125, vist som 348."}));

  // Terms 1..5: 100 in at 1, 2 and 3, the amount out at 5.
  ASSERT_EQ(d.closing.size(), 5u);
  const long double expected[] = {100, 205, 315.25, 331.0125, 0};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(static_cast<double>(d.closing[i]), static_cast<double>(expected[i]), 1e-12) << i;
  }
  // The table's rows run in whole øre: 331.0125 is 331.01, and its
  // interest 16.5505 is 16.55, which ends the balance at 0 with 347.56 out.
  ASSERT_TRUE(d.cents.used);
  EXPECT_EQ(d.cents.closing, (std::vector<int64_t>{10000, 20500, 31525, 33101, 0}));
  EXPECT_EQ(d.cents.difference, 0);
  const BalanceRow last = BalanceRowAt(d, 4);
  EXPECT_EQ(last.term, 5);
  EXPECT_EQ(BalanceAmountText(last.interest), "16.55");
  EXPECT_EQ(BalanceAmountText(last.paidOut), "347.56");
  EXPECT_TRUE(last.paysOut);
  EXPECT_FALSE(last.paysIn);
  EXPECT_EQ(BalanceAmountText(last.closing), "0.00");

  // By hand: 347.563125 - 348 = -0.436875 and 347.563125 - 347.56 = 0.003125
  // remain after the one output term.
  EXPECT_TRUE(HasNote(d, "Betales det viste beløb 348 pr. termin i stedet, ender saldoen på -0.436875 efter termin 5."));
  EXPECT_TRUE(HasNote(d, "Med to decimaler, 347.56 pr. termin, ender den på 0.003125."));
  KnownRate("5", "1..3", "100", "5", true);
  const Derivation two = Derive();
  EXPECT_TRUE(HasNote(two, "Betales det viste beløb 347.56 pr. termin i stedet, ender saldoen på 0.003125 efter termin 5."));
  EXPECT_TRUE(HasNote(two, "Uden decimaler, 348 pr. termin, ender den på -0.436875."));
}

struct BalanceCase {
  bool known;
  const char* a;  // rate (known) or input terms (unknown)
  const char* b;
  const char* c;
  const char* d;
};

// Known rate: the balance starts at 0 up to rounding (1e-12 of the largest
// amount) and every row holds closing = opening (1 + r) + in - out to
// 1e-15 of its size. Unknown rate: it ends within 1e-5 of the largest
// amount, the relative precision of the search.
TEST_F(DerivationTest, BalanceRunsFromZeroToZero) {
  const BalanceCase cases[] = {
      {true, "5", "1", "1000", "5"},          {true, "5", "1..3", "100", "5"},
      {true, "5", "1", "1000", "2..4"},       {true, "5", "1..2", "100", "3..5"},
      {true, "0", "1..12", "1000", "13..24"}, {true, "5", "10", "1000", "1"},
      {true, "3", "1..5", "100", "3..8"},     {true, "0.5", "0", "100000", "1..120"},
      {true, "100", "1", "10000000", "21"},   {true, "5", "0..10000", "1000", "1..10000"},
      {true, "50", "0..5000", "1", "5001..10000"},
      {false, "1", "1000", "2", "1100"},      {false, "1", "10000", "2..13", "1000"},
      {false, "1..12", "1000", "24", "15000"}, {false, "1..12", "100", "12..24", "100"},
      {false, "1..12", "1000", "13..24", "1000"}, {false, "0", "100000", "1..120", "1000"},
      {false, "1", "1", "2", "100.85"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.a) + " " + c.b + " " + c.c + " " + c.d;
    if (c.known) {
      KnownRate(c.a, c.b, c.c, c.d);
    } else {
      UnknownRate(c.a, c.b, c.c, c.d);
    }
    const Derivation d = Derive();
    ASSERT_FALSE(d.closing.empty()) << what;
    const long double scale = Scale(d);
    if (c.known) {
      EXPECT_LE(std::fabs(d.startBalance), 1e-12L * scale) << what;
      EXPECT_EQ(d.closing.back(), 0.0L) << what;
      const CalculationRecord& r = d.record;
      for (size_t i = 0; i < d.closing.size(); ++i) {
        const int64_t t = d.firstTerm + static_cast<int64_t>(i);
        const long double opening = i == 0 ? d.startBalance : d.closing[i - 1];
        const long double in = r.inputFirst <= t && t <= r.inputLast ? r.inputAmount : 0.0L;
        const long double out = r.outputFirst <= t && t <= r.outputLast ? r.outputAmount : 0.0L;
        const long double forward = opening * (1 + d.balanceRate) + in - out;
        const long double size = std::max({std::fabs(opening), std::fabs(d.closing[i]), in, out});
        ASSERT_LE(std::fabs(forward - d.closing[i]), 1e-15L * size) << what << " row " << i;
      }
    } else {
      EXPECT_EQ(d.startBalance, 0.0L) << what;
      EXPECT_LE(std::fabs(d.closing.back()), 1e-5L * scale) << what;
    }
    EXPECT_EQ(d.closing.size(), static_cast<size_t>(std::max(d.record.inputLast, d.record.outputLast) -
                                                    d.firstTerm + 1))
        << what;
  }
}

// The table's rows, in whole øre: each adds up exactly (Primo + Rente +
// Inddata - Uddata = Ultimo), each interest is the opening's interest
// rounded to the øre, every payment but the last term's is the amount with
// two decimals, and the balance ends at 0 unless no rate fits.
TEST_F(DerivationTest, RowsAddUpInWholeOre) {
  const struct {
    bool known;
    const char *a, *b, *c, *d;
    int64_t difference;  // øre taken by the last payment
    int64_t remainder;   // øre left after the last term
  } cases[] = {
      {true, "5", "1..3", "100", "5", 0, 0},
      {true, "0.5", "0", "100000", "1..120", -87, 0},  // 1110.21 out, the last 1109.34
      {true, "5", "10", "1000", "1", 0, 0},
      {true, "3", "1..5", "100", "3..8", -1, 0},
      {true, "0", "1..12", "1000", "13..24", 0, 0},
      {true, "5", "1", "1000", "2..4", 0, 0},
      {false, "1..12", "100", "12..24", "100", 1, 0},
      {false, "0", "100000", "1..120", "1000", -11, 0},
      {false, "1", "1000", "1", "1100", 0, -10000},  // no rate makes 1000 worth 1100 at once
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.a) + " " + c.b + " " + c.c + " " + c.d;
    SCOPED_TRACE(what);
    if (c.known) {
      KnownRate(c.a, c.b, c.c, c.d);
    } else {
      UnknownRate(c.a, c.b, c.c, c.d);
    }
    const Derivation d = Derive();
    ASSERT_TRUE(d.cents.used);
    EXPECT_EQ(d.cents.difference, c.difference);
    EXPECT_EQ(d.cents.remainder, c.remainder);
    EXPECT_EQ(d.noRateFits, c.remainder != 0);
    EXPECT_EQ(d.cents.closing.back(), c.remainder);
    auto ore = [](long double kr) { return std::llround(kr * 100.0L); };
    for (size_t i = 0; i < d.closing.size(); ++i) {
      SCOPED_TRACE(i);
      const BalanceRow row = BalanceRowAt(d, i);
      EXPECT_EQ(ore(row.opening) + ore(row.interest) + ore(row.paidIn) - ore(row.paidOut), ore(row.closing));
      EXPECT_EQ(ore(row.interest), std::llround(static_cast<long double>(ore(row.opening)) * d.balanceRate));
      const bool last = i + 1 == d.closing.size();
      if (row.paysOut && !(last && c.difference != 0)) {
        EXPECT_EQ(ore(row.paidOut), std::llround(d.record.outputAmount * 100.0L));
      }
      if (row.paysIn && !(last && c.difference != 0 && !row.paysOut)) {
        EXPECT_EQ(ore(row.paidIn), std::llround(d.record.inputAmount * 100.0L));
      }
    }
  }
}

TEST_F(DerivationTest, LargestBalanceIsComputedBackward) {
  KnownRate("5", "0..10000", "1000", "1..10000");
  const Derivation d = Derive();
  ASSERT_EQ(d.closing.size(), kMaxBalanceRows);
  EXPECT_EQ(d.firstTerm, 0);
  // 1000 stays in the account until the last terms pay it out.
  EXPECT_EQ(BalanceAmountText(d.closing[5000]), "1000.00");
  EXPECT_EQ(BalanceAmountText(d.closing[9999]), "47.62");
  EXPECT_TRUE(HasNote(d, "saldoen er regnet baglæns fra 0 efter termin 10000"));
  EXPECT_TRUE(HasNote(d, "Det viste beløb 1050 er det beregnede beløb inden for regnenøjagtigheden"));
}

TEST_F(DerivationTest, UnknownRateShowsEquationAndSearch) {
  UnknownRate("1..12", "100", "12..24", "100");
  const Derivation d = Derive();
  ASSERT_TRUE(d.valid);
  const CalculationRecord& r = d.record;
  EXPECT_EQ(r.kind, 4);
  EXPECT_EQ(r.rate, core.Fields[1].Value);
  EXPECT_EQ(r.rateText, "0.699");
  EXPECT_LT(r.searchLow, r.rate);
  EXPECT_LT(r.rate, r.searchHigh);
  EXPECT_LT((r.searchHigh - r.searchLow) / r.searchHigh, 1e-5L);
  // Two trial rates, one step to 10.01 %, then the halvings.
  EXPECT_GT(r.evaluations, 3u);
  EXPECT_EQ(d.search[0],
            "Ligningen, der er løst: 100 = 100 · (1 + r)^{-12} · ((1 + r)^{12} - 1) / r · "
            "(1 + r)^{11} · r / (1 - (1 + r)^{-13})");
  EXPECT_EQ(d.search[3], "Antal beregninger af formlen: " + std::to_string(r.evaluations) + ".");
  // At the rate found the formula gives the amount given, to the search's precision.
  EXPECT_NEAR(static_cast<double>(d.steps.back().value), 100.0, 1e-3);
  EXPECT_TRUE(HasNote(d, "Ved den viste rentefod, 0.699 %, ender saldoen på"));
}

TEST_F(DerivationTest, ReversedOrDistantRangesGetASentenceNotABalance) {
  struct {
    const char* in;
    const char* out;
    const char* sentence;
  } cases[] = {
      {"5..3", "10", "Inddata er skrevet baglæns (5..3), så formlen regner med n_{ind} = -1."},
      {"5..4", "10", "Inddata er skrevet baglæns (5..4), så formlen regner med n_{ind} = 0."},
      {"1", "5..3", "Uddata er skrevet baglæns (5..3), så formlen regner med n_{ud} = -1."},
      {"-10000", "10000", "Terminerne går fra -10000 til 10000, i alt 20001 terminer"},
  };
  for (const auto& c : cases) {
    KnownRate("5", c.in, "100", c.out);
    const Derivation d = Derive();
    ASSERT_TRUE(d.valid) << c.in << " " << c.out;
    EXPECT_TRUE(d.closing.empty()) << c.in << " " << c.out;
    EXPECT_TRUE(HasNote(d, c.sentence)) << c.in << " " << c.out;
    EXPECT_EQ(d.steps.back().value, core.Fields[5].Value);
  }
}

TEST_F(DerivationTest, RecordFollowsOnlySuccessfulCalculations) {
  EXPECT_FALSE(BuildDerivation(core.LastCalculation).valid);
  KnownRate("5", "1..3", "100", "5");
  EXPECT_EQ(display.calculationsDone, 1);
  EXPECT_EQ(core.LastCalculation.outputAmountText, "348");

  KnownRate("102", "1", "1", "10000");  // overflow message
  EXPECT_EQ(display.calculationsDone, 0);
  EXPECT_EQ(core.LastCalculation.outputAmountText, "348");

  ChooseMode(kKnownRate);
  Enter(1, "5");
  Enter(2, "1");
  Enter(3, "1000");
  Enter(4, "5..4");
  display.Clear();
  EXPECT_THROW(core.Calculate(), FloatFault);
  EXPECT_EQ(display.calculationsDone, 0);
  EXPECT_EQ(core.LastCalculation.inputTermsText, "1..3");

  UnknownRate("1..12", "100", "6..10", "500");  // a precondition fails
  EXPECT_EQ(display.calculationsDone, 0);
  EXPECT_EQ(core.LastCalculation.rateMode, kKnownRate);
}

}  // namespace
}  // namespace talvo::test

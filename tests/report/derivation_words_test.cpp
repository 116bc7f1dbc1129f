// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation's words: the formula, its steps and the sentences below
// the balance, with the values of hand arithmetic.
#include "derivation_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
};

TEST_F(DerivationTest, WorkedExampleStepByStep) {
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "5"));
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
  const Extended expected[] = {100, 205, 315.25, 331.0125, 0};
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
  EXPECT_TRUE(HasNote(d,
                      "Betales det viste beløb 348 pr. termin i stedet, ender saldoen på -0.436875 "
                      "efter termin 5."));
  EXPECT_TRUE(HasNote(d, "Med to decimaler, 347.56 pr. termin, ender den på 0.003125."));
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "5", true));
  const Derivation two = Derive();
  EXPECT_TRUE(HasNote(two,
                      "Betales det viste beløb 347.56 pr. termin i stedet, ender saldoen på "
                      "0.003125 efter termin 5."));
  EXPECT_TRUE(HasNote(two, "Uden decimaler, 348 pr. termin, ender den på -0.436875."));
}

TEST_F(DerivationTest, LargestBalanceNotes) {
  ASSERT_TRUE(KnownRate("5", "0..10000", "1000", "1..10000"));
  const Derivation d = Derive();
  EXPECT_TRUE(HasNote(d, "saldoen er regnet baglæns fra 0 efter termin 10000"));
  EXPECT_TRUE(
      HasNote(d, "Det viste beløb 1050 er det beregnede beløb inden for regnenøjagtigheden"));
}

TEST_F(DerivationTest, UnknownRateShowsEquationAndSearch) {
  ASSERT_TRUE(UnknownRate("1..12", "100", "12..24", "100"));
  const Derivation d = Derive();
  ASSERT_TRUE(d.valid);
  const CalculationRecord& r = d.record;
  EXPECT_EQ(r.kind, 4);
  EXPECT_EQ(r.rate, core.Fields[1].Value);
  EXPECT_EQ(r.rateText, "0.699");
  EXPECT_LT(r.searchLow, r.rate);
  EXPECT_LT(r.rate, r.searchHigh);
  EXPECT_LT((r.searchHigh - r.searchLow) / r.searchHigh, 1e-5L);
  // Two trial rates, one step to 10.01 %, then the halvings: 24 in all.
  EXPECT_EQ(r.evaluations, 24u);
  EXPECT_EQ(d.search[0],
            "Ligningen, der er løst: 100 = 100 · (1 + r)^{-12} · ((1 + r)^{12} - 1) / r · "
            "(1 + r)^{11} · r / (1 - (1 + r)^{-13})");
  // The search's own constants, as the core uses them.
  EXPECT_EQ(
      d.search[1],
      "Søgningen prøver 5 % og 0.01 %, går frem i skridt på 10 %, til formlen når B, og halverer "
      "derefter intervallet, til dets bredde er under 0.00001 af den øvre grænse.");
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
    SCOPED_TRACE(std::string(c.in) + " " + c.out);
    ASSERT_TRUE(KnownRate("5", c.in, "100", c.out));
    const Derivation d = Derive();
    ASSERT_TRUE(d.valid) << c.in << " " << c.out;
    EXPECT_TRUE(d.closing.empty()) << c.in << " " << c.out;
    EXPECT_TRUE(HasNote(d, c.sentence)) << c.in << " " << c.out;
    EXPECT_EQ(d.steps.back().value, core.Fields[5].Value);
  }
}

TEST_F(DerivationTest, FormsWithoutInterestAndRatesThatNothingFits) {
  ASSERT_TRUE(KnownRate("0.000009", "1..2", "100", "3..5"));
  const Derivation zero = Derive();
  EXPECT_EQ(zero.formula, "B = n_{ind} · A / n_{ud}");
  EXPECT_EQ(zero.formulaWithNumbers, "B = 2 · 100 / 3");
  EXPECT_EQ(
      zero.words[1],
      "Rentefoden er under 0.00001 %, så der regnes uden rente: hele Inddata fordeles ligeligt, "
      "B = n_{ind} · A / n_{ud}.");
  ASSERT_EQ(zero.steps.size(), 2u);
  EXPECT_EQ(zero.steps[1].symbols, "B = P / n_{ud}");
  EXPECT_EQ(zero.steps[1].numbers, "200 / 3");
  EXPECT_TRUE(HasNote(
      zero, "Rentefoden er under 0.00001 %, så saldoen regnes uden rente, som formlen gør."));

  // 1000 in and 1100 out at the same term: no rate moves either.
  ASSERT_TRUE(UnknownRate("1", "1000", "1", "1100"));
  const Derivation none = Derive();
  EXPECT_TRUE(
      HasNote(none,
              "Ingen rentefod gør de to rækker lige store: ved søgningens sidste interval giver "
              "formlen 1000, og det givne beløb er 1100, så saldoen kan ikke ende i 0."));
  EXPECT_FALSE(HasNote(none, "relativ nøjagtighed"));
}

}  // namespace
}  // namespace talvo::test

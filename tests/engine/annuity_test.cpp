// SPDX-License-Identifier: GPL-3.0-or-later
// The known-rate calculation: the four formulas, the growth factor's guard,
// the arithmetic faults and the driver's effects on the panel and state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core_fixture.h"
#include "float_fault.h"

namespace talvo::test {
namespace {

using Calls = std::vector<std::string>;

// The kind follows from the two term fields: 1 is a single term in and out, 2 a range in, 3 a
// range out, 4 a range in both. The last two texts are the expected result without and with two
// decimals.
struct KnownRateCase {
  const char* rate;
  const char* in;
  const char* amount;
  const char* out;
  int kind;
  const char* plain;
  const char* twoDecimals;
};

TEST_F(CoreTest, KnownRateAmounts) {
  // Kind 2 by hand: 100 paid at terms 1..3 and taken at 5 grows 4, 3 and 2 terms, 121.55 + 115.76
  // + 110.25 = 347.56. Kind 3 spreads 1000 over the discounts of terms 2..4, 1000 / 2.72325 =
  // 367.21. With output before input the growth turns into discounting: 1000 / 1.05^9 = 644.61.
  const KnownRateCase cases[] = {
      {"5", "1", "1000", "5", 1, "1216", "1215.51"},
      {"5", "1..3", "100", "5", 2, "348", "347.56"},
      {"5", "1", "1000", "2..4", 3, "367", "367.21"},
      {"5", "1..2", "100", "3..5", 4, "75", "75.28"},
      {"0", "1", "1000", "5", 1, "1000", "1000.00"},
      {"0", "1..3", "100", "5", 2, "300", "300.00"},
      {"0", "1", "1000", "2..4", 3, "333", "333.33"},
      {"0", "1..2", "100", "3..5", 4, "67", "66.67"},
      {"0", "1..12", "1000", "13..24", 4, "1000", "1000.00"},
      {"5", "10", "1000", "1", 1, "645", "644.61"},
      {"5", "3", "1000", "3", 1, "1000", "1000.00"},
      {"5", "5..4", "100", "10", 2, "0", "0.00"},
      {"100", "1", "10000000", "11", 1, "10240000000", "10240000000"},
      {"100", "1", "10000000", "21", 1, "1.04858E+0013", "1.04858E+0013"},
      {"101", "1", "1", "10000", 1, "4.54337E+3031", "4.54337E+3031"},
      // Below 0.00001 % the series use their zero-rate forms.
      {"0.000009", "1..3", "100", "5", 2, "300", "300.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + " " + c.in + " " + c.amount + " " + c.out);
    for (bool two : {false, true}) {
      // KnownRate clears the recording after the entries and before Calculate, so the calls
      // compared below come from the calculation alone.
      ASSERT_TRUE(KnownRate(c.rate, c.in, c.amount, c.out, two));
      const std::string text = two ? c.twoDecimals : c.plain;
      EXPECT_EQ(core.CalcKind, c.kind) << c.rate << " " << c.in << " " << c.out;
      EXPECT_EQ(core.Fields[5].Text, text) << c.rate << " " << c.in << " " << c.out;
      EXPECT_EQ(display.calls,
                (Calls{"Label8: Beløb pr. termin: " + text, "ShowPanel3", "ShowTermTable"}));
      // Calculating uses up the readiness that the four entries gave.
      EXPECT_FALSE(core.Ready);
      EXPECT_FALSE(core.CalcFailed);
      EXPECT_EQ(display.shownTable, core.TermTableLines);
    }
  }
}

TEST_F(CoreTest, GrowthFactorGuard) {
  // The first argument is the number of terms and the second the rate as a fraction, so the result
  // is (1 + r)^n. A zero rate gives exactly 1 however many terms there are.
  EXPECT_EQ(core.GrowthFactor(123456, 0), 1.0L);
  EXPECT_NEAR(static_cast<double>(core.GrowthFactor(-1, 0.05L)), 1 / 1.05, 1e-15);
  EXPECT_FALSE(core.CalcFailed);
  // L is n * ln(1 + r), here 9999 * ln 2.02. At 101 % it is about 6981 and still accepted, as the
  // 4.54337E+3031 case shows.
  EXPECT_EQ(core.GrowthFactor(9999, 1.02L), 1.0L);  // |L| about 7030
  EXPECT_TRUE(core.CalcFailed);
  EXPECT_EQ(core.ProblemText, "Renteberegningen giver alt for store tal");
  // Reset by hand, so that the flag seen below must come from the negative exponent.
  core.CalcFailed = false;
  EXPECT_EQ(core.GrowthFactor(-9999, 1.02L), 1.0L);  // symmetric below
  EXPECT_TRUE(core.CalcFailed);
}

TEST_F(CoreTest, OverflowGuardFailsTheCalculation) {
  // A good calculation first, so that it shows what the failure keeps and what it clears.
  ASSERT_TRUE(KnownRate("5", "1", "1000", "5"));
  ASSERT_EQ(core.Fields[5].Text, "1216");
  const auto table = core.TermTableLines;

  ASSERT_TRUE(KnownRate("102", "1", "1", "10000"));
  EXPECT_EQ(display.calls, (Calls{"Problem: Renteberegningen giver alt for store tal"}));
  // The shown text stays while the stored value is overwritten, so the two no longer belong
  // together after a failure.
  EXPECT_EQ(core.Fields[5].Text, "1216");
  EXPECT_EQ(core.Fields[5].Value, 1.0L);  // the failed factor counts as 1
  EXPECT_TRUE(core.TermTableLines.empty());
  EXPECT_TRUE(core.NoPanelFit);
  // The flag is down again once Calculate returns, having served only to stop this one.
  EXPECT_FALSE(core.CalcFailed);
  EXPECT_FALSE(core.Ready);

  // The next calculation does not inherit the failure.
  ASSERT_TRUE(KnownRate("101", "1", "1", "10000"));
  EXPECT_EQ(core.Fields[5].Text, "4.54337E+3031");
}

struct FaultCase {
  const char* rate;
  const char* in;
  const char* amount;
  const char* out;
  const char* fault;
};

TEST_F(CoreTest, ArithmeticFaultsEndTheCalculation) {
  // The range 5..4 holds no terms, so the divisor is 0; with 2..1 as input the numerator is 0 too,
  // which makes the operation invalid instead. At 200 % over 10000 terms, 10000 * ln 3 is about
  // 10986, so the guard's 1 stands in for the factor and the divisor becomes 1 - 1. The last
  // amount would be near 10^6027 and overflows.
  const FaultCase cases[] = {
      {"5", "1", "1000", "5..4", kDivisionByZeroText},
      {"0", "1", "1000", "5..4", kDivisionByZeroText},
      {"5", "1..2", "100", "5..4", kDivisionByZeroText},
      {"0", "1..2", "100", "5..4", kDivisionByZeroText},
      {"0", "2..1", "100", "5..4", kInvalidOperationText},
      {"200", "1", "1000", "1..10000", kDivisionByZeroText},
      {"300", "1..5000", "10000000", "10000", kOverflowText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + " " + c.in + " " + c.amount + " " + c.out);
    // Entered step by step instead of through KnownRate, because the markers below must be set
    // between the last entry and Calculate.
    ChooseMode(kKnownRate);
    ASSERT_TRUE(Enter(1, c.rate) && Enter(2, c.in) && Enter(3, c.amount));
    ASSERT_TRUE(Enter(4, c.out));
    core.TermTableLines = {"previous"};
    core.Fields[5].Text = "previous";
    core.NoPanelFit = false;
    display.Clear();
    try {
      core.Calculate();
      ADD_FAILURE() << "no fault for " << c.rate << " " << c.in << " " << c.out;
    } catch (const FloatFault& fault) {
      EXPECT_STREQ(fault.what(), c.fault) << c.rate << " " << c.in << " " << c.out;
    }
    // Unlike a guard failure, which empties the table and reports a problem, a fault leaves by
    // exception before the panel, the table or the result text is touched.
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(core.TermTableLines, std::vector<std::string>{"previous"});
    EXPECT_EQ(core.Fields[5].Text, "previous");
    EXPECT_FALSE(core.NoPanelFit);
    EXPECT_FALSE(core.Ready);
    EXPECT_FALSE(core.CalcFailed);
  }
}

TEST_F(CoreTest, AnEmptyInputRangeGivesZero) {
  // No payments in means a sum of 0 over a divisor that is not 0, so this is a result and not a
  // fault.
  ASSERT_TRUE(KnownRate("5", "5..4", "100", "3..5"));
  EXPECT_EQ(core.Fields[5].Text, "0");
}

// Term differences are taken in 64 bits: with a pasted first output term of
// 2147483647 the exponent o1 - i1 - 1 lies beyond the 32-bit range.
TEST_F(CoreTest, TermDifferencesDoNotWrap) {
  // The tiny rate keeps n * ln(1 + r) near 2147, inside the guard, even with over two thousand
  // million terms.
  ASSERT_TRUE(KnownRate("0.0001", "-10000", "1000", "2147483647..5"));
  ASSERT_EQ(core.CalcKind, 3);
  const long double r = 0.0001L / 100;
  // Kind 3 in closed form: a * r * (1 + r)^(o1 - i1 - 1) / (1 - (1 + r)^(o1 - o2 - 1)), where o1 -
  // o2 - 1 = 2147483647 - 5 - 1.
  const long double expected =
      1000 * r * std::pow(1 + r, 2147483647.0L + 10000 - 1) / (1 - std::pow(1 + r, 2147483641.0L));
  EXPECT_NEAR(static_cast<double>(ToLongDouble(core.Fields[5].Value) / expected), 1.0, 1e-9);
}

// A report may be made only while the field table holds the entries and the
// result of the last successful calculation; each way of parting them gives
// its own reason, and the next successful calculation joins them again.
TEST_F(CoreTest, ReportBasisFollowsTheFieldTable) {
  EXPECT_EQ(core.CheckReportBasis(), ReportBasis::kNoCalculation);
  ChooseMode(kKnownRate);
  ASSERT_TRUE(Enter(1, "5"));
  EXPECT_EQ(core.CheckReportBasis(), ReportBasis::kNoCalculation);

  // Each part runs after a good calculation and may separate the fields from it. A refused entry
  // leaves the basis ready, since the field table is unchanged.
  const struct {
    const char* name;
    std::function<void()> part;
    ReportBasis expected;
  } cases[] = {
      {"nothing since", [] {}, ReportBasis::kReady},
      {"a refused entry", [&] { EXPECT_FALSE(Enter(1, "10001")); }, ReportBasis::kReady},
      {"a new entry not yet calculated", [&] { Enter(4, "7"); }, ReportBasis::kEntriesChanged},
      {"the clear command", [&] { core.ClearEntries(); }, ReportBasis::kCleared},
      {"the other mode",
       [&] {
         // Cleared before the mode changes, so the case also shows that the change of mode is the
         // reason given, not the clearing.
         core.ClearEntries();
         ChooseMode(kUnknownRate);
       },
       ReportBasis::kModeChanged},
      {"a failed calculation", [&] { ASSERT_TRUE(KnownRate("102", "1", "1", "10000")); },
       ReportBasis::kFailed},
      {"an arithmetic fault",
       [&] { EXPECT_THROW(ASSERT_TRUE(KnownRate("5", "1", "1000", "5..4")), FloatFault); },
       ReportBasis::kFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Besides setting up the case, this shows that a good calculation restores the basis after
    // whatever the previous case did.
    ASSERT_TRUE(KnownRate("5", "1..3", "100", "5"));
    ASSERT_EQ(core.Fields[5].Text, "348");
    ASSERT_EQ(core.CheckReportBasis(), ReportBasis::kReady);
    // A fatal assertion inside a lambda only returns from the lambda; this wrapper makes it end
    // the test.
    ASSERT_NO_FATAL_FAILURE(c.part());
    EXPECT_EQ(core.CheckReportBasis(), c.expected);
  }
  // The last case left a fault behind, so this shows recovery through the other mode as well.
  ASSERT_TRUE(UnknownRate("1..12", "100", "12..24", "100"));
  EXPECT_EQ(core.CheckReportBasis(), ReportBasis::kReady);
}

}  // namespace
}  // namespace talvo::test

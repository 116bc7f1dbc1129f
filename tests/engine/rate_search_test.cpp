// SPDX-License-Identifier: GPL-3.0-or-later
// The rate search: results, preconditions, the 10000 % limit, faults, and
// each path's effect on the calculation kind, the rate field and the panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/core_fixture.h"
#include "float_fault.h"

namespace talvo::test {
namespace {

using Calls = std::vector<std::string>;

struct SearchCase {
  const char* in;
  const char* amount;
  const char* out;
  const char* outAmount;
  const char* rate;     // the rate text on success, or nullptr
  const char* problem;  // the message on failure, or nullptr
};

TEST_F(CoreTest, SearchResultsAndMessages) {
  const SearchCase cases[] = {
      {"1", "1000", "2", "1100", "10.000", nullptr},
      {"1", "1000", "3", "1210", "10.000", nullptr},
      {"1", "10000", "2..13", "1000", "2.923", nullptr},
      {"1", "10000", "1..12", "1000", "3.503", nullptr},
      {"1..12", "1000", "24", "15000", "1.278", nullptr},
      {"1..12", "100", "12..24", "100", "0.699", nullptr},
      {"1..12", "1000", "13..24", "1000", "0.000", nullptr},
      {"1", "1000", "2..3", "500", "0.000", nullptr},
      {"1", "1000", "1", "1100", "0.000", nullptr},
      {"1", "1", "2", "100.85", "9985.018", nullptr},
      {"1", "1", "2", "100.95", nullptr, "Renten bliver større end 10000 %"},
      {"1", "1", "2", "10000000", nullptr, "Renten bliver større end 10000 %"},
      {"1..12", "100", "6..10", "500", nullptr, "Udbetaling kan tidligst begynde ved termin 12"},
      {"1", "1000", "2..3", "400", nullptr, "Slutbeløbet skal være mindst 500.00"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.in) + " " + c.amount + " " + c.out + " " + c.outAmount;
    ASSERT_TRUE(UnknownRate(c.in, c.amount, c.out, c.outAmount)) << what;
    EXPECT_EQ(core.CalcKind, 5) << what;
    EXPECT_FALSE(core.CalcFailed) << what;
    EXPECT_FALSE(core.Ready) << what;
    if (c.rate != nullptr) {
      EXPECT_EQ(core.Fields[1].Text, c.rate) << what;
      EXPECT_EQ(display.calls, (Calls{std::string("Label2: Rentefod pr. termin: ") + c.rate + " %",
                                      "ShowPanel3", "ShowTermTable"}))
          << what;
      EXPECT_FALSE(core.TermTableLines.empty());
    } else {
      EXPECT_EQ(display.problems, (Calls{c.problem})) << what;
      EXPECT_TRUE(core.TermTableLines.empty()) << what;
      EXPECT_TRUE(core.NoPanelFit) << what;
    }
  }
}

TEST_F(CoreTest, WorkedSearchStopsAtRelativePrecision) {
  ASSERT_TRUE(UnknownRate("1", "1000", "2", "1100"));
  EXPECT_NEAR(static_cast<double>(core.Fields[1].Value), 10.0000337, 1e-7);
}

TEST_F(CoreTest, FailedPreconditionClearsTheTableViewAndKeepsTheRateField) {
  ASSERT_TRUE(UnknownRate("1", "1000", "2", "1100"));
  const Extended found = core.Fields[1].Value;
  ASSERT_TRUE(Enter(4, "2..3") && Enter(5, "400"));
  display.Clear();
  core.Calculate();
  EXPECT_EQ(display.calls, (Calls{"ClearMemo1", "Problem: Slutbeløbet skal være mindst 500.00"}));
  EXPECT_EQ(core.Fields[1].Value, found);
  EXPECT_EQ(core.Fields[1].Text, "10.000");
  EXPECT_EQ(core.CalcKind, 5);
}

TEST_F(CoreTest, FailedSteppingLeavesTheViewAndKeepsTheLastTrialRate) {
  ASSERT_TRUE(UnknownRate("1", "1", "2", "100.95"));
  EXPECT_EQ(display.calls, (Calls{"Problem: Renten bliver større end 10000 %"}));
  EXPECT_NEAR(static_cast<double>(core.Fields[1].Value), 10000.01, 1e-6);
}

TEST_F(CoreTest, EqualTotalsPassAndEndAtZero) {
  ASSERT_TRUE(UnknownRate("1..2", "300", "3..5", "200"));
  EXPECT_EQ(core.Fields[1].Text, "0.000");
}

// Totals equal as typed pass, though in extended precision 3 times 1.1 is
// not 1 times 3.3 to the last bit; totals that differ in the last typed
// digit are still refused.
TEST_F(CoreTest, TotalsEqualAsTypedPassWhateverTheirBinaryProducts) {
  const SearchCase cases[] = {
      {"1..3", "1.1", "3", "3.3", "0.000", nullptr},
      {"1..7", "1.7", "7", "11.9", "0.000", nullptr},
      {"1..3", "1.10", "4..6", " 1.1", "0.000", nullptr},
      {"1..10", "0.7e1", "11", "70", "0.000", nullptr},
      {"1..7", "1.7", "7", "11.89", nullptr, "Slutbeløbet skal være mindst 11.90"},
      {"1..3", "1.1", "3", "3.29", nullptr, "Slutbeløbet skal være mindst 3.30"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.in) + " " + c.amount + " " + c.out + " " + c.outAmount;
    ASSERT_TRUE(UnknownRate(c.in, c.amount, c.out, c.outAmount)) << what;
    if (c.rate != nullptr) {
      EXPECT_TRUE(display.problems.empty()) << what << ": " << display.problems.front();
      EXPECT_EQ(core.Fields[1].Text, c.rate) << what;
    } else {
      EXPECT_EQ(display.problems, (Calls{c.problem})) << what;
    }
  }
  // Many: a number of terms times an amount with one or two decimals,
  // against the same total over another number of terms.
  int refusedBefore = 0;
  for (int k = 0; k < 400; ++k) {
    const int nIn = 1 + (k * 7) % 29, nOut = 1 + (k * 11) % 23;
    const long cents = 100 + (k * 7919L) % 100000;  // the input amount in cents
    if ((nIn * cents) % nOut != 0 || nIn * cents / nOut < 100) continue;
    const long outCents = nIn * cents / nOut;
    auto amount = [](long c) {
      return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    };
    const std::string in = "1.." + std::to_string(nIn);
    const std::string out = std::to_string(nIn + 1) + ".." + std::to_string(nIn + nOut);
    ASSERT_TRUE(
        UnknownRate(in.c_str(), amount(cents).c_str(), out.c_str(), amount(outCents).c_str()));
    const Extended totalIn = static_cast<Extended>(nIn) * (static_cast<Extended>(cents) / 100);
    const Extended totalOut = static_cast<Extended>(nOut) * (static_cast<Extended>(outCents) / 100);
    refusedBefore += totalIn > totalOut;
    EXPECT_TRUE(display.problems.empty())
        << in << " at " << amount(cents) << ", " << out << " at " << amount(outCents);
    EXPECT_EQ(core.Fields[1].Text, "0.000");
  }
  EXPECT_GT(refusedBefore, 0);  // the table holds cases the products alone would refuse
}

TEST_F(CoreTest, SearchFaults) {
  struct {
    const char* in;
    const char* amount;
    const char* out;
    const char* outAmount;
    const char* fault;
    int kind;
  } cases[] = {
      // No output terms: the least final amount is already a division by zero.
      {"1", "1000", "5..4", "1000", kDivisionByZeroText, 5},
      // A long output series at high trial rates makes a denominator 0.
      {"1", "1", "2..10000", "1000", kDivisionByZeroText, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in) + " " + c.amount + " " + c.out + " " + c.outAmount);
    ChooseMode(kUnknownRate);
    ASSERT_TRUE(Enter(2, c.in) && Enter(3, c.amount) && Enter(4, c.out) && Enter(5, c.outAmount));
    display.Clear();
    try {
      core.Calculate();
      ADD_FAILURE() << "no fault for " << c.out;
    } catch (const FloatFault& fault) {
      EXPECT_STREQ(fault.what(), c.fault);
    }
    EXPECT_EQ(core.CalcKind, c.kind);
    EXPECT_FALSE(core.CalcFailed);
    EXPECT_FALSE(core.Ready);
  }
}

}  // namespace
}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation's numbers: the traced formula reproduces the shown result
// in every kind, the balance runs from 0 to 0 within a stated tolerance,
// its rows add up in whole øre, and the record behind it only follows
// successful calculations.
#include "derivation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core_fixture.h"
#include "float_fault.h"
#include "number_text.h"
#include "whole_rounding.h"

namespace talvo::test {
namespace {

class DerivationTest : public CoreTest {
 protected:
  DerivationNumbers Derive() { return ComputeDerivation(core.LastCalculation); }

  // The largest magnitude the balance deals with: its balances and amounts.
  static Extended Scale(const DerivationNumbers& d) {
    Extended scale = std::max(d.record.inputAmount, Abs(d.record.outputAmount));
    for (const Extended c : d.closing) scale = std::max(scale, Abs(c));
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
      ASSERT_TRUE(KnownRate(c.rate, c.in, c.amount, c.out, two)) << c.what;
      const DerivationNumbers d = Derive();
      ASSERT_TRUE(d.valid) << c.what;
      EXPECT_EQ(d.record.kind, c.kind) << c.what;
      ASSERT_EQ(d.trace.steps.size(), c.steps) << c.what;
      EXPECT_EQ(d.zeroRateForm, c.kind != 1 && c.steps < 3) << c.what;
      // The very value the calculation stored, and its shown text.
      EXPECT_EQ(d.trace.steps.back(), core.Fields[5].Value) << c.what;
      EXPECT_EQ(FormatAmount(0, two, d.trace.steps.back()), core.Fields[5].Text) << c.what;
    }
  }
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
      {true, "5", "1", "1000", "5"},
      {true, "5", "1..3", "100", "5"},
      {true, "5", "1", "1000", "2..4"},
      {true, "5", "1..2", "100", "3..5"},
      {true, "0", "1..12", "1000", "13..24"},
      {true, "5", "10", "1000", "1"},
      {true, "3", "1..5", "100", "3..8"},
      {true, "0.5", "0", "100000", "1..120"},
      {true, "100", "1", "10000000", "21"},
      {true, "5", "0..10000", "1000", "1..10000"},
      {true, "50", "0..5000", "1", "5001..10000"},
      {false, "1", "1000", "2", "1100"},
      {false, "1", "10000", "2..13", "1000"},
      {false, "1..12", "1000", "24", "15000"},
      {false, "1..12", "100", "12..24", "100"},
      {false, "1..12", "1000", "13..24", "1000"},
      {false, "0", "100000", "1..120", "1000"},
      {false, "1", "1", "2", "100.85"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.a) + " " + c.b + " " + c.c + " " + c.d;
    if (c.known) {
      ASSERT_TRUE(KnownRate(c.a, c.b, c.c, c.d)) << what;
    } else {
      ASSERT_TRUE(UnknownRate(c.a, c.b, c.c, c.d)) << what;
    }
    const DerivationNumbers d = Derive();
    ASSERT_FALSE(d.closing.empty()) << what;
    const Extended scale = Scale(d);
    if (c.known) {
      EXPECT_LE(Abs(d.startBalance), 1e-12L * scale) << what;
      EXPECT_EQ(d.closing.back(), 0.0L) << what;
      const CalculationRecord& r = d.record;
      for (size_t i = 0; i < d.closing.size(); ++i) {
        const int64_t t = d.firstTerm + static_cast<int64_t>(i);
        const Extended opening = i == 0 ? d.startBalance : d.closing[i - 1];
        const Extended in = r.inputFirst <= t && t <= r.inputLast ? r.inputAmount : 0.0L;
        const Extended out = r.outputFirst <= t && t <= r.outputLast ? r.outputAmount : 0.0L;
        const Extended forward = opening * (1 + d.balanceRate) + in - out;
        const Extended size = std::max({Abs(opening), Abs(d.closing[i]), in, out});
        ASSERT_LE(Abs(forward - d.closing[i]), 1e-15L * size) << what << " row " << i;
      }
    } else {
      EXPECT_EQ(d.startBalance, 0.0L) << what;
      EXPECT_LE(Abs(d.closing.back()), 1e-5L * scale) << what;
    }
    EXPECT_EQ(
        d.closing.size(),
        static_cast<size_t>(std::max(d.record.inputLast, d.record.outputLast) - d.firstTerm + 1))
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
      ASSERT_TRUE(KnownRate(c.a, c.b, c.c, c.d));
    } else {
      ASSERT_TRUE(UnknownRate(c.a, c.b, c.c, c.d));
    }
    const DerivationNumbers d = Derive();
    ASSERT_TRUE(d.cents.used);
    EXPECT_EQ(d.cents.difference, c.difference);
    EXPECT_EQ(d.cents.remainder, c.remainder);
    EXPECT_EQ(d.verdict.noRateFits, c.remainder != 0);
    EXPECT_EQ(d.cents.closing.back(), c.remainder);
    auto ore = [](Extended kr) { return std::llround(ToLongDouble(kr * 100.0L)); };
    for (size_t i = 0; i < d.closing.size(); ++i) {
      SCOPED_TRACE(i);
      const BalanceRow row = BalanceRowAt(d, i);
      EXPECT_EQ(ore(row.opening) + ore(row.interest) + ore(row.paidIn) - ore(row.paidOut),
                ore(row.closing));
      EXPECT_EQ(
          ore(row.interest),
          std::llround(ToLongDouble(static_cast<Extended>(ore(row.opening)) * d.balanceRate)));
      const bool last = i + 1 == d.closing.size();
      if (row.paysOut && !(last && c.difference != 0)) {
        EXPECT_EQ(ore(row.paidOut), std::llround(ToLongDouble(d.record.outputAmount * 100.0L)));
      }
      if (row.paysIn && !(last && c.difference != 0 && !row.paysOut)) {
        EXPECT_EQ(ore(row.paidIn), std::llround(ToLongDouble(d.record.inputAmount * 100.0L)));
      }
    }
  }
}

TEST_F(DerivationTest, LargestBalanceIsComputedBackward) {
  ASSERT_TRUE(KnownRate("5", "0..10000", "1000", "1..10000"));
  const DerivationNumbers d = Derive();
  ASSERT_EQ(d.closing.size(), kMaxBalanceRows);
  EXPECT_EQ(d.firstTerm, 0);
  // 1000 stays in the account until the last terms pay it out.
  EXPECT_EQ(BalanceAmountText(d.closing[5000]), "1000.00");
  EXPECT_EQ(BalanceAmountText(d.closing[9999]), "47.62");
  EXPECT_TRUE(d.verdict.precisionNote);
  EXPECT_TRUE(d.verdict.shownIsComputed);
}

// A picture of the balance shows the balance the table shows: in øre,
// ending at 0.00, where the full-precision balance ends a little off 0 (a
// loan of 50000 at term 0 paid back with 2300 over terms 1..24 ends at
// -0.014472 at the rate found). Where the table shows full precision, so
// does the picture.
TEST_F(DerivationTest, ShownClosingIsTheTablesBalance) {
  ASSERT_TRUE(UnknownRate("0", "50000", "..24", "2300"));
  const DerivationNumbers d = Derive();
  ASSERT_TRUE(d.cents.used);
  const std::vector<Extended> shown = ShownClosing(d);
  ASSERT_EQ(shown.size(), d.closing.size());
  EXPECT_LT(d.closing.back(), -0.01L);
  EXPECT_EQ(shown.back(), 0.0L);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], BalanceRowAt(d, i).closing) << "row " << i;
  }

  ASSERT_TRUE(KnownRate("100", "1", "10000000", "40"));  // balances beyond 1e10
  const DerivationNumbers large = Derive();
  ASSERT_FALSE(large.cents.used);
  EXPECT_EQ(ShownClosing(large), large.closing);
}

TEST_F(DerivationTest, RecordFollowsOnlySuccessfulCalculations) {
  EXPECT_FALSE(ComputeDerivation(core.LastCalculation).valid);
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "5"));
  EXPECT_EQ(display.calculationsDone, 1);
  EXPECT_EQ(core.LastCalculation.outputAmountText, "348");

  ASSERT_TRUE(KnownRate("102", "1", "1", "10000"));  // overflow message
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

  ASSERT_TRUE(UnknownRate("1..12", "100", "6..10", "500"));  // a precondition fails
  EXPECT_EQ(display.calculationsDone, 0);
  EXPECT_EQ(core.LastCalculation.rateMode, kKnownRate);
}

// The øre balance's rounding is std::round's to the bit, at the margins
// where the shortcut could part from it: ties either side of zero, the
// values just below and above a tie, signed zeros and the ends of the range
// the balance uses.
TEST(WholeRounding, IsStdRoundToTheBit) {
  std::vector<long double> values = {0.0L,  -0.0L,         0.3L,          -0.3L,
                                     0.5L,  -0.5L,         1.5L,          -1.5L,
                                     2.5L,  -2.5L,         123456789.5L,  -123456788.5L,
                                     1e12L, 2e12L - 0.5L,  -2e12L + 0.5L, 4503599627370495.5L,
                                     1e18L, -1e18L + 0.5L, 0.49999L,      1e-30L};
  const size_t given = values.size();
  for (size_t i = 0; i < given; ++i) {
    const long double v = values[i];
    values.push_back(std::nextafter(v, 1e30L));
    values.push_back(std::nextafter(v, -1e30L));
  }
  for (const long double v : values) {
    SCOPED_TRACE(static_cast<double>(v));
    const long double mine = RoundHalfAway(v);
    const long double library = std::round(v);
    EXPECT_EQ(mine, library);
    EXPECT_EQ(std::signbit(mine), std::signbit(library));
  }
}

}  // namespace
}  // namespace talvo::test

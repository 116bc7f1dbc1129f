// SPDX-License-Identifier: GPL-3.0-or-later
// Settling where the rate search ends: whenever it gives a bracket, that is
// the search's own last bracket to the last bit; where the search fails or
// faults it gives none. Checked on a table of named entries and on a sweep
// of generated ones against the search itself.
#include "rate_settling.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/recording_display.h"
#include "erkl.h"
#include "float_fault.h"
#include "text_reading.h"

namespace talvo::test {
namespace {

// The search run whole on a core, and the settling of the same entries:
// without an estimate, from the rate the search shows (or 1 % where it
// fails), and from a wrong estimate.
struct Compared {
  bool entered = false;  // every entry was accepted
  std::string refused;   // else the field and text refused first
  bool found = false;    // the search found a rate
  Extended low = 0, high = 0;
  std::string rateText;
  Extended rate = 0;
  std::array<std::optional<SearchEnd>, 3> settled;
  std::optional<Extended> settledRate;
  std::array<std::optional<FoundRateBounds>, 3> bounds;  // from the same estimates
};

Compared Compare(const std::string& in, const std::string& amount, const std::string& out,
                 const std::string& outAmount) {
  Compared c;
  RecordingDisplay display;
  Erkl core(&display);
  core.TermTableWanted = false;
  core.ChooseMode(kUnknownRate);
  const struct {
    int field;
    const char* name;
    const std::string& text;
  } entries[] = {{kInputTermsField, "input terms", in},
                 {kInputAmountField, "input amount", amount},
                 {kOutputTermsField, "output terms", out},
                 {kOutputAmountField, "output amount", outAmount}};
  for (const auto& entry : entries) {
    if (!core.EnterText(entry.field, entry.text)) {
      c.refused = std::string(entry.name) + " \"" + entry.text + '"';
      return c;
    }
  }
  c.entered = true;
  c.settledRate = core.SettledRate();
  core.UpdateReadiness();
  display.Clear();
  try {
    core.Calculate();
    c.found = display.problems.empty() && core.LastCalculation.valid;
  } catch (const FloatFault&) {
    c.found = false;
  }
  if (c.found) {
    c.low = core.LastCalculation.searchLow;
    c.high = core.LastCalculation.searchHigh;
    c.rateText = core.LastCalculation.rateText;
    c.rate = core.LastCalculation.rate;
  }
  FormulaInput shape;
  shape.kind = core.ShapeKind();
  shape.input = core.Terms(kInputTermsField);
  shape.output = core.Terms(kOutputTermsField);
  shape.inputAmount = core.Fields[kInputAmountField].Value;
  Extended shown = 1;
  if (c.found) shown = ReadDecimal(c.rateText).value;
  const Extended estimates[] = {0, shown, shown * 3 + 1};
  for (size_t k = 0; k < c.settled.size(); ++k) {
    c.settled[k] = SettleRateSearch(shape, core.Fields[kOutputAmountField].Value, estimates[k]);
    c.bounds[k] = BoundFoundRate(shape, core.Fields[kOutputAmountField].Value, estimates[k]);
  }
  return c;
}

// A Extended with every bit of its significand in the digits.
std::string Exact(Extended value) {
  std::ostringstream text;
  text << std::setprecision(std::numeric_limits<long double>::max_digits10) << ToLongDouble(value);
  return text.str();
}

// Whether each settled bracket is the search's, bit for bit. Every mismatch
// is named in the failure, with the estimate it was settled from.
::testing::AssertionResult SettledAsSearched(const Compared& c) {
  if (!c.entered) return ::testing::AssertionFailure() << "the core refused the " << c.refused;
  std::ostringstream mismatches;
  if (c.settled[0].has_value() != c.settledRate.has_value()) {
    mismatches << "\n  without an estimate: " << (c.settled[0] ? "a bracket" : "no bracket")
               << ", but " << (c.settledRate ? "a settled rate" : "no settled rate");
  }
  static constexpr const char* kEstimates[] = {"no estimate", "the rate shown", "a wrong estimate"};
  for (size_t k = 0; k < c.settled.size(); ++k) {
    const std::optional<SearchEnd>& settled = c.settled[k];
    if (!c.found) {
      if (settled) mismatches << "\n  from " << kEstimates[k] << ": settled where the search fails";
    } else if (settled) {
      if (settled->low != c.low) {
        mismatches << "\n  from " << kEstimates[k] << ": low " << Exact(settled->low)
                   << ", searched " << Exact(c.low);
      }
      if (settled->high != c.high) {
        mismatches << "\n  from " << kEstimates[k] << ": high " << Exact(settled->high)
                   << ", searched " << Exact(c.high);
      }
    }
  }
  for (size_t k = 0; k < c.bounds.size(); ++k) {
    const std::optional<FoundRateBounds>& bounds = c.bounds[k];
    if (!bounds) continue;
    if (!c.found) {
      mismatches << "\n  from " << kEstimates[k] << ": bounds where the search fails";
    } else if (!(bounds->low <= c.rate && c.rate <= bounds->high)) {
      mismatches << "\n  from " << kEstimates[k] << ": the rate found " << Exact(c.rate)
                 << " is outside the bounds " << Exact(bounds->low) << " to "
                 << Exact(bounds->high);
    }
  }
  if (c.settledRate && *c.settledRate != c.rate) {
    mismatches << "\n  settled rate " << Exact(*c.settledRate) << ", searched " << Exact(c.rate);
  }
  if (mismatches.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "settled otherwise than searched:" << mismatches.str();
}

bool AllSettled(const Compared& c) { return c.settled[0] && c.settled[1] && c.settled[2]; }
bool AllBounded(const Compared& c) { return c.bounds[0] && c.bounds[1] && c.bounds[2]; }

TEST(RateSettling, NamedEntries) {
  struct Row {
    const char* what;
    const char* in;
    const char* amount;
    const char* out;
    const char* outAmount;
    bool settles;  // ordinary entries must be settled, not searched
  } rows[] = {
      {"one term to one term", "1", "1000", "2", "1100", true},
      {"one term to one term, two terms on", "1", "1000", "3", "1210", true},
      {"one term to a series", "1", "10000", "2..13", "1000", true},
      {"one term to a series from its own term", "1", "10000", "1..12", "1000", true},
      {"a series to one term", "1..12", "1000", "24", "15000", true},
      {"a series to a series from its last term", "1..12", "100", "12..24", "100", true},
      {"a series to a later series", "1..12", "100", "13..36", "150", true},
      {"negative terms", "-5..-1", "100", "0..4", "120", true},
      {"long ranges", "0..5000", "1000", "5000..10000", "2000", true},
      {"a high rate", "1", "1", "2", "50", true},
      {"a rate above the second trial rate", "1..12", "100", "13..24", "250", true},
      {"a rate below the lowest trial rate", "1..12", "10000", "13..24", "10001", true},
      {"near the limit of 10000 %", "1", "1", "2", "100.85", false},
      {"beyond the limit", "1", "1", "2", "100.95", false},
      {"far beyond the limit", "1", "1", "2", "10000000", false},
      {"equal totals: the search closes in on zero", "1..2", "300", "3..5", "200", false},
      {"equal totals of two series", "1..12", "1000", "13..24", "1000", false},
      {"almost no interest", "1", "1", "2", "1.0000001", false},
      {"a hair above equal totals", "1..12", "1000", "13..24", "1000.001", false},
      {"a repayment that does not move with the rate", "1", "1000", "1", "1100", false},
      {"a repayment before the payout ends", "1..12", "100", "6..10", "500", false},
      {"a repayment below the payout's total", "1", "1000", "2..3", "400", false},
      {"no repayment terms: a fault", "1", "1000", "5..4", "1000", false},
      {"a denominator of 0 at high trial rates", "1", "1", "2..10000", "1000", false},
      {"a payout range backwards", "5..1", "100", "6..10", "100", false},
      {"growth factors near the guard", "-10000", "1", "10000", "10000000", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Compared c = Compare(row.in, row.amount, row.out, row.outAmount);
    EXPECT_TRUE(SettledAsSearched(c));
    if (row.settles) {
      EXPECT_TRUE(AllSettled(c)) << "searched, not settled";
      EXPECT_TRUE(AllBounded(c)) << "not bounded";
    }
  }
}

// A number as typed, with a decimal point in every locale.
std::string Text(Extended value, std::chars_format format, int precision) {
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, ToLongDouble(value), format, precision).ptr;
  return std::string(buffer, end);
}

// Entries of every shape, with repayments from a hair above the payout's
// total to many times it, written as a user might type them.
TEST(RateSettling, GeneratedEntries) {
  uint64_t state = 20240611;
  auto next = [&](uint64_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int64_t>((state >> 33) % n);
  };
  const Extended amounts[] = {1, 100, 12345.67L, 10000000};
  int settled = 0, bounded = 0, found = 0;
  for (int i = 0; i < 3000; ++i) {
    const int64_t i1 = next(40) - 10;
    const int64_t i2 = i1 + (next(3) == 0 ? 0 : next(60));
    const int64_t o1 = i2 + next(3) * next(15);
    const int64_t o2 = o1 + (next(3) == 0 ? 0 : next(60));
    const Extended A = amounts[next(4)];
    const Extended total = A * static_cast<Extended>(i2 - i1 + 1);
    const Extended least = total / static_cast<Extended>(o2 - o1 + 1);
    // From 1e-9 to 10 times above the least repayment, on a log scale.
    const Extended excess = std::pow(10.0L, -9.0L + static_cast<long double>(next(1000)) / 100);
    const std::string outAmount = Text(least * (1 + excess), std::chars_format::general, 10);
    const std::string amount = Text(A, std::chars_format::fixed, 2);
    auto range = [](int64_t a, int64_t b) {
      return a == b ? std::to_string(a) : std::to_string(a) + ".." + std::to_string(b);
    };
    const std::string what = range(i1, i2) + " " + amount + " " + range(o1, o2) + " " + outAmount;
    SCOPED_TRACE(what);
    const Compared c = Compare(range(i1, i2), amount, range(o1, o2), outAmount);
    if (!c.entered) continue;  // beyond an amount's limits
    ASSERT_TRUE(SettledAsSearched(c));
    found += c.found;
    settled += AllSettled(c);
    bounded += AllBounded(c);
  }
  // Most generated entries are ordinary: the settling must not quietly
  // hand them all back to the search.
  EXPECT_GT(settled, found * 3 / 4) << settled << " settled of " << found << " found";
  EXPECT_GT(bounded, found * 3 / 4) << bounded << " bounded of " << found << " found";
}

// The formula's value at a known rate lies within its bounds from the
// closed form, for ranges in any order and rates from near 0 to the limit.
TEST(RateSettling, KnownRateAmountsLieWithinTheirBounds) {
  uint64_t state = 1999;
  auto next = [&](uint64_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int64_t>((state >> 33) % n);
  };
  int bounded = 0, calculated = 0;
  for (int i = 0; i < 3000; ++i) {
    const int64_t i1 = next(200) - 100;
    const int64_t i2 = i1 + (next(3) == 0 ? 0 : next(300));
    const int64_t o1 = next(400) - 100;
    const int64_t o2 = o1 + (next(3) == 0 ? 0 : next(300));
    // From 1e-6 % to 1000 %, on a log scale.
    const Extended rate = std::pow(10.0L, -6.0L + static_cast<long double>(next(900)) / 100);
    FormulaInput in;
    in.input = {i1, i2};
    in.output = {o1, o2};
    in.kind = 1 + (i2 > i1 ? 1 : 0) + (o2 > o1 ? 2 : 0);
    in.inputAmount = static_cast<Extended>(1 + next(10000000));
    in.ratePercent = rate;
    SCOPED_TRACE(::testing::Message() << i1 << ".." << i2 << " " << Exact(in.inputAmount) << " "
                                      << o1 << ".." << o2 << " at " << Exact(rate) << " %");
    FormulaValue value;
    try {
      value = EvaluateFormula(in);
    } catch (const FloatFault&) {
      continue;
    }
    if (value.tooLarge) continue;
    ++calculated;
    const std::optional<ValueBounds> bounds = BoundFormulaValue(in);
    if (!bounds) continue;
    ++bounded;
    ASSERT_LE(bounds->low, value.value);
    ASSERT_GE(bounds->high, value.value);
  }
  EXPECT_GT(bounded, calculated * 3 / 4) << bounded << " bounded of " << calculated;
}

}  // namespace
}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Round trip through both modes: the amount computed with a known rate,
// given back as the output amount with the rate unknown, is searched back
// to that rate within the search's relative precision.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "erkl.h"

namespace talvo {
namespace {

struct Ranges {
  int32_t i1, i2, o1, o2;
};

void SetTerms(Erkl& core, const Ranges& r) {
  core.Fields[2].FirstTerm = r.i1;
  core.Fields[2].LastTerm = r.i2;
  core.Fields[4].FirstTerm = r.o1;
  core.Fields[4].LastTerm = r.o2;
}

// Term ranges of up to 600 terms in each of the four shapes.
std::vector<Ranges> Shapes() {
  std::vector<Ranges> shapes;
  for (int32_t n : {2, 3, 12, 60, 240, 600}) {
    shapes.push_back({1, 1, n, n});            // one term to one term
    shapes.push_back({1, n, n + 1, n + 1});    // a series to one term
    shapes.push_back({1, n, n, n});            // a series ending where it is paid out
    shapes.push_back({1, 1, 2, n + 1});        // one term to a series
    shapes.push_back({1, 1, 1, n});            // paid out from the same term on
    shapes.push_back({1, n, n + 1, 2 * n});    // a series to a series
    shapes.push_back({1, n / 2, n, n + 600});  // a short series to a long one
  }
  return shapes;
}

TEST(RoundTrip, SearchFindsTheRateBack) {
  const Extended rates[] = {0.1L, 0.25L, 0.5L, 1, 2, 3.5L, 5, 8, 10, 15, 20, 30, 42, 50};
  for (const Ranges& ranges : Shapes()) {
    for (const Extended rate : rates) {
      Erkl core;
      core.ChooseMode(kKnownRate);
      SetTerms(core, ranges);
      core.Fields[1].Value = rate;
      core.Fields[3].Value = 1000;
      core.ChooseCalcKind();
      const Extended amount = core.EvaluateKind();
      ASSERT_FALSE(core.CalcFailed);

      core.ChooseMode(kUnknownRate);
      for (int f = 2; f <= 5; ++f) core.Fields[f].Valid = true;
      core.Fields[1].Value = -1;
      core.Fields[5].Value = amount;
      core.Fields[5].Text = "given";
      core.UpdateReadiness();
      ASSERT_TRUE(core.Ready);
      core.Calculate();
      const Extended found = core.Fields[1].Value;
      EXPECT_LE(Abs(found - rate) / rate, 1e-5L)
          << "rate " << static_cast<double>(rate) << " terms " << ranges.i1 << ".." << ranges.i2
          << " -> " << ranges.o1 << ".." << ranges.o2 << " found " << static_cast<double>(found);
    }
  }
}

}  // namespace
}  // namespace talvo

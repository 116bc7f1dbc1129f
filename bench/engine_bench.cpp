// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the calculation core: one growth factor, one series-to-series
// evaluation, the longest and a typical rate search, the largest term table,
// and the derivation of the largest calculation against its balance
// recursion alone and against the same recursion in whole øre.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "derivation_words.h"
#include "erkl.h"
#include "largest_report.h"
#include "whole_rounding.h"

namespace {

using talvo::Erkl;

void SetUpUnknownRate(Erkl& core, const char* in, const char* amount, const char* out,
                      const char* outAmount) {
  core.ChooseMode(talvo::kUnknownRate);
  core.EnterText(2, in);
  core.EnterText(3, amount);
  core.EnterText(4, out);
  core.EnterText(5, outAmount);
}

void BM_GrowthFactor(benchmark::State& state) {
  Erkl core;
  long double x = 0.05L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(core.GrowthFactor(120, x));
  }
}
BENCHMARK(BM_GrowthFactor);

void BM_EvaluateKind4(benchmark::State& state) {
  Erkl core;
  talvo::bench::EnterKnownRate(core, "5", "1..12", "100", "13..24");
  core.ChooseCalcKind();
  for (auto _ : state) benchmark::DoNotOptimize(core.EvaluateKind());
}
BENCHMARK(BM_EvaluateKind4);

void BM_SearchRateWorst(benchmark::State& state) {
  Erkl core;
  SetUpUnknownRate(core, "1", "1", "2", "10000000");
  uint64_t perSearch = 0;
  for (auto _ : state) {
    const uint64_t before = core.GrowthFactorCount;
    core.CalcKind = talvo::kRateSearchKind;
    core.SearchRate();
    core.CalcFailed = false;
    perSearch = core.GrowthFactorCount - before;
  }
  state.counters["growth_factors"] = static_cast<double>(perSearch);
}
BENCHMARK(BM_SearchRateWorst);

void BM_SearchRateTypical(benchmark::State& state) {
  Erkl core;
  SetUpUnknownRate(core, "1..12", "100", "12..24", "100");
  for (auto _ : state) {
    core.CalcKind = talvo::kRateSearchKind;
    core.SearchRate();
    benchmark::DoNotOptimize(core.Fields[1].Value);
  }
}
BENCHMARK(BM_SearchRateTypical);

void BM_BuildTermTable10000(benchmark::State& state) {
  Erkl core;
  talvo::bench::EnterKnownRate(core, "5", "0..10000", "1000", "1..10000");
  core.Fields[5].Text = "1234.56";
  for (auto _ : state) {
    core.BuildTermTable();
    benchmark::DoNotOptimize(core.TermTableLines.data());
  }
  state.counters["lines"] = static_cast<double>(core.TermTableLines.size());
}
BENCHMARK(BM_BuildTermTable10000);

// The largest calculation a user can type: input 0..10000 against output
// 1..10000 at 5 %.
void LargestCalculation(Erkl& core) {
  talvo::bench::EnterKnownRate(core, "5", "0..10000", "1000", "1..10000");
  core.Calculate();
}

void BM_DerivationLargest(benchmark::State& state) {
  Erkl core;
  LargestCalculation(core);
  size_t rows = 0;
  for (auto _ : state) {
    const talvo::Derivation d = talvo::BuildDerivation(core.LastCalculation);
    rows = d.closing.size();
    benchmark::DoNotOptimize(d.closing.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DerivationLargest)->Unit(benchmark::kMicrosecond);

// The floor of the derivation: closing = opening (1 + r) + in - out over
// the same terms, each balance kept, nothing else.
void BM_BalanceRecursionLargest(benchmark::State& state) {
  Erkl core;
  LargestCalculation(core);
  const talvo::CalculationRecord& c = core.LastCalculation;
  const talvo::Extended g = 1.0L + c.rate / 100.0L;
  for (auto _ : state) {
    std::vector<talvo::Extended> closing(10001);
    talvo::Extended balance = 0;
    for (int64_t t = 0; t <= 10000; ++t) {
      const talvo::Extended in = c.inputFirst <= t && t <= c.inputLast ? c.inputAmount : 0.0L;
      const talvo::Extended out = c.outputFirst <= t && t <= c.outputLast ? c.outputAmount : 0.0L;
      balance = balance * g + in - out;
      closing[static_cast<size_t>(t)] = balance;
    }
    benchmark::DoNotOptimize(closing.data());
  }
}
BENCHMARK(BM_BalanceRecursionLargest)->Unit(benchmark::kMicrosecond);

// The floor of the derivation's balance in whole øre, which its table
// shows: the same terms in one pass, each term's interest rounded to the
// øre (half away from zero) with the table balance's own rounding, each balance
// kept, no texts. The derivation's core should stay within twice this.
// A term's interest in whole øre, rounded as the derivation rounds it: the
// quick way on the hardware type, the type's own on the software one.
talvo::Extended CentInterest(talvo::Extended exact) {
#if TALVO_HARDWARE_EXTENDED_TYPE
  return talvo::RoundHalfAway(exact);
#else
  return talvo::Round(exact);
#endif
}

void BM_CentRecursionLargest(benchmark::State& state) {
  Erkl core;
  LargestCalculation(core);
  const talvo::CalculationRecord& c = core.LastCalculation;
  const talvo::Extended r = c.rate / 100.0L;
  const auto in = static_cast<int64_t>(talvo::Round(c.inputAmount * 100.0L));
  const auto out = static_cast<int64_t>(talvo::Round(c.outputAmount * 100.0L));
  for (auto _ : state) {
    std::vector<int64_t> closing(10001);
    int64_t balance = 0;
    for (int64_t t = 0; t <= 10000; ++t) {
      const auto interest =
          static_cast<int64_t>(CentInterest(static_cast<talvo::Extended>(balance) * r));
      balance += interest + (c.inputFirst <= t && t <= c.inputLast ? in : 0) -
                 (c.outputFirst <= t && t <= c.outputLast ? out : 0);
      closing[static_cast<size_t>(t)] = balance;
    }
    benchmark::DoNotOptimize(closing.data());
  }
}
BENCHMARK(BM_CentRecursionLargest)->Unit(benchmark::kMicrosecond);

}  // namespace

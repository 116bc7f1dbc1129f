// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the calculation core: one growth factor, one series-to-series
// evaluation, the longest and a typical rate search, the largest term table.
#include <benchmark/benchmark.h>

#include <string>

#include "erkl.h"
#include "largest_report.h"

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

}  // namespace

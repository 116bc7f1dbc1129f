// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of composing the largest report (input 0..10000, output 1..10000).
#include <benchmark/benchmark.h>

#include "erkl.h"
#include "largest_report.h"
#include "report.h"

namespace {

void BM_BuildReport10000(benchmark::State& state) {
  talvo::Erkl core;
  talvo::bench::LargestReport(core);
  for (auto _ : state) {
    talvo::BuildReport(core, "Opgave 1");
    benchmark::DoNotOptimize(core.ReportLines.data());
  }
  state.counters["lines"] = static_cast<double>(core.ReportLines.size());
}
BENCHMARK(BM_BuildReport10000);

}  // namespace

// Cost of composing the largest report (input 0..10000, output 1..10000).
#include <benchmark/benchmark.h>

#include "erkl.h"
#include "report.h"

namespace {

void BM_BuildReport10000(benchmark::State& state) {
  talvo::Erkl core;
  core.RateMode = talvo::kKnownRate;
  core.InitFieldTable(talvo::kKnownRate);
  const char* entries[] = {"5", "0..10000", "1000", "1..10000"};
  for (int f = 1; f <= 4; ++f) {
    core.CurrentField = f;
    core.EntryText = entries[f - 1];
    core.AcceptEntry();
  }
  core.UpdateReadiness();
  core.Calculate();
  for (auto _ : state) {
    talvo::BuildReport(core, "Opgave 1");
    benchmark::DoNotOptimize(core.ReportLines.data());
  }
  state.counters["lines"] = static_cast<double>(core.ReportLines.size());
}
BENCHMARK(BM_BuildReport10000);

}  // namespace

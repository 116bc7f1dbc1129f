// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of composing the largest report (input 0..10000, output 1..10000),
// and of reading a calculation file of 10000 calculations with every entry
// and result checked (the reader's share of opening it in the desktop
// program).
#include <benchmark/benchmark.h>

#include "calculation_file.h"
#include "calculation_file_10000.h"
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

void BM_ReadCalculationFile10000(benchmark::State& state) {
  const std::string text = talvo::bench::CalculationFile10000();
  size_t listed = 0;
  for (auto _ : state) {
    const talvo::CalculationFileContents contents = talvo::ReadCalculationFile(text);
    if (contents.FirstProblem()) state.SkipWithError("the file was refused");
    listed = contents.calculations.size();
  }
  state.counters["calculations"] = static_cast<double>(listed);
}
BENCHMARK(BM_ReadCalculationFile10000)->Unit(benchmark::kMillisecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's heaviest work, timed: the rate search over the longest
// ranges, and a 10000-term calculation with its derivation and balance CSV.
// Built twice, natively (the desktop's arithmetic) and as WebAssembly (run
// under node); scripts/bench runs both and prints the ratio. Prints one
// line per workload: its name and the median time in microseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "balance_csv.h"
#include "derivation.h"
#include "erkl.h"

namespace {

using talvo::Erkl;

// One calculation as the page runs it: mode, the four texts, calculate.
std::string Calculate(int mode, const std::vector<std::string>& texts) {
  Erkl core;
  core.ChooseMode(mode);
  const int first = mode == talvo::kKnownRate ? 1 : 2;
  for (int i = 0; i < 4; ++i) core.EnterText(first + i, texts[i]);
  core.UpdateReadiness();
  core.Calculate();
  return core.Fields[core.UnknownField].Text;
}

// The work is first run untimed for a while: a WebAssembly engine starts
// with quickly compiled code and puts in its optimized code as the work
// proves hot, which is the code a page that has been used a moment runs.
template <typename Work>
double MedianMicroseconds(int runs, Work work) {
  const auto warm = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < warm) work();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  size_t sink = 0;
  const double search = MedianMicroseconds(15, [&] {
    sink += Calculate(talvo::kUnknownRate, {"1", "1000", "2..10000", "1"}).size();
    sink += Calculate(talvo::kUnknownRate, {"1..5000", "10000000", "5001..10000", "1"}).size();
  });
  const double table = MedianMicroseconds(5, [&] {
    Erkl core;
    core.ChooseMode(talvo::kKnownRate);
    core.EnterText(1, "0.5");
    core.EnterText(2, "1..5000");
    core.EnterText(3, "10000000");
    core.EnterText(4, "5001..10000");
    core.UpdateReadiness();
    core.Calculate();
    const talvo::Derivation d = talvo::BuildDerivation(core.LastCalculation);
    sink += core.TermTableLines.size() + talvo::BalanceCsv(d).size();
  });
  std::printf("rate_search %.1f\ntable_10000_csv %.1f\n", search, table);
  return sink == 0 ? 1 : 0;
}

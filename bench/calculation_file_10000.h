// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's large set for the benchmarks: 10000 calculations in both
// modes, each with its heading and the result line that the reader checks
// against the core.
#pragma once

#include <string>
#include <vector>

#include "calculation_file.h"
#include "calculation_list.h"
#include "erkl.h"

namespace talvo::bench {

inline std::string CalculationFile10000() {
  Erkl core;
  std::vector<ListedCalculation> calculations;
  for (int i = 0; i < 10000; ++i) {
    ListedCalculation c;
    const int first = 1 + i % 12;
    const std::string in = std::to_string(first) + ".." + std::to_string(first + 11);
    const std::string out = std::to_string(first + 12) + ".." + std::to_string(first + 23);
    const std::string amount = std::to_string(100 + i);
    if (i % 2 == 0) {
      c.rateMode = kKnownRate;
      c.entries = {std::to_string(1 + i % 9) + "." + std::to_string(i % 10), in, amount, out, ""};
      c.twoDecimals = i % 4 == 0;
    } else {
      c.rateMode = kUnknownRate;
      c.entries = {"", in, amount, out, std::to_string(110 + i)};
    }
    EnterListed(core, c);
    core.UpdateReadiness();
    core.Calculate();
    calculations.push_back(ListedFrom(core, "Opgave " + std::to_string(i + 1)));
  }
  return WriteCalculationFile(calculations);
}

}  // namespace talvo::bench

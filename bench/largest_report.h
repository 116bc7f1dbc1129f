// SPDX-License-Identifier: GPL-3.0-or-later
// The largest calculation a user can type (rate 5, input terms 0..10000
// at 1000, output terms 1..10000) with its report built, for the benchmarks.
#pragma once

#include "erkl.h"
#include "report.h"

namespace talvo::bench {

inline void EnterKnownRate(Erkl& core, const char* rate, const char* in, const char* amount,
                           const char* out) {
  core.ChooseMode(kKnownRate);
  const char* entries[] = {rate, in, amount, out};
  for (int f = 1; f <= 4; ++f) core.EnterText(f, entries[f - 1]);
  core.UpdateReadiness();
}

inline void LargestReport(Erkl& core, const std::string& heading = "") {
  EnterKnownRate(core, "5", "0..10000", "1000", "1..10000");
  core.Calculate();
  BuildReport(core, heading);
}

}  // namespace talvo::bench

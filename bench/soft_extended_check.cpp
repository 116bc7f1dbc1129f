// SPDX-License-Identifier: GPL-3.0-or-later
// The long comparison of the software extended number with the x86-64
// hardware: COUNT operand pairs through every operation (default 300
// million) and COUNT / 1000 decimal texts each way, from a seed; the test
// runs a sample of the same. Prints the first disagreement and exits 1,
// or the counts and exits 0.
//
//   soft_extended_check [COUNT] [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "soft_extended_compare.h"

int main(int argc, char** argv) {
#if defined(TALVO_HARDWARE_EXTENDED)
  const uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 300000000;
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261218;
  const auto start = std::chrono::steady_clock::now();
  const std::string arithmetic = talvo::testing::CompareArithmetic(seed, count);
  if (!arithmetic.empty()) {
    std::printf("differs: %s\n", arithmetic.c_str());
    return 1;
  }
  const std::string decimal = talvo::testing::CompareDecimal(seed + 1, count / 1000);
  if (!decimal.empty()) {
    std::printf("differs: %s\n", decimal.c_str());
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "software extended = hardware: %llu operand pairs (+ - * / compare convert), "
      "%llu decimal texts each way, %.0f s\n",
      static_cast<unsigned long long>(count), static_cast<unsigned long long>(count / 1000),
      seconds);
  return 0;
#else
  (void)argc;
  (void)argv;
  std::puts("no x87 extended hardware to compare with");
  return 77;
#endif
}

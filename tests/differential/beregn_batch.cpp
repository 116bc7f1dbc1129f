// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn over many calculations in one process: one case a line of
// the file named first (its arguments separated by tabs), each run through
// the same RunBeregn as the program, its report and messages written as
// run_cases.py writes a separate process's. A process for each case costs
// most of the time under node or qemu; this costs one.
//
//   beregn_batch CASES
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "beregn.h"

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "brug: beregn_batch TILFÆLDE\n";
    return 2;
  }
  std::ifstream cases(argv[1]);
  if (!cases) {
    std::cerr << "beregn_batch: " << argv[1] << " kan ikke læses\n";
    return 2;
  }
  std::string line;
  while (std::getline(cases, line)) {
    // Report and messages in one stream, in the order they are written, as
    // a process's standard output and error end up in one pipe.
    std::ostringstream both;
    const int status = talvo::RunBeregn(SplitTabs(line), both, both);
    std::cout << "=== " << line << " -> " << status << '\n' << both.str();
  }
  std::cout.flush();
  return std::cout ? 0 : 3;
}

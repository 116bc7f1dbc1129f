// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of talvo-beregn.
#include <iostream>
#include <string>
#include <vector>

#include "beregn.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return talvo::RunBeregn(args, std::cout, std::cerr);
}

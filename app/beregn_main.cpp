// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of talvo-beregn.
#include <fcntl.h>

#include <iostream>
#include <string>
#include <vector>

#include "beregn.h"

namespace {

// A standard descriptor that was closed when the program started is held by
// /dev/null opened the other way round, so writing to it still fails as a
// closed one does, and no file that the program opens takes its number (the
// CSV file would otherwise receive the report).
void HoldClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardDescriptors();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return talvo::RunBeregn(args, std::cout, std::cerr);
}

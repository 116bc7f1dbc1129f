// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the test programs without windows. The C library's locale
// comes from the environment, as Qt sets it for the desktop program, so the
// suite's Danish pass runs the core under a decimal comma.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

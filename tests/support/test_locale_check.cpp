// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program runs twice under CTest: in the C locale and under
// da_DK.UTF-8. This check makes sure that the pass really has the decimal
// separator it was started for (a locale that is missing on the machine
// would leave the C library in the C locale without a word).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Named after the test program (TALVO_TEST_PROGRAM), so that CTest's names
// stay unique.
TEST(DecimalSeparatorOfThePass, TALVO_TEST_PROGRAM) {
  const char* expected = std::getenv("TALVO_TEST_DECIMAL_POINT");
  if (expected == nullptr) GTEST_SKIP() << "not started by CTest (TALVO_TEST_DECIMAL_POINT unset)";
  EXPECT_EQ(std::string(std::localeconv()->decimal_point), expected)
      << "the locale of this pass is missing; scripts/deps generates it";
}

}  // namespace

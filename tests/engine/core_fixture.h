// SPDX-License-Identifier: GPL-3.0-or-later
// A core with a recording panel, and helpers that enter texts the way the
// panel does (field number, text, acceptance, readiness).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/recording_display.h"
#include "erkl.h"

namespace talvo::test {

class CoreTest : public ::testing::Test {
 protected:
  RecordingDisplay display;
  Erkl core{&display};

  void ChooseMode(int mode) { core.ChooseMode(mode); }
  // Hands one text to entry acceptance as an Enter in field n would.
  bool Enter(int n, const std::string& text) {
    const bool accepted = core.EnterText(n, text);
    core.UpdateReadiness();
    return accepted;
  }
  // Enters the four given fields of a mode, then calculates.
  void KnownRate(const std::string& rate, const std::string& in, const std::string& amount,
                 const std::string& out, bool twoDecimals = false) {
    ChooseMode(kKnownRate);
    core.TwoDecimals = twoDecimals;
    ASSERT_TRUE(Enter(1, rate));
    ASSERT_TRUE(Enter(2, in));
    ASSERT_TRUE(Enter(3, amount));
    ASSERT_TRUE(Enter(4, out));
    ASSERT_TRUE(core.Ready);
    display.Clear();
    core.Calculate();
  }
  void UnknownRate(const std::string& in, const std::string& amount, const std::string& out,
                   const std::string& outAmount) {
    ChooseMode(kUnknownRate);
    ASSERT_TRUE(Enter(2, in));
    ASSERT_TRUE(Enter(3, amount));
    ASSERT_TRUE(Enter(4, out));
    ASSERT_TRUE(Enter(5, outAmount));
    ASSERT_TRUE(core.Ready);
    display.Clear();
    core.Calculate();
  }
};

}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// A core with a recording panel, and helpers that enter texts the way the
// panel does (field number, text, acceptance, readiness).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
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
  // Enters the four given fields of a mode, then calculates. Fails, naming
  // the field and its text, when an entry is refused or the core is not
  // ready with all four; it then does not calculate.
  [[nodiscard]] ::testing::AssertionResult KnownRate(const std::string& rate, const std::string& in,
                                                     const std::string& amount,
                                                     const std::string& out,
                                                     bool twoDecimals = false) {
    ChooseMode(kKnownRate);
    core.TwoDecimals = twoDecimals;
    if (auto entered = EnterGiven(kRateField, {rate, in, amount, out}); !entered) return entered;
    display.Clear();
    core.Calculate();
    return ::testing::AssertionSuccess();
  }
  [[nodiscard]] ::testing::AssertionResult UnknownRate(const std::string& in,
                                                       const std::string& amount,
                                                       const std::string& out,
                                                       const std::string& outAmount) {
    ChooseMode(kUnknownRate);
    if (auto entered = EnterGiven(kInputTermsField, {in, amount, out, outAmount}); !entered) {
      return entered;
    }
    display.Clear();
    core.Calculate();
    return ::testing::AssertionSuccess();
  }

 private:
  // Enters the texts into the fields from `first` on, in order, and then
  // expects the core to be ready. A refusal names the field, the text and
  // the message the panel was given for it, if any.
  ::testing::AssertionResult EnterGiven(int first, std::initializer_list<std::string> texts) {
    static constexpr const char* kNames[] = {
        "", "rate", "input terms", "input amount", "output terms", "output amount"};
    int n = first;
    for (const std::string& text : texts) {
      const size_t shown = display.problems.size();
      if (!Enter(n, text)) {
        ::testing::AssertionResult refused = ::testing::AssertionFailure();
        refused << "field " << n << " (" << kNames[n] << ") refused \"" << text << '"';
        if (display.problems.size() > shown) refused << ": " << display.problems.back();
        return refused;
      }
      ++n;
    }
    if (!core.Ready) {
      return ::testing::AssertionFailure() << "every entry was accepted, but the core is not ready";
    }
    return ::testing::AssertionSuccess();
  }
};

}  // namespace talvo::test

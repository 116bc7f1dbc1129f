// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any four accepted given fields in either mode end in a
// result, a problem message or a fault with one of the three texts; never
// a crash or a hang. A result has a derivation whose last step is the
// result itself and whose balance is shown, up to 10001 terms, or replaced
// by a sentence. The input is a mode byte and four texts separated by
// newlines.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "derivation_words.h"
#include "erkl.h"
#include "float_fault.h"

namespace {

class ResultDisplay : public talvo::SilentDisplay {
 public:
  int results = 0;
  int problems = 0;
  void SetLabel2Caption(const std::string&) override { ++results; }
  void SetLabel8Caption(const std::string&) override { ++results; }
  void ShowProblem(const std::string&) override { ++problems; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int mode = (data[0] & 1) != 0 ? talvo::kUnknownRate : talvo::kKnownRate;
  std::vector<std::string> texts(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      texts.emplace_back();
    } else {
      texts.back().push_back(static_cast<char>(data[i]));
    }
  }
  if (texts.size() != 4) return 0;

  ResultDisplay display;
  talvo::Erkl core(&display);
  core.ChooseMode(mode);
  core.TwoDecimals = (data[0] & 2) != 0;
  const int first = mode == talvo::kKnownRate ? 1 : 2;
  for (int k = 0; k < 4; ++k) {
    core.EnterText(first + k, texts[k]);
  }
  core.UpdateReadiness();
  if (!core.Ready) return 0;
  display.problems = 0;
  try {
    core.Calculate();
    if (display.results + display.problems != 1) std::abort();
    if (display.results == 1 && core.TermTableLines.size() < 5) std::abort();
    if (display.results == 1) {
      const talvo::Derivation d = talvo::BuildDerivation(core.LastCalculation);
      if (!d.valid || d.steps.empty()) std::abort();
      if (mode == talvo::kKnownRate && d.steps.back().value != core.Fields[5].Value) std::abort();
      if (d.closing.size() > talvo::kMaxBalanceRows) std::abort();
      if (d.closing.empty() && d.notes.empty()) std::abort();
      // In whole øre every row adds up exactly, and the balance ends at 0
      // unless what is left is more than the roundings can make.
      if (d.cents.used) {
        const auto ore = [](long double kr) { return std::llround(kr * 100.0L); };
        for (size_t i = 0; i < d.closing.size(); ++i) {
          const talvo::BalanceRow r = talvo::BalanceRowAt(d, i);
          if (ore(r.opening) + ore(r.interest) + ore(r.paidIn) - ore(r.paidOut) != ore(r.closing))
            std::abort();
        }
        if (d.cents.closing.back() != d.cents.remainder) std::abort();
      }
    }
  } catch (const talvo::FloatFault& fault) {
    const char* text = fault.what();
    if (std::strcmp(text, talvo::kDivisionByZeroText) != 0 &&
        std::strcmp(text, talvo::kInvalidOperationText) != 0 &&
        std::strcmp(text, talvo::kOverflowText) != 0) {
      std::abort();
    }
  }
  if (core.Ready || core.CalcFailed) std::abort();
  return 0;
}

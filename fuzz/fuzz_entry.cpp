// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes into each entry field through entry acceptance.
// A field marked valid must hold a value or terms within its limits and
// keep the text exactly; every decimal text that is read must have the
// value strtold gives it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "erkl.h"
#include "text_reading.h"

namespace {

class CountingDisplay : public talvo::SilentDisplay {
 public:
  int problems = 0;
  void ShowProblem(const std::string&) override { ++problems; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const talvo::DecimalReading decimal = talvo::ReadDecimal(text);
  if (decimal.code == 0) {
    const long double expected = std::strtold(text.c_str(), nullptr);
    if (!(decimal.value == expected)) std::abort();
  }
  if (!std::isfinite(decimal.value)) std::abort();

  for (int field = 1; field <= 5; ++field) {
    CountingDisplay display;
    talvo::Erkl core(&display);
    core.ChooseMode(talvo::kKnownRate);
    core.EnterText(field, text);
    const talvo::Felter& rec = core.Fields[field];
    if (!core.EntryText.empty()) std::abort();
    if (display.problems > 2) std::abort();
    if (!rec.Valid) {
      if (!rec.Text.empty()) std::abort();  // a refusal keeps the earlier (empty) text
      continue;
    }
    if (rec.Text != text) std::abort();
    if (display.problems != 0) std::abort();
    if (rec.IsAmount) {
      if (!(rec.MinValue <= rec.Value && rec.Value <= rec.MaxValue)) std::abort();
    } else if (rec.LastTerm > 10000 || rec.FirstTerm < -10000) {
      std::abort();
    }
  }
  return 0;
}

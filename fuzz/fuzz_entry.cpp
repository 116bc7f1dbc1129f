// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes into each entry field through entry acceptance.
// A field marked valid must hold a value or terms within its limits and
// keep the text exactly; every decimal text that is read must have the
// value that std::from_chars, a reading that never follows the locale, gives
// it. The target runs under da_DK.UTF-8 where that locale exists, so the
// process's decimal separator is a comma, as on a Danish desktop.
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "erkl.h"
#include "text_reading.h"

namespace {

class CountingDisplay : public talvo::SilentDisplay {
 public:
  int problems = 0;
  void ShowProblem(const std::string&) override { ++problems; }
};

// Checks a decimal text that ReadDecimal has read against std::from_chars
// on the same number (from_chars takes neither leading blanks nor a plus).
void CheckDecimalValue(const std::string& text, long double value) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) start = text.size();
  if (start < text.size() && text[start] == '+') ++start;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  long double expected = 0;
  const std::from_chars_result r = std::from_chars(first, last, expected);
  if (r.ec == std::errc() && r.ptr == last) {
    if (!(value == expected)) std::abort();
  } else if (r.ec == std::errc::result_out_of_range) {
    // from_chars gives no value for a text that underflows; overflow is
    // never read by ReadDecimal.
    if (!(std::fabs(value) < LDBL_MIN)) std::abort();
  } else if (value != 0) {
    std::abort();  // only a text without mantissa digits ("." or "E5") reads as zero
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "da_DK.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const talvo::DecimalReading decimal = talvo::ReadDecimal(text);
  if (decimal.code == 0) CheckDecimalValue(text, decimal.value);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Entry acceptance: readings, limits and the messages of a refusal, in
// their order, for term, rate and amount fields.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core_fixture.h"
#include "text_reading.h"

namespace talvo::test {
namespace {

// Types texts into fields through Enter and checks what stays behind: the verdict, the numbers
// stored, the kept text and the messages. Tables of cases drive the field tests, which share one
// core and display per test, so every pass resets what it is about to compare. The ReadText tests
// skip the fields and call ReadInteger and ReadDecimal directly, where code 0 means the whole text
// was read and a positive code means it was not.
const std::string kTermLimit = "Grænsen for antal terminer er 10000";
const std::string kRateLimit = "Rentefoden er udenfor grænserne (0..10000)";
const std::string kAmountLimit = "Beløbsgrænserne er sat til 1..10000000";
const std::string kEndMissing = "Angiv slut-termin";
const std::string kTermError = "Fejl i angivelse af termin";

// Even a refused text leaves its reading in FirstTerm and LastTerm, so first and last are given
// for invalid cases too. The messages must match in number and order: "12000.5" reports the bad
// text before the limit.
struct TermCase {
  const char* text;
  bool valid;
  int32_t first;
  int32_t last;
  std::vector<std::string> messages;
};

// A fresh core has mode 0 and no fields, so a mode must be chosen before anything is entered.
class EntryAcceptance : public CoreTest {
 protected:
  void SetUp() override { ChooseMode(kKnownRate); }
};

// The limits are lopsided. Above 10000 only the last term is refused, so "10001..5" passes, while
// a first term is refused below -10000. Hexadecimal digits fill 32 bits, making "$FFFFFFFF" -1,
// and a ninth significant digit pushes the top one out: "$123456789" leaves 0x23456789. Decimal
// overflow stops at INT32_MAX instead.
TEST_F(EntryAcceptance, TermFields) {
  const TermCase cases[] = {
      {"12", true, 12, 12, {}},
      {"..12", true, 1, 12, {}},
      {"3..12", true, 3, 12, {}},
      {"5..3", true, 5, 3, {}},
      {"0", true, 0, 0, {}},
      {"10000", true, 10000, 10000, {}},
      {"10001", false, 10001, 10001, {kTermLimit}},
      {"..10001", false, 1, 10001, {kTermLimit}},
      {"10001..5", true, 10001, 5, {}},
      {"5..", false, -1, -1, {kEndMissing}},
      {"..", false, 1, 0, {kTermError}},
      {"12.5", false, 12, 12, {kTermError}},
      {"12000.5", false, 12000, 12000, {kTermError, kTermLimit}},
      {"1,5", false, 1, 1, {kTermError}},
      {"3...5", false, 3, 0, {kTermError}},
      {"", false, 0, 0, {kTermError}},
      {"$A", true, 10, 10, {}},
      {"0x10..$20", true, 16, 32, {}},
      {"$FFFFFFFF", true, -1, -1, {}},
      {"$123456789", false, 0x23456789, 0x23456789, {kTermError, kTermLimit}},
      {"$000000001", true, 1, 1, {}},
      {" 7", true, 7, 7, {}},
      {"7 ", false, 7, 7, {kTermError}},
      {"-5..3", true, -5, 3, {}},
      {"+4", true, 4, 4, {}},
      {"--4", false, 0, 0, {kTermError}},
      {"a..5", false, 0, -1, {kTermError}},
      // A first term far below zero would ask for an enormous term table.
      {"-10000..5", true, -10000, 5, {}},
      {"-10001..5", false, -10001, 5, {kTermLimit}},
      {"-2147483648..5", false, INT32_MIN, 5, {kTermLimit}},
      {"2147483647..5", true, INT32_MAX, 5, {}},
      {"2147483648", false, INT32_MAX, INT32_MAX, {kTermError, kTermLimit}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (int field : {2, 4}) {
      // The marker text shows whether Enter replaced the field's text; a refusal must leave it
      // standing.
      core.Fields[field].Text = "earlier";
      display.Clear();
      EXPECT_EQ(Enter(field, c.text), c.valid) << c.text;
      EXPECT_EQ(core.Fields[field].FirstTerm, c.first) << c.text;
      EXPECT_EQ(core.Fields[field].LastTerm, c.last) << c.text;
      EXPECT_EQ(display.problems, c.messages) << c.text;
      EXPECT_EQ(core.Fields[field].Text, c.valid ? c.text : "earlier") << c.text;
      EXPECT_EQ(core.EntryText, "");
    }
  }
}

// The value is what the field holds after Enter, accepted or not. A refusal can have no message at
// all, so valid and messages are checked separately.
struct AmountCase {
  int field;
  const char* text;
  bool valid;
  Extended value;
  std::vector<std::string> messages;
};

// After a bad character the value is made of the digits before it with the point or E dropped, and
// the limits are tested on that. "1.000.000" leaves 1000, within 1..10000000, and is refused
// silently; "5000000.5.5" leaves 50000005 and also gets the limit message. An empty text leaves 0,
// which the rate allows but an amount does not.
TEST_F(EntryAcceptance, RateAndAmountFields) {
  const AmountCase cases[] = {
      {1, "0", true, 0, {}},
      {1, "10000", true, 10000, {}},
      {1, "10000.5", false, 10000.5L, {kRateLimit}},
      {1, ".5", true, 0.5L, {}},
      {1, "5.", true, 5, {}},
      {1, ".", true, 0, {}},
      {1, "1.2.3", false, 12, {}},
      {1, "", false, 0, {}},
      {1, "-5", false, -5, {kRateLimit}},
      {1, "1E3", true, 1000, {}},
      {1, "1e-2", true, 0.01L, {}},
      {1, " 5", true, 5, {}},
      {1, "5 ", false, 5, {}},
      {1, "E5", true, 0, {}},
      {1, "+.", true, 0, {}},
      {1, "1E", false, 1, {}},
      {1, "1,5", false, 1, {}},
      {1, "1E99999", false, 199999, {kRateLimit}},
      {3, "1", true, 1, {}},
      {3, "10000000", true, 10000000, {}},
      {3, "0.99", false, 0.99L, {kAmountLimit}},
      {3, "10000000.01", false, 10000000.01L, {kAmountLimit}},
      {3, ".", false, 0, {kAmountLimit}},
      {3, "1.000.000", false, 1000, {}},
      {3, "5000000.5.5", false, 50000005, {kAmountLimit}},
      {3, "", false, 0, {kAmountLimit}},
      {5, "100.85", true, 100.85L, {}},
      {5, "0.99", false, 0.99L, {kAmountLimit}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    core.Fields[c.field].Text = "earlier";
    display.Clear();
    EXPECT_EQ(Enter(c.field, c.text), c.valid) << c.text;
    // The comparison is exact, so fractional literals in the table need their L suffix; a plain
    // 0.01 would already be rounded to double.
    EXPECT_EQ(core.Fields[c.field].Value, c.value) << c.text;
    EXPECT_EQ(display.problems, c.messages) << c.text;
    EXPECT_EQ(core.Fields[c.field].Text, c.valid ? c.text : "earlier") << c.text;
    EXPECT_EQ(core.EntryText, "");
  }
}

// The text alone does not tell whether the latest entry was accepted: after the refusal "..12" is
// still there, but Valid is false.
TEST_F(EntryAcceptance, ARefusedFieldKeepsItsLastAcceptedText) {
  ASSERT_TRUE(Enter(2, "..12"));
  EXPECT_FALSE(Enter(2, "5.."));
  EXPECT_EQ(core.Fields[2].Text, "..12");
  EXPECT_FALSE(core.Fields[2].Valid);
}

TEST(ReadText, PastedRunsOfAnyLengthAreSafe) {
  const std::string digits(100000, '9');
  const IntegerReading i = ReadInteger(digits);
  EXPECT_GT(i.code, 0);
  EXPECT_EQ(i.value, INT32_MAX);

  const DecimalReading d = ReadDecimal(digits);
  EXPECT_GT(d.code, 0);  // beyond the extended range
  EXPECT_TRUE(IsFinite(d.value));

  // The fraction falls short of 1 by 10 to the power -100000, far less than the format can
  // resolve, so it rounds to exactly 1 and counts as a full reading.
  const DecimalReading small = ReadDecimal("0." + digits);
  EXPECT_EQ(small.code, 0);
  EXPECT_EQ(small.value, 1.0L);

  const DecimalReading broken = ReadDecimal(digits + "x");
  EXPECT_GT(broken.code, 0);
  EXPECT_TRUE(IsFinite(broken.value));
}

// 1e-4000 and 1e4000 lie far outside the range of double, so a reading that passed through double
// would give 0 or infinity here.
TEST(ReadText, DecimalValuesAreTheExactExtendedValue) {
  // The compiler converts the literals exactly; the reading must agree.
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"0.1", 0.1L},
      {"100.85", 100.85L},
      {"1.000000000000000000001", 1.000000000000000000001L},
      {"12345678901234567890", 12345678901234567890.0L},
      {"3.14159265358979323846", 3.14159265358979323846L},
      {"1e-4000", 1e-4000L},
      {"1e4000", 1e4000L},
  };
  for (const auto& c : cases) {
    const DecimalReading r = ReadDecimal(c.text);
    EXPECT_EQ(r.code, 0) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
  }
}

// Plain decimals of up to 19 digits and more, with the point anywhere and
// either sign, read to the same bits as the C library reads them.
TEST(ReadText, DecimalValuesAreTheLibrarysToTheBit) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  ASSERT_NE(c, locale_t{});
  // The fixed seed makes every run draw the same texts, so a failure can be repeated.
  uint64_t state = 4711;
  auto next = [&](uint64_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The low bits of such a generator repeat in short cycles, so the upper 31 are used. n must
    // not be 0.
    return (state >> 33) % n;
  };
  for (int i = 0; i < 50000; ++i) {
    std::string text = next(4) == 0 ? "-" : next(8) == 0 ? "+" : "";
    const uint64_t count = 1 + next(21);  // 20 and 21 digits: the library's way
    // The range is 0..count+1. With three digits, 0 gives ".ddd", 3 gives "ddd." and 4 gives no
    // point at all.
    const uint64_t point = next(count + 2);
    for (uint64_t k = 0; k < count; ++k) {
      if (k == point) text += '.';
      // Nines come up in about 28 of 100 places, 1/5 plus 4/5 of 1/10, so long carries are more
      // frequent than with even digits.
      text += static_cast<char>('0' + (next(5) == 0 ? 9 : next(10)));
    }
    if (point == count) text += '.';
    SCOPED_TRACE(text);
    const DecimalReading r = ReadDecimal(text);
    ASSERT_EQ(r.code, 0);
    const Extended expected = Extended(strtold_l(text.c_str(), nullptr, c));
    ASSERT_EQ(r.value, expected);
    // Equality treats -0 and 0 as the same, so the sign needs its own check.
    ASSERT_EQ(SignBit(r.value), SignBit(expected));  // -0 too
  }
  freelocale(c);
}

// A minus or a dollar sign without digits is refused. "$80000000" is taken as a bit pattern and
// gives INT32_MIN, although the same number in decimal is out of range.
TEST(ReadText, IntegerRange) {
  EXPECT_EQ(ReadInteger("-2147483648").value, INT32_MIN);
  EXPECT_EQ(ReadInteger("-2147483648").code, 0);
  EXPECT_EQ(ReadInteger("2147483647").value, INT32_MAX);
  EXPECT_GT(ReadInteger("-2147483649").code, 0);
  EXPECT_GT(ReadInteger("-").code, 0);
  EXPECT_GT(ReadInteger("$").code, 0);
  EXPECT_EQ(ReadInteger("$80000000").value, INT32_MIN);
  EXPECT_EQ(ReadInteger("007").value, 7);
}

}  // namespace
}  // namespace talvo::test

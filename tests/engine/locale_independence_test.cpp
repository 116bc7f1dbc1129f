// SPDX-License-Identifier: GPL-3.0-or-later
// Entries read and results written under locales whose decimal separator is
// not a point: a comma (da_DK) and a two-byte separator (ps_AF, U+066B). The
// core must read and write exactly what it does in the C locale. Expected
// values are literal constants; a value computed with the C library's own
// conversions in this process would follow the same locale and could not
// show the fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core_fixture.h"
#include "number_text.h"
#include "support/scoped_locale.h"
#include "text_reading.h"

namespace talvo::test {
namespace {

class UnderLocale : public CoreTest {
 protected:
  // Runs the checks once under each locale.
  void ForEachLocale(const std::function<void()>& checks) {
    for (const char* name : {"da_DK.UTF-8", "ps_AF.UTF-8"}) {
      SCOPED_TRACE(name);
      ScopedLocale locale(name);
      ASSERT_TRUE(locale.active()) << name << " is missing; scripts/deps generates it";
      ASSERT_NE(ScopedLocale::DecimalPoint(), ".");
      checks();
    }
  }
};

TEST_F(UnderLocale, DecimalTextsAreReadWithAPoint) {
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"5.5", 5.5L},
      {".5", 0.5L},
      {"100.5", 100.5L},
      {"10000.5", 10000.5L},
      {"1E3", 1000.0L},
      {"1.5E13", 1.5e13L},
      {"15000000000000", 1.5e13L},
      {"-2.5e-3", -2.5e-3L},
      {" +0.1", 0.1L},
      {"1.000000000000000000001", 1.000000000000000000001L},
      {"1e-4000", 1e-4000L},
  };
  ForEachLocale([&] {
    for (const auto& c : cases) {
      const DecimalReading r = ReadDecimal(c.text);
      EXPECT_EQ(r.code, 0) << c.text;
      EXPECT_EQ(r.value, c.value) << c.text;
    }
    // The locale's own separator is no decimal point to the core.
    EXPECT_EQ(ReadDecimal("5,5").code, 2);
    std::string localeDecimal = "5";
    localeDecimal += ScopedLocale::DecimalPoint();
    localeDecimal += "5";
    EXPECT_EQ(ReadDecimal(localeDecimal).code, 2);
  });
}

TEST_F(UnderLocale, EntriesAreAcceptedAndRefusedAsInTheCLocale) {
  ForEachLocale([&] {
    ChooseMode(kKnownRate);
    display.Clear();
    EXPECT_TRUE(Enter(kRateField, "5.5"));
    EXPECT_EQ(core.Fields[kRateField].Value, 5.5L);
    EXPECT_TRUE(Enter(kInputAmountField, "100.5"));
    EXPECT_EQ(core.Fields[kInputAmountField].Value, 100.5L);
    EXPECT_TRUE(display.problems.empty());

    EXPECT_FALSE(Enter(kRateField, "10000.5"));
    EXPECT_EQ(display.problems,
              std::vector<std::string>{"Rentefoden er udenfor grænserne (0..10000)"});
    EXPECT_EQ(core.Fields[kRateField].Text, "5.5");  // the last accepted entry stays
  });
}

TEST_F(UnderLocale, NumbersAreWrittenWithAPoint) {
  ForEachLocale([] {
    EXPECT_EQ(FixedText(3.14159L, 10, 3), "     3.142");
    EXPECT_EQ(FixedText(0.005L, 0, 2), "0.01");
    EXPECT_EQ(FixedText(-2.5L, 0, 0), "-3");
    EXPECT_EQ(FixedText(123456789012345678901234.0L, 0, 0), "123456789012345679000000");
    EXPECT_EQ(ExponentText(1.5e13L, 14), " 1.50000E+0013");
    EXPECT_EQ(ExponentText(2.5e-5L, 16), " 2.5000000E-0005");
    EXPECT_EQ(FormatAmount(0, false, 1.5e13L), "1.50000E+0013");
    EXPECT_EQ(FormatAmount(0, false, 10485760000000.0L), "1.04858E+0013");
    EXPECT_EQ(FormatAmount(0, true, 1234.5L), "1234.50");
    EXPECT_EQ(FormatAmount(0, false, 4.543371e3031L), "4.54337E+3031");
    EXPECT_EQ(IntegerText(-2147483648LL, 6), "-2147483648");
  });
}

TEST_F(UnderLocale, CalculationsWithDecimalEntries) {
  ForEachLocale([&] {
    ASSERT_TRUE(KnownRate("5.5", "1..3", "100", "5"));
    EXPECT_EQ(core.Fields[kOutputAmountField].Text, "353");
    ASSERT_TRUE(KnownRate("5.5", "1..3", "100", "5", /*twoDecimals=*/true));
    EXPECT_EQ(core.Fields[kOutputAmountField].Text, "352.61");

    ASSERT_TRUE(UnknownRate("1", "1", "2", "100.85"));
    EXPECT_EQ(core.Fields[kRateField].Text, "9985.018");
    ASSERT_TRUE(UnknownRate("1", "1000", "2..3", "400"));
    EXPECT_EQ(display.problems, std::vector<std::string>{"Slutbeløbet skal være mindst 500.00"});
  });
}

}  // namespace
}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Number-to-text forms: rounding, widths, the switch to the exponent form.
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace talvo {
namespace {

struct AmountCase {
  const char* name;
  bool twoDecimals;
  Extended value;
  const char* expected;
};

TEST(FormatAmount, DefaultWidthWithoutLeadingBlanks) {
  const AmountCase cases[] = {
      {"half up", false, 1234.5L, "1235"},
      {"two decimals", true, 1234.5L, "1234.50"},
      {"half of one", false, 0.5L, "1"},
      {"two and a half", false, 2.5L, "3"},
      {"below half", false, 0.4L, "0"},
      {"decimals chosen before rounding", true, 9999999999.996L, "10000000000.00"},
      {"1e10 has no decimals", true, 1e10L, "10000000000"},
      {"rounds up to 1e13 in fixed form", false, 9999999999999.6L, "10000000000000"},
      {"1e13 in exponent form", false, 1e13L, "1.00000E+0013"},
      {"negative with decimals", true, -1000.0L, "-1000.00"},
      {"negative zero after rounding", true, -0.001L, "-0.00"},
      {"large negative", false, -1e40L, "-1.00000E+0040"},
      {"zero", false, 0.0L, "0"},
      {"zero with decimals", true, 0.0L, "0.00"},
      {"exponent above 1000", false, 4.543371e3031L, "4.54337E+3031"},
      {"tiny positive", true, 1e-300L, "0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount(0, c.twoDecimals, c.value), c.expected) << c.name;
  }
}

// Each text that reads as the shown number but is written otherwise, and
// the numbers one unit of the last digit up and down.
std::vector<std::string> OtherTexts(const std::string& shown) {
  std::vector<std::string> others = {"0" + shown, shown + "0", " " + shown,
                                     shown + " ", "+" + shown, shown.substr(0, shown.size() - 1),
                                     ""};
  for (const int step : {-1, 1}) {
    std::string other = shown;
    for (size_t i = other.size(); i-- > 0;) {  // carried through the digits
      if (other[i] < '0' || other[i] > '9') continue;
      const int digit = other[i] - '0' + step;
      other[i] = static_cast<char>('0' + (digit + 10) % 10);
      if (digit >= 0 && digit <= 9) break;
    }
    others.push_back(other);
  }
  return others;
}

// Values of every magnitude from 0.001 to 2e13, and each a hair below, at
// and a hair above the half of its last digit (`unit`).
std::vector<Extended> SweptValues(Extended unitBelow1e10, Extended unitFrom1e10) {
  std::vector<Extended> values;
  for (Extended v = 0.001L; v < 2e13L; v *= 1.37L) {
    values.push_back(v);
    const Extended unit = v < 1e10L ? unitBelow1e10 : unitFrom1e10;
    const Extended half = (Floor(v / unit) + 0.5L) * unit;
    values.push_back(NextAfter(half, 0.0L));
    values.push_back(half);
    values.push_back(NextAfter(half, 1e20L));
  }
  return values;
}

// AmountTextIs and FixedTextIs answer as comparing with the formatted text
// would: true for it, false for every other text.
TEST(FormatAmount, TextIsAsFormatted) {
  std::vector<std::pair<bool, Extended>> amounts = {
      {false, 1234.5L},
      {true, 1234.5L},
      {false, 0.5L},
      {false, 2.5L},
      {false, 0.4L},
      {true, 9999999999.996L},
      {true, 1e10L},
      {false, 9999999999999.6L},
      {false, 1e13L},
      {true, -1000.0L},
      {true, -0.001L},
      {false, -1e40L},
      {false, 0.0L},
      {true, 0.0L},
      {true, 1e-300L},
      {true, 0.005L},
      {true, 0.0049999999999999999L},
      {false, 116.49999999999999999L},
      {false, 116.5L},
      {true, 347.555L},
      {true, 347.56500000000000001L},
      {false, 9999999999999.4L},
  };
  for (const Extended v : SweptValues(1, 1)) amounts.push_back({false, v});
  for (const Extended v : SweptValues(0.01L, 1)) amounts.push_back({true, v});
  for (const auto& [two, value] : amounts) {
    const std::string shown = FormatAmount(0, two, value);
    SCOPED_TRACE(shown + (two ? " (two decimals)" : ""));
    EXPECT_TRUE(AmountTextIs(shown, two, value));
    for (const std::string& other : OtherTexts(shown)) {
      if (other != shown) {
        EXPECT_FALSE(AmountTextIs(other, two, value)) << other;
      }
    }
  }
  // Found rates with three decimals, and the forms beyond the digits' reach.
  std::vector<std::pair<int, Extended>> fixed = {
      {3, 0.0L},   {3, 0.0005L}, {3, 0.00049999999999999999L}, {3, 9985.018L}, {3, 10000.0L},
      {3, 0.699L}, {2, 1e14L},   {0, 123456789012345678.0L},   {7, 1.5L},      {3, 1e36L},
  };
  for (const Extended v : SweptValues(0.001L, 0.001L)) fixed.push_back({3, v});
  for (const auto& [decimals, value] : fixed) {
    const std::string shown = FixedText(value, 0, decimals);
    SCOPED_TRACE(shown);
    EXPECT_TRUE(FixedTextIs(shown, value, decimals));
    for (const std::string& other : OtherTexts(shown)) {
      if (other != shown) {
        EXPECT_FALSE(FixedTextIs(other, value, decimals)) << other;
      }
    }
  }
}

TEST(FormatAmount, GivenWidthKeepsBlanks) {
  EXPECT_EQ(FormatAmount(10, false, 1234.5L), "      1235");
  EXPECT_EQ(FormatAmount(14, false, 1.5e13L), " 1.50000E+0013");
}

TEST(FixedText, RoundsFromEighteenSignificantDigits) {
  EXPECT_EQ(FixedText(3.14159L, 10, 3), "     3.142");
  EXPECT_EQ(FixedText(0.005L, 0, 2), "0.01");
  EXPECT_EQ(FixedText(0.0049L, 0, 2), "0.00");
  EXPECT_EQ(FixedText(999.9996L, 0, 3), "1000.000");
  EXPECT_EQ(FixedText(-2.5L, 0, 0), "-3");
  // Digits beyond the 18th are written as zeros.
  EXPECT_EQ(FixedText(123456789012345678901234.0L, 0, 0), "123456789012345679000000");
  // From 1e36 on the fixed form turns to the exponent form.
  EXPECT_EQ(FixedText(-2.5e40L, 14, 2), "-2.50000E+0040");
  EXPECT_EQ(FixedText(1e36L, 0, 2), " 1.0E+0036");
}

TEST(ExponentText, SignificantDigitsFollowTheWidth) {
  EXPECT_EQ(ExponentText(1.5e13L, 14), " 1.50000E+0013");
  EXPECT_EQ(ExponentText(-2.5e40L, 14), "-2.50000E+0040");
  EXPECT_EQ(ExponentText(0.0L, 14), " 0.00000E+0000");
  EXPECT_EQ(ExponentText(1.5e13L, 0), " 1.5E+0013");  // at least 2 digits
  EXPECT_EQ(ExponentText(2.5e-5L, 16), " 2.5000000E-0005");
  EXPECT_EQ(ExponentText(1.5e13L, 30).size(), 30u);  // at most 18 digits, then blanks
  EXPECT_EQ(ExponentText(1.5e13L, 30).substr(0, 4), "    ");
}

TEST(IntegerText, PadsButNeverCuts) {
  EXPECT_EQ(IntegerText(0, 0), "0");
  EXPECT_EQ(IntegerText(-12, 6), "   -12");
  EXPECT_EQ(IntegerText(10000, 6), " 10000");
  EXPECT_EQ(IntegerText(-2147483648LL, 6), "-2147483648");
}

TEST(StripLeadingBlanks, RemovesOnlyLeadingBlanks) {
  std::string a = "     3.142";
  StripLeadingBlanks(a);
  EXPECT_EQ(a, "3.142");
  std::string b = "   ";
  StripLeadingBlanks(b);
  EXPECT_EQ(b, "");
  std::string c = "1 2 ";
  StripLeadingBlanks(c);
  EXPECT_EQ(c, "1 2 ");
}

}  // namespace
}  // namespace talvo

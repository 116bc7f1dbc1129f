// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended number: bit for bit the hardware's on x86-64 over a
// sample of random and edge operands (soft_extended_compare.h; the long
// run is scripts/bench's), and a few fixed cases that hold on every
// machine.
#include "soft_extended.h"

#include <gtest/gtest.h>

#include "soft_extended_compare.h"

namespace talvo {
namespace {

#if defined(TALVO_HARDWARE_EXTENDED)
TEST(SoftExtendedTest, ArithmeticIsTheHardwares) {
  EXPECT_EQ(testing::CompareArithmetic(1, 1000000), "");
}

TEST(SoftExtendedTest, DecimalTextsAreTheCLibrarys) {
  EXPECT_EQ(testing::CompareDecimal(2, 50000), "");
}
#endif

// Fixed cases: what the hardware gives, written down.
TEST(SoftExtendedTest, KnownResults) {
  const SoftExtended one(1.0), three(3.0);
  const SoftExtended third = one / three;
  EXPECT_EQ(third.SignExponent(), 0x3FFD);
  EXPECT_EQ(third.Significand(), 0xAAAAAAAAAAAAAAABULL);
  EXPECT_EQ(ScientificText(third, 20), "3.33333333333333333342e-01");
  // 0.1 read: below 0.1 by less than half a unit.
  const SoftExtended tenth = ReadSoftExtended("0.1");
  EXPECT_EQ(tenth.Significand(), 0xCCCCCCCCCCCCCCCDULL);
  EXPECT_EQ(ScientificText(ReadSoftExtended("2.5"), 0), "2e+00");  // a tie to even
  EXPECT_EQ(GeneralText(ReadSoftExtended("1234.5"), 17), "1234.5");
  EXPECT_EQ(GeneralText(ReadSoftExtended("1e20"), 17), "1e+20");
  EXPECT_EQ(GeneralText(ReadSoftExtended("0.0001"), 6), "0.0001");
  // 3 x 1.1 and 3.3 differ in the last bit, as on the desktop.
  EXPECT_NE(three * ReadSoftExtended("1.1"), ReadSoftExtended("3.3"));
}

TEST(SoftExtendedTest, FaultsTheCoreChecksFor) {
  const SoftExtended zero(0.0), one(1.0);
  EXPECT_TRUE(isnan(zero / zero));
  EXPECT_TRUE(isinf(one / zero));
  EXPECT_TRUE(isinf(ReadSoftExtended("1e4931") * ReadSoftExtended("1e10")));
  EXPECT_FALSE(isfinite(ReadSoftExtended("1e5000")));
  // The smallest subnormal, and half of it rounding to zero (a tie, to even).
  const SoftExtended least = SoftExtended::FromBits(0, 1);
  EXPECT_EQ(least / SoftExtended(2.0), zero);
  EXPECT_EQ(least * SoftExtended(1.5), SoftExtended::FromBits(0, 2));
  EXPECT_EQ(ScientificText(least, 5), "3.64520e-4951");
}

}  // namespace
}  // namespace talvo

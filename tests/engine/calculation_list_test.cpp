// SPDX-License-Identifier: GPL-3.0-or-later
// The session's list of calculations: newest first, no duplicate when a
// listed calculation is worked again, and what counts as unsaved.
#include "calculation_list.h"

#include <gtest/gtest.h>

#include "engine/core_fixture.h"

namespace talvo::test {
namespace {

TEST_F(CoreTest, ListKeepsWorkedCalculationsNewestFirstWithoutDuplicates) {
  CalculationList list;
  EXPECT_FALSE(list.Unsaved());
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "4..6"));
  EXPECT_EQ(list.Note(ListedFrom(core, "Opgave 1")), 0u);
  ASSERT_TRUE(UnknownRate("1..12", "100", "12..24", "100"));
  EXPECT_EQ(list.Note(ListedFrom(core, "")), 0u);
  ASSERT_EQ(list.Size(), 2u);
  EXPECT_EQ(list.Items()[0].resultLine, "Rentefod pr. termin: 0.699 %");
  EXPECT_EQ(list.Items()[0].entries,
            (std::array<std::string, 5>{"", "1..12", "100", "12..24", "100"}));
  EXPECT_EQ(list.Items()[1].resultLine, "Beløb pr. termin: 116");
  EXPECT_EQ(list.Items()[1].entries, (std::array<std::string, 5>{"5", "1..3", "100", "4..6", ""}));
  EXPECT_TRUE(list.Unsaved());

  // The first worked again: found where it stands, nothing changes.
  list.MarkSaved();
  const uint64_t revision = list.Revision();
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "4..6"));
  EXPECT_EQ(list.Note(ListedFrom(core, "Opgave 1")), 1u);
  EXPECT_EQ(list.Size(), 2u);
  EXPECT_FALSE(list.Unsaved());
  EXPECT_EQ(list.Revision(), revision);

  // Another heading or two decimals make another report: a new entry.
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "4..6", true));
  EXPECT_EQ(list.Note(ListedFrom(core, "Opgave 1")), 0u);
  EXPECT_EQ(list.Items()[0].resultLine, "Beløb pr. termin: 115.76");
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "4..6"));
  EXPECT_EQ(list.Note(ListedFrom(core, "Opgave 9")), 0u);
  EXPECT_EQ(list.Size(), 4u);
  EXPECT_TRUE(list.Unsaved());
}

TEST_F(CoreTest, AnExerciseTakesItsAnswerWhenWorked) {
  CalculationList list;
  ListedCalculation exercise;
  exercise.rateMode = kKnownRate;
  exercise.entries = {"5", "1..3", "100", "4..6", ""};
  list.Replace({exercise});
  EXPECT_FALSE(list.Unsaved());
  ASSERT_TRUE(KnownRate("5", "1..3", "100", "4..6"));
  EXPECT_EQ(list.Note(ListedFrom(core, "")), 0u);
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.Items()[0].resultLine, "Beløb pr. termin: 116");
  EXPECT_TRUE(list.Unsaved());
}

}  // namespace
}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The field table: the set-up of each mode, readiness and the clear command.
#include <gtest/gtest.h>

#include "engine/core_fixture.h"

namespace talvo::test {
namespace {

using Calls = std::vector<std::string>;

// Mode 0 is neither of the two rate modes, and with no fields counted there is no unknown field
// either.
TEST_F(CoreTest, StartsEmpty) {
  EXPECT_EQ(core.RateMode, 0);
  EXPECT_EQ(core.FieldCount, 0);
  EXPECT_EQ(core.UnknownField, 0);
  EXPECT_TRUE(core.TermTableLines.empty());
  EXPECT_TRUE(core.ReportLines.empty());
  EXPECT_TRUE(core.GuideLines.empty());
}

TEST_F(CoreTest, InitFieldTableSetsLimitsAndWithdrawsAcceptance) {
  for (int mode : {kKnownRate, kUnknownRate}) {
    // Everything the set-up must withdraw is first set to true; otherwise a flag that was false
    // already would pass unnoticed.
    for (auto& rec : core.Fields) rec.Valid = true;
    core.Ready = core.TwoDecimals = core.NoPanelFit = true;
    core.Fields[3].Text = "kept";
    core.InitFieldTable(mode);
    // The unknown field is the one the calculation produces, so entry starts at the first other
    // field: 1 when the amount in 5 is sought, 2 when the rate in 1 is.
    EXPECT_EQ(core.UnknownField, mode == kKnownRate ? 5 : 1);
    EXPECT_EQ(core.CurrentField, mode == kKnownRate ? 1 : 2);
    EXPECT_EQ(core.FieldCount, 5);
    EXPECT_FALSE(core.Ready);
    EXPECT_FALSE(core.TwoDecimals);
    EXPECT_FALSE(core.NoPanelFit);
    // Acceptance is withdrawn up to record 10, beyond the five fields in use.
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(core.Fields[i].Valid) << i;
    EXPECT_TRUE(core.Fields[0].Valid);  // the spare record 0 is not touched
    EXPECT_EQ(core.Fields[3].Text, "kept");

    EXPECT_TRUE(core.Fields[1].IsAmount);
    EXPECT_EQ(core.Fields[1].MinValue, 0);
    EXPECT_EQ(core.Fields[1].MaxValue, 10000);
    EXPECT_EQ(core.Fields[1].LimitsText, "0..10000");
    for (int i : {2, 4}) {
      EXPECT_FALSE(core.Fields[i].IsAmount);
      EXPECT_EQ(core.Fields[i].TermLimit, 10000);
      EXPECT_EQ(core.Fields[i].LimitsText, "10000");
    }
    for (int i : {3, 5}) {
      EXPECT_TRUE(core.Fields[i].IsAmount);
      EXPECT_EQ(core.Fields[i].MinValue, 1);
      EXPECT_EQ(core.Fields[i].MaxValue, 10000000);
      EXPECT_EQ(core.Fields[i].LimitsText, "1..10000000");
    }
  }
}

// Each mode is made ready with exactly its four entered fields. Withdrawing field 3 then shows
// that one missing entry is enough to lose readiness.
TEST_F(CoreTest, ReadinessIgnoresTheProducedField) {
  ChooseMode(kKnownRate);
  for (int i = 1; i <= 4; ++i) core.Fields[i].Valid = true;
  core.Fields[5].Valid = false;
  core.UpdateReadiness();
  EXPECT_TRUE(core.Ready);
  core.Fields[3].Valid = false;
  core.UpdateReadiness();
  EXPECT_FALSE(core.Ready);

  ChooseMode(kUnknownRate);
  for (int i = 2; i <= 5; ++i) core.Fields[i].Valid = true;
  core.UpdateReadiness();
  EXPECT_TRUE(core.Ready);
}

// The expected calls run in field order, with the produced field getting its bare caption back
// instead of an emptied edit. That puts the label after the edits in one mode and before them in
// the other; the focus comes last.
TEST_F(CoreTest, ClearEntriesInEachMode) {
  ChooseMode(kKnownRate);
  core.TermTableLines = {" ", "table"};
  for (int i = 1; i <= 5; ++i) core.Fields[i].Valid = true;
  // Moving to another field first makes the return to the first entry field visible. The display
  // is cleared afterwards, so that calls from the selection do not count.
  core.SelectField(4);
  display.Clear();
  core.ClearEntries();
  EXPECT_EQ(display.calls, (Calls{"EmptyEdit 1", "EmptyEdit 2", "EmptyEdit 3", "EmptyEdit 4",
                                  "Label8: Beløb pr. termin: ", "FocusEdit 1"}));
  EXPECT_EQ(core.CurrentField, 1);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(core.Fields[i].Valid);
  // Clearing the entries leaves the term table's lines in place.
  EXPECT_EQ(core.TermTableLines.size(), 2u);

  ChooseMode(kUnknownRate);
  core.SelectField(5);
  display.Clear();
  core.ClearEntries();
  EXPECT_EQ(display.calls, (Calls{"Label2: Rentefod pr. termin: ", "EmptyEdit 2", "EmptyEdit 3",
                                  "EmptyEdit 4", "EmptyEdit 5", "FocusEdit 2"}));
  EXPECT_EQ(core.CurrentField, 2);
}

}  // namespace
}  // namespace talvo::test

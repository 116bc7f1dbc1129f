// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel's behaviour without any window: what each command
// shows, where the focus goes, and what a screen reader is told, through a
// recording face.
#include "calculator_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "erkl.h"
#include "float_fault.h"
#include "panel/recording_face.h"

namespace talvo::test {
namespace {

using Lines = std::vector<std::string>;

class CalculatorCommandsTest : public ::testing::Test {
 protected:
  Erkl core;
  RecordingFace face;
  CalculatorCommands commands{core, face};

  // Types a text into field n and presses Enter.
  void TypeAndEnter(int field, const std::string& text) {
    face.texts[static_cast<size_t>(field)] = text;
    commands.Enter(field);
  }

  void KnownRateResult() {
    commands.ChooseMode(kKnownRate);
    TypeAndEnter(1, "5");
    TypeAndEnter(2, "1..3");
    TypeAndEnter(3, "100");
    TypeAndEnter(4, "5");
    ASSERT_EQ(face.told, Lines{"Beløb pr. termin: 348"});
    face.Forget();
  }
};

// Enter moves along the mode's fields while something is missing, and
// calculates once all is given; the result is told as a Dane reads it.
TEST_F(CalculatorCommandsTest, EnterMovesAlongTheFieldsAndCalculates) {
  const struct {
    int mode;
    std::vector<std::pair<int, std::string>> entries;
    std::vector<int> focus;  // after each but the last entry
    std::string shown, told;
  } cases[] = {
      {kKnownRate,
       {{1, "5"}, {2, "1..3"}, {3, "100"}, {4, "5"}},
       {2, 3, 4},
       "line8 Beløb pr. termin: 348 | Beløb pr. termin: 348",
       "Beløb pr. termin: 348"},
      {kUnknownRate,
       {{2, "1..12"}, {3, "100"}, {4, "12..24"}, {5, "100"}},
       {3, 4, 5},
       "line2 Rentefod pr. termin: 0.699 % | Rentefod pr. termin: 0,699 %",
       "Rentefod pr. termin: 0,699 %"},
      // Entered out of order: the chain goes on from the field entered.
      {kKnownRate, {{4, "5"}, {1, "5"}, {2, "1..3"}, {3, "100"}}, {1, 2, 3}, {}, {}},
  };
  for (const auto& c : cases) {
    Erkl fresh;
    RecordingFace f;
    CalculatorCommands cmd(fresh, f);
    cmd.ChooseMode(c.mode);
    EXPECT_EQ(f.focused, c.mode == kKnownRate ? 1 : 2);
    for (size_t i = 0; i < c.entries.size(); ++i) {
      f.texts[static_cast<size_t>(c.entries[i].first)] = c.entries[i].second;
      cmd.Enter(c.entries[i].first);
      if (i + 1 < c.entries.size()) {
        EXPECT_EQ(f.focused, c.focus[i]) << c.entries[i].second;
        EXPECT_TRUE(f.told.empty());
      }
    }
    if (c.told.empty()) {
      EXPECT_EQ(f.told, Lines{"Beløb pr. termin: 348"});
      continue;
    }
    EXPECT_EQ(f.told, Lines{c.told});
    EXPECT_NE(std::find(f.calls.begin(), f.calls.end(), c.shown), f.calls.end()) << c.shown;
    EXPECT_EQ(f.calculationsShown, 1);
    EXPECT_FALSE(f.table.empty());
  }
}

// What a field does with typed text, and what is said when it refuses.
TEST_F(CalculatorCommandsTest, TypedTextIsTakenReplacedOrRefusedAloud) {
  commands.ChooseMode(kKnownRate);
  const struct {
    int field;
    std::string typed;
    TypedAnswer::Kind kind;
    std::string replacement, told;
  } cases[] = {
      {1, "5", TypedAnswer::kTake, {}, {}},
      {2, ".", TypedAnswer::kTake, {}, {}},
      {3, ",", TypedAnswer::kReplace, ".", {}},  // an amount takes a decimal comma as a point
      {5, "1,5", TypedAnswer::kReplace, "1.5", {}},
      {2, ",", TypedAnswer::kTake, {}, {}},  // a term field keeps it, and its reading refuses
      {1, "a", TypedAnswer::kRefuse, {}, "Tegnet a accepteres ikke: kun cifre, punktum og komma"},
      {3, " ", TypedAnswer::kRefuse, {}, "Mellemrum accepteres ikke: kun cifre, punktum og komma"},
      {4, "ø", TypedAnswer::kRefuse, {}, "Tegnet ø accepteres ikke: kun cifre, punktum og komma"},
      {3, "1a", TypedAnswer::kRefuse, {}, "Tegnet a accepteres ikke: kun cifre, punktum og komma"},
  };
  for (const auto& c : cases) {
    face.Forget();
    const TypedAnswer answer = commands.Typed(c.field, c.typed);
    EXPECT_EQ(answer.kind, c.kind) << c.typed;
    EXPECT_EQ(answer.text, c.replacement) << c.typed;
    EXPECT_EQ(face.told, c.told.empty() ? Lines{} : Lines{c.told}) << c.typed;
    EXPECT_EQ(core.CurrentField, c.field);
  }
}

// An Enter that changes nothing on screen is said: an empty field, a text
// that cannot be read. A refusal with a box says it there and nowhere else.
TEST_F(CalculatorCommandsTest, EntriesThatShowNothingAreToldByEar) {
  commands.ChooseMode(kKnownRate);
  const struct {
    int field;
    std::string text;
    Lines calls;
  } cases[] = {
      {2, "", {"tell Feltet er tomt"}},
      {1, "1.2.3", {"select 1", "tell Teksten kan ikke læses som et tal"}},
      {3, "100000000", {"problem Beløbsgrænserne er sat til 1..10000000", "select 3"}},
  };
  for (const auto& c : cases) {
    face.Forget();
    TypeAndEnter(c.field, c.text);
    EXPECT_EQ(face.calls, c.calls) << c.text;
  }
}

TEST_F(CalculatorCommandsTest, OkEntersEveryGivenFieldAndEmptiesTheResultField) {
  commands.ChooseMode(kUnknownRate);
  face.texts = {"", "9", "1..12", "100", "12..24", "100"};  // 9 in the hidden rate field
  face.Forget();
  commands.Ok();
  EXPECT_EQ(face.texts[1], "");
  EXPECT_EQ(face.told, Lines{"Rentefod pr. termin: 0,699 %"});
  EXPECT_EQ(face.calls.front(), "text 1 ''");

  // With a field missing OK calculates nothing and says so.
  face.texts[5] = "";
  face.Forget();
  core.ClearEntries();
  face.texts = {"", "", "1..12", "100", "12..24", ""};
  face.Forget();
  commands.Ok();
  EXPECT_EQ(face.told, Lines{"Intet beregnet: et felt er tomt"});
  EXPECT_TRUE(face.problems.empty());
}

TEST_F(CalculatorCommandsTest, TwoDecimalsRecalculateAndRebuildTheTable) {
  KnownRateResult();
  commands.SetTwoDecimals(true);
  EXPECT_EQ(face.told, Lines{"Beløb pr. termin: 347,56"});
  EXPECT_NE(std::find(face.calls.begin(), face.calls.end(), "table area"), face.calls.end());

  // Before all is given the box only moves the focus to the first field.
  Erkl fresh;
  RecordingFace f;
  CalculatorCommands cmd(fresh, f);
  cmd.ChooseMode(kUnknownRate);
  f.Forget();
  cmd.SetTwoDecimals(true);
  EXPECT_EQ(f.calls, Lines{"focus 2"});
}

// The clear command takes the result away and says where the focus is.
TEST_F(CalculatorCommandsTest, ClearWithdrawsTheResultAndNamesTheFocusedField) {
  KnownRateResult();
  commands.Clear();
  EXPECT_EQ(face.told, Lines{"Felterne er ryddet; fokus i Rentefod pr. termin i procent"});
  EXPECT_NE(std::find(face.calls.begin(), face.calls.end(), "withdraw"), face.calls.end());
  for (int field = 1; field <= 4; ++field) EXPECT_EQ(face.texts[static_cast<size_t>(field)], "");

  commands.ChooseMode(kUnknownRate);
  face.Forget();
  commands.Clear();
  EXPECT_EQ(face.told.back().rfind("Felterne er ryddet; fokus i ", 0), 0u);
  EXPECT_EQ(face.focused, 2);
}

// The paper never disagrees with the screen: a report is refused until a
// calculation stands, and again once a field shows a text not entered.
TEST_F(CalculatorCommandsTest, ReportIsRefusedUnlessTheFieldsShowTheCalculation) {
  commands.ChooseMode(kKnownRate);
  EXPECT_EQ(commands.ReportRefusal(ReportUse::kPrint)
                .rfind("Der er endnu ingen beregning at "
                       "udskrive",
                       0),
            0u);
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  EXPECT_EQ(commands.ReportRefusal(ReportUse::kCopy), "");
  EXPECT_TRUE(commands.ReportMayBeMade(ReportUse::kCopy));

  face.texts[1] = "9";  // typed, no Enter
  face.Forget();
  EXPECT_FALSE(commands.ReportMayBeMade(ReportUse::kPrint));
  ASSERT_EQ(face.problems.size(), 1u);
  EXPECT_EQ(face.problems[0].rfind("Et felt viser en tekst, der ikke er indtastet", 0), 0u);

  face.texts[1] = "5";
  commands.Copied();
  EXPECT_EQ(face.told, Lines{"Rapporten er kopieret til Klippebordet"});
}

// Choosing the other mode clears the entries; the set-up starts without
// decimals and with the focus in the mode's first field.
TEST_F(CalculatorCommandsTest, AnotherModeClearsAndSetsUpWithoutDecimals) {
  KnownRateResult();
  commands.SetTwoDecimals(true);
  face.Forget();
  commands.ChooseMode(kUnknownRate);
  EXPECT_EQ(face.calls.back(), "focus 2");
  EXPECT_FALSE(face.twoDecimals);
  EXPECT_EQ(face.texts[2], "");
  EXPECT_EQ(core.RateMode, kUnknownRate);
  EXPECT_NE(std::find(face.calls.begin(), face.calls.end(), "mode 2"), face.calls.end());

  // The same mode again keeps the entries.
  face.texts[2] = "1..3";
  face.Forget();
  commands.ChooseMode(kUnknownRate);
  EXPECT_EQ(face.texts[2], "1..3");
}

TEST_F(CalculatorCommandsTest, AListedExerciseWaitsInItsLastField) {
  commands.ChooseMode(kKnownRate);
  ListedCalculation exercise;
  exercise.rateMode = kKnownRate;
  exercise.entries = {"5", "1..3", "100", "5", ""};
  exercise.twoDecimals = true;
  face.Forget();
  commands.ShowListed(exercise);
  EXPECT_TRUE(face.told.empty());
  EXPECT_TRUE(face.twoDecimals);
  EXPECT_EQ(face.texts[4], "5");
  EXPECT_EQ(face.calls.back(), "caret end 4");
  EXPECT_EQ(face.focused, 4);
  face.Forget();
  commands.Enter(4);
  EXPECT_EQ(face.told, Lines{"Beløb pr. termin: 347,56"});

  ListedCalculation worked = exercise;
  worked.resultLine = "Beløb pr. termin: 347.56";
  face.Forget();
  commands.ShowListed(worked);
  EXPECT_EQ(face.told, Lines{"Beløb pr. termin: 347,56"});
  EXPECT_EQ(face.calls.back(), "focus 4");
}

// An arithmetic fault leaves the command for the face's own handler, and
// the panel is ready for the next entry.
TEST_F(CalculatorCommandsTest, AFaultPassesThroughToTheFace) {
  commands.ChooseMode(kKnownRate);
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1");
  TypeAndEnter(3, "1000");
  face.texts[4] = "5..4";
  EXPECT_THROW(commands.Enter(4), FloatFault);
  face.Forget();
  TypeAndEnter(4, "5");
  EXPECT_EQ(face.told, Lines{"Beløb pr. termin: 1216"});
}

}  // namespace
}  // namespace talvo::test

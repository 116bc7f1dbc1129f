// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel worked as a user works it: typing, Enter, the OK and
// clear buttons, the two-decimals box, and the term table on screen.
#include <QClipboard>

#include "support/scoped_locale.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

// Drives the calculator panel through simulated keys and mouse clicks and checks both what is on
// screen and what the calculation core holds. Each test first triggers a mode action on form1,
// known or unknown rate, which decides the fields in use, and then fills fields by number. An
// accepted entry sets Valid in core.Fields, and the result appears once the entries the mode needs
// are accepted. User messages gather in the problems list and escaped exceptions in faults, so a
// test that expects a refusal checks the list as well as the field.
class PanelTest : public UiTest {};

TEST_F(PanelTest, KnownRateSession) {
  form1->Rentefodkendt1->trigger();
  EXPECT_EQ(Focused(), "Edit1");
  TypeAndEnter(1, "5");
  EXPECT_EQ(Focused(), "Edit2");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  EXPECT_TRUE(problems.isEmpty());
  // At 5 % the three payments of 100 in terms 1..3 grow to 100 * (1.05^4 + 1.05^3 + 1.05^2) =
  // 347.563125 by term 5. Without the tick this shows as the nearest whole number, 348.
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 348");
  EXPECT_EQ(Focused(), "Edit4");
  EXPECT_TRUE(panel().Panel3->isVisible());

  // The memo must show the core's own table lines, each set in by one blank, so the expected text
  // is built from the core rather than written out here.
  QStringList expected;
  for (const std::string& line : core.TermTableLines)
    expected << " " + QString::fromStdString(line);
  EXPECT_EQ(MemoLines(), expected);
  EXPECT_EQ(expected.size(), 8);
  // A caret at position 0 means the table is shown from its top, not scrolled to the line added
  // last.
  EXPECT_EQ(panel().Memo1->textCursor().position(), 0);

  QTest::mouseClick(panel().CheckBox1, Qt::LeftButton);
  EXPECT_TRUE(panel().CheckBox1->isChecked());
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 347.56");
  EXPECT_TRUE(MemoLines().join('\n').contains("347.56"));

  // A later Enter in any accepted field recomputes at once.
  Edit(1)->clear();
  TypeAndEnter(1, "0");
  // A rate of 0 is a valid entry and leaves the plain sum, 3 * 100. The decimals show that the
  // tick set above still holds for later calculations.
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 300.00");
  EXPECT_EQ(Focused(), "Edit1");
}

// On a Danish desktop the C library's decimal separator is a comma; a
// decimal rate typed with a comma (or a point) still counts in full, and the
// result is the one the C locale and talvo-beregn give.
TEST_F(PanelTest, DecimalEntriesOnADanishDesktop) {
  ScopedLocale danish("da_DK.UTF-8");
  // Without this check a machine lacking the locale would run the test under another decimal
  // separator and prove nothing about the comma.
  ASSERT_TRUE(danish.active()) << "da_DK.UTF-8 is missing; scripts/deps generates it";
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5,5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  EXPECT_TRUE(problems.isEmpty());
  // At 5.5 % the sum is about 352.61, shown as 353. A rate cut off at the separator would count as
  // 5 and give 348.
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 353");
  QTest::mouseClick(panel().CheckBox1, Qt::LeftButton);
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 352.61");

  Edit(1)->clear();
  // Only the decimal part puts this entry over the limit: read as 10000 it would be accepted, so
  // the message proves that the half was counted.
  TypeAndEnter(1, "10000,5");
  EXPECT_EQ(problems, QStringList{"Rentefoden er udenfor grænserne (0..10000)"});
}

TEST_F(PanelTest, UnknownRateSession) {
  form1->Rentefodukendt1->trigger();
  EXPECT_EQ(Focused(), "Edit2");
  EXPECT_FALSE(panel().Edit1->isVisible());
  EXPECT_TRUE(panel().Edit5->isVisible());
  EXPECT_FALSE(panel().CheckBox1->isVisible());
  TypeAndEnter(2, "1..12");
  TypeAndEnter(3, "100");
  // Term 12 lies in both ranges, so input and output may share a term.
  TypeAndEnter(4, "12..24");
  EXPECT_EQ(Focused(), "Edit5");
  TypeAndEnter(5, "100");
  EXPECT_TRUE(problems.isEmpty());
  EXPECT_EQ(panel().Label2->text(), "Rentefod pr. termin: 0.699 %");
  EXPECT_EQ(Focused(), "Edit5");
  EXPECT_TRUE(panel().Panel3->isVisible());
}

TEST_F(PanelTest, KeyFilter) {
  // The filter drops unwanted characters one by one and keeps the rest, so "1e3" becomes "13". A
  // comma turns into a point in the rate and amount fields (1, 3 and 5) but stays a comma in the
  // terms field 2.
  struct {
    int field;
    const char* typed;
    const char* shown;
  } cases[] = {
      {1, "a5 -x,2", "5.2"}, {2, "1,5", "1,5"}, {3, "1 0,5", "10.5"}, {4, "..12a", "..12"},
      {5, "7,25", "7.25"},   {2, "-3+4", "34"}, {3, "1e3", "13"},     {1, "\t", ""},
  };
  form1->Rentefodkendt1->trigger();
  // A hidden widget cannot take the keyboard focus, so Edit5 is shown by hand to let one loop
  // cover the fields of both modes.
  panel().Edit5->setVisible(true);
  for (const auto& c : cases) {
    Edit(c.field)->clear();
    Edit(c.field)->setFocus();
    QTest::keyClicks(Edit(c.field), c.typed);
    EXPECT_EQ(Edit(c.field)->text(), c.shown) << c.field << " " << c.typed;
  }
  // Backspace and the usual editing keys still work.
  Edit(3)->setText("123");
  Edit(3)->setFocus();
  Edit(3)->end(false);
  QTest::keyClick(Edit(3), Qt::Key_Backspace);
  QTest::keyClick(Edit(3), Qt::Key_Home);
  QTest::keyClick(Edit(3), Qt::Key_Delete);
  // Backspace at the end leaves "12", and Home followed by Delete takes the 1.
  EXPECT_EQ(Edit(3)->text(), "2");
  EXPECT_TRUE(problems.isEmpty());
}

// Pasted text does not pass the key filter: it is read as it stands, and
// Enter refuses or accepts it by the reading rules, as the manual page says.
TEST_F(PanelTest, PastedTextIsReadAsItStands) {
  // A row with accepted false and no messages is a refusal without a problem text, so Valid is the
  // only sign of it.
  struct {
    const char* what;
    int field;
    QString pasted;
    bool accepted;
    QStringList messages;
  } rows[] = {
      {"a comma in the rate stays a comma", 1, "4,5", false, {}},
      {"letters in an amount stay", 3, "12 kr", false, {}},
      {"a comma in the terms", 2, "4,5", false, {"Fejl i angivelse af termin"}},
      {"a sign in the rate", 1, "-5", false, {"Rentefoden er udenfor grænserne (0..10000)"}},
      {"an exponent in the rate", 1, "1E3", true, {}},
      {"a blank in front of an amount", 3, " 5", true, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Choosing the mode again withdraws earlier acceptances; otherwise a row could find Valid
    // still true from the row before.
    form1->Rentefodkendt1->trigger();
    problems.clear();
    QApplication::clipboard()->setText(row.pasted);
    Edit(row.field)->clear();
    Edit(row.field)->setFocus();
    Edit(row.field)->paste();  // as the edit's menu pastes
    EXPECT_EQ(Edit(row.field)->text(), row.pasted);
    QTest::keyClick(Edit(row.field), Qt::Key_Return);
    EXPECT_EQ(core.Fields[row.field].Valid, row.accepted);
    EXPECT_EQ(problems, row.messages);
    if (row.accepted) {
      // The core keeps the entry exactly as pasted, the leading blank included, and not a tidied
      // form of the number.
      EXPECT_EQ(core.Fields[row.field].Text, row.pasted.toStdString());
    }
  }
}

TEST_F(PanelTest, EnterOnAnEmptyFieldDoesNothing) {
  form1->Rentefodkendt1->trigger();
  for (const char* text : {"", " "}) {
    Edit(2)->setText(text);
    Edit(2)->setFocus();
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are
    // pressed.
    QTest::keyClick(Edit(2), Qt::Key_Return);
    QTest::keyClick(Edit(2), Qt::Key_Enter);
    EXPECT_EQ(Focused(), "Edit2");
    EXPECT_EQ(Edit(2)->text(), text);
  }
  EXPECT_TRUE(problems.isEmpty());
  EXPECT_FALSE(core.Fields[2].Valid);
}

TEST_F(PanelTest, FocusOrderInBothModes) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(2, "1");
  EXPECT_EQ(Focused(), "Edit3");
  TypeAndEnter(3, "1");
  EXPECT_EQ(Focused(), "Edit4");
  TypeAndEnter(4, "2");
  // Enter moves on to a field that still lacks an accepted entry. The test began in field 2, so
  // after field 4 the search wraps round to the rate.
  EXPECT_EQ(Focused(), "Edit1");
  TypeAndEnter(1, "5");  // now ready: calculates, focus stays
  EXPECT_EQ(Focused(), "Edit1");
  // 1 * 1.05 is 1.05, which rounds to 1.
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 1");

  form1->Rentefodukendt1->trigger();
  TypeAndEnter(2, "1");
  TypeAndEnter(3, "1");
  TypeAndEnter(4, "2");
  EXPECT_EQ(Focused(), "Edit5");
  Edit(2)->clear();
  // Emptying the text does not withdraw an accepted entry, so the flag is reset here as well. With
  // it left true, field 2 would not count as lacking and the focus would not go back there.
  core.Fields[2].Valid = false;
  Edit(5)->clear();
  TypeAndEnter(5, "2");
  EXPECT_EQ(Focused(), "Edit2");
}

TEST_F(PanelTest, RefusedEntrySelectsTheText) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(2, "5..");
  EXPECT_EQ(problems, QStringList{"Angiv slut-termin"});
  EXPECT_EQ(Focused(), "Edit2");
  // With the refused text selected, the next key typed replaces it.
  EXPECT_EQ(Edit(2)->selectedText(), "5..");
}

TEST_F(PanelTest, OkButtonReportsRefusalsInFieldOrderAndDoesNotCalculate) {
  form1->Rentefodkendt1->trigger();
  // setText presses no Enter, so nothing is accepted until the OK button reads the fields. Fields
  // 1 and 3 are out of range, fields 2 and 4 are good.
  Edit(1)->setText("10000.5");
  Edit(2)->setText("1..3");
  Edit(3)->setText("0.5");
  Edit(4)->setText("5");
  QTest::mouseClick(panel().BitBtn1, Qt::LeftButton);
  EXPECT_EQ(problems, (QStringList{"Rentefoden er udenfor grænserne (0..10000)",
                                   "Beløbsgrænserne er sat til 1..10000000"}));
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin:");
  // One refusal does not stop the reading: the good fields after it are still accepted, though
  // nothing is calculated.
  EXPECT_TRUE(core.Fields[2].Valid);
  EXPECT_TRUE(core.Fields[4].Valid);
  EXPECT_FALSE(panel().Panel3->isVisible());

  problems.clear();
  Edit(1)->setText("5");
  Edit(3)->setText("100");
  QTest::mouseClick(panel().BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(problems.isEmpty());
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 348");

  // A field emptied by hand keeps its last accepted entry.
  Edit(3)->clear();
  Edit(1)->setText("0");
  QTest::mouseClick(panel().BitBtn1, Qt::LeftButton);
  // 300 is 3 * 100 at rate 0, so the amount of 100 still counts although Edit3 is empty.
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 300");
}

TEST_F(PanelTest, CheckBoxBeforeReadyOnlyMovesTheFocus) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(2, "1");
  QTest::mouseClick(panel().CheckBox1, Qt::LeftButton);
  // The choice is stored even when there is nothing to calculate yet, and the focus goes to the
  // first field without an accepted entry.
  EXPECT_TRUE(core.TwoDecimals);
  EXPECT_EQ(Focused(), "Edit1");
  EXPECT_FALSE(panel().Panel3->isVisible());
}

TEST_F(PanelTest, ClearButtonInBothModes) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  const QString table = panel().Memo1->toPlainText();
  // Edit5 is not used with a known rate. The marker text shows that the clear button empties only
  // the fields of the current mode.
  panel().Edit5->setText("kept");
  QTest::mouseClick(panel().SpeedButton4, Qt::LeftButton);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Edit(n)->text(), "") << n;
  EXPECT_EQ(panel().Edit5->text(), "kept");
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: ");
  EXPECT_EQ(Focused(), "Edit1");
  // Clearing resets the fields and the result line but leaves the last term table in the memo.
  EXPECT_EQ(panel().Memo1->toPlainText(), table);
  // Acceptance is withdrawn for all five fields, not just for the four whose texts were emptied.
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(core.Fields[n].Valid);

  form1->Rentefodukendt1->trigger();
  TypeAndEnter(2, "1..12");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "12..24");
  TypeAndEnter(5, "100");
  panel().Edit1->setText("kept");
  QTest::mouseClick(panel().SpeedButton4, Qt::LeftButton);
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(Edit(n)->text(), "") << n;
  EXPECT_EQ(panel().Edit1->text(), "kept");
  EXPECT_EQ(panel().Label2->text(), "Rentefod pr. termin: ");
  EXPECT_EQ(Focused(), "Edit2");
}

TEST_F(PanelTest, SwitchingAndRepeatingModes) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1..3");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "5");
  QTest::mouseClick(panel().CheckBox1, Qt::LeftButton);

  // The same mode again keeps the texts and the result line but withdraws
  // every acceptance, hides the result area and clears the tick.
  form1->Rentefodkendt1->trigger();
  EXPECT_EQ(Edit(2)->text(), "1..3");
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 347.56");
  EXPECT_FALSE(panel().Panel3->isVisible());
  EXPECT_FALSE(panel().CheckBox1->isChecked());
  EXPECT_EQ(panel().Memo1->toPlainText(), "");
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(core.Fields[n].Valid);

  // Switching empties the fields of the mode being left first.
  form1->Rentefodukendt1->trigger();
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Edit(n)->text(), "") << n;
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: ");
  EXPECT_EQ(core.RateMode, kUnknownRate);
  EXPECT_EQ(panel().Label1->text(), "Rente med ukendt rentefod.");
  EXPECT_EQ(panel().Label3->text(), "Inddata Udbetaling: ");
  EXPECT_EQ(panel().Label4->text(), "Uddata Tilbagebetaling: ");
}

TEST_F(PanelTest, FaultGoesToTheTopLevelHandlerAndTheProgramGoesOn) {
  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1");
  TypeAndEnter(3, "1000");
  // The range 5..4 spans 4 - 5 + 1 = 0 terms, so there is no output term to spread the amount
  // over. The entry itself is accepted, and the fault comes only from the calculation.
  TypeAndEnter(4, "5..4");
  EXPECT_EQ(faults, QStringList{"Floating point division by zero"});
  EXPECT_TRUE(problems.isEmpty());
  EXPECT_FALSE(core.Ready);
  // CalcFailed stays false because a fault is an exception on its way to the top-level handler,
  // unlike a failed calculation, which puts a message in problems.
  EXPECT_FALSE(core.CalcFailed);
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin:");

  // The same fault from the OK button, then a sound calculation.
  QTest::mouseClick(panel().BitBtn1, Qt::LeftButton);
  EXPECT_EQ(faults.size(), 2);
  Edit(4)->clear();
  TypeAndEnter(4, "5");
  // 1000 * 1.05^4 is 1215.50625, shown as 1216, so the two faults left nothing behind that spoils
  // a later result.
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 1216");
}

TEST_F(PanelTest, FailedCalculationShowsItsProblemAndKeepsTheResult) {
  form1->Rentefodukendt1->trigger();
  TypeAndEnter(2, "1");
  TypeAndEnter(3, "1000");
  TypeAndEnter(4, "2");
  TypeAndEnter(5, "1100");
  // 1000 in term 1 against 1100 in term 2 is 10 % for one term. The rest of the test compares with
  // this result, so it stops here if that is wrong.
  ASSERT_EQ(panel().Label2->text(), "Rentefod pr. termin: 10.000 %");
  const QString table = panel().Memo1->toPlainText();
  Edit(5)->clear();
  // 10000000 against 1000 one term earlier would need a rate of 999900 %, far over the limit, and
  // the old result and table must survive.
  TypeAndEnter(5, "10000000");
  EXPECT_EQ(problems, QStringList{"Renten bliver større end 10000 %"});
  EXPECT_EQ(panel().Label2->text(), "Rentefod pr. termin: 10.000 %");
  EXPECT_EQ(panel().Memo1->toPlainText(), table);
  Edit(4)->clear();
  TypeAndEnter(4, "2..3");
  Edit(5)->clear();
  TypeAndEnter(5, "400");
  // Two output terms must return at least the 1000 paid in, hence 1000 / 2 = 500.00 each. Only the
  // last message is checked, as earlier ones are still in the list.
  EXPECT_EQ(problems.last(), "Slutbeløbet skal være mindst 500.00");
  EXPECT_EQ(panel().Memo1->toPlainText(), "");
}

TEST_F(PanelTest, ControlsCarryAccessibleNamesAndHints) {
  form1->Rentefodkendt1->trigger();
  for (QLineEdit* edit :
       {panel().Edit1, panel().Edit2, panel().Edit3, panel().Edit4, panel().Edit5}) {
    EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
  }
  EXPECT_EQ(panel().SpeedButton1->toolTip(), "Udskriv");
  EXPECT_EQ(panel().SpeedButton2->toolTip(), "Navn eller overskrift til udskrifter");
  EXPECT_EQ(panel().SpeedButton3->toolTip(), "Kopi til Klippebordet");
  EXPECT_EQ(panel().SpeedButton4->toolTip(), "Rens");
  EXPECT_EQ(panel().BitBtn1->accessibleName(), "OK");
  EXPECT_EQ(panel().CheckBox1->toolTip(),
            "Slutbeløb med 2 decimaler, hvis beløbet ikke er for stort.");
  // Position and size are pinned to the pixel, so a change of layout has to be made here too.
  EXPECT_EQ(panel().Edit4->geometry(), QRect(500, 152, 125, 26));
  EXPECT_EQ(panel().SpeedButton3->geometry(), QRect(104, 8, 33, 33));
}

}  // namespace
}  // namespace talvo::test

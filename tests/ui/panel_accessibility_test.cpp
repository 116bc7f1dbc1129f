// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel for a student with a screen reader: the result told
// without moving the focus, every toolbar command on a key that no entry
// field uses for its editing, the two-decimals box recalculating on every
// change of its tick, and accessible names that follow the mode.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QMenuBar>

#include "ui/notice_watcher.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

class PanelAccessibilityTest : public UiTest {
 protected:
  NoticeWatcher events;

  [[nodiscard]] ::testing::AssertionResult KnownRateResult() {
    form1->Rentefodkendt1->trigger();
    TypeAndEnter(1, "5");
    TypeAndEnter(2, "1..3");
    TypeAndEnter(3, "100");
    TypeAndEnter(4, "5");
    return ShowsAmount("Beløb pr. termin: 348");
  }

  QList<QWidget*> Notices() {
    return panel().findChildren<QWidget*>("ResultNotice", Qt::FindDirectChildrenOnly);
  }
};

TEST_F(PanelAccessibilityTest, EachResultIsToldAndTheFocusStaysInTheField) {
  ASSERT_TRUE(KnownRateResult());
  EXPECT_EQ(events.notices, QStringList{"Beløb pr. termin: 348"});
  EXPECT_EQ(Focused(), "Edit4");

  // The same calculation again is told again.
  QTest::keyClick(Edit(4), Qt::Key_Return);
  QTest::keyClick(Edit(4), Qt::Key_Return, Qt::ControlModifier);  // the OK command
  EXPECT_EQ(events.notices, QStringList(3, "Beløb pr. termin: 348"));
  EXPECT_EQ(Focused(), "Edit4");

  // The box's path tells the result after the table is rebuilt.
  QTest::keyClick(Edit(4), Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(events.notices.last(), "Beløb pr. termin: 347,56");   // as a Dane reads it
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 347.56");  // the screen keeps its point
  EXPECT_EQ(panel().Label8->accessibleName(), "Beløb pr. termin: 347,56");
  EXPECT_EQ(Focused(), "Edit4");

  // One notice at a time, which never takes the focus or a click.
  ASSERT_EQ(Notices().size(), 1);
  EXPECT_EQ(Notices()[0]->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Notices()[0]->size(), QSize(0, 0));

  form1->Rentefodukendt1->trigger();
  EXPECT_TRUE(Notices().isEmpty());  // the clear command took the result away
  TypeAndEnter(2, "1..12");
  TypeAndEnter(3, "100");
  TypeAndEnter(4, "12..24");
  TypeAndEnter(5, "100");
  EXPECT_EQ(events.notices.last(), "Rentefod pr. termin: 0,699 %");
  EXPECT_EQ(panel().Label2->accessibleName(), "Rentefod pr. termin: 0,699 %");
  EXPECT_EQ(Focused(), "Edit5");
  EXPECT_TRUE(events.roles.isEmpty()) << events.roles.join(", ").toStdString();
}

TEST_F(PanelAccessibilityTest, NoResultToldWhenTheCalculationFailsOrIsCleared) {
  form1->Rentefodukendt1->trigger();
  TypeAndEnter(2, "1");
  TypeAndEnter(3, "1000");
  TypeAndEnter(4, "2");
  TypeAndEnter(5, "1100");
  ASSERT_EQ(events.notices, QStringList{"Rentefod pr. termin: 10,000 %"});
  Edit(5)->clear();
  TypeAndEnter(5, "10000000");  // the rate would pass 10000 %: the problem box tells it
  EXPECT_EQ(problems, QStringList{"Renten bliver større end 10000 %"});
  EXPECT_EQ(events.notices.size(), 1);

  form1->Rentefodkendt1->trigger();
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "1");
  TypeAndEnter(3, "1000");
  TypeAndEnter(4, "5..4");  // an arithmetic fault ends the command
  EXPECT_EQ(faults, QStringList{"Floating point division by zero"});
  EXPECT_EQ(events.notices.size(), 1);

  Edit(4)->clear();
  TypeAndEnter(4, "5");
  EXPECT_EQ(events.notices.last(), "Beløb pr. termin: 1216");
  QTest::keyClick(Edit(4), Qt::Key_R, Qt::ControlModifier);
  // The result is taken away; what is told is the clearing.
  ASSERT_EQ(Notices().size(), 1);
  EXPECT_EQ(Notices()[0]->accessibleName(),
            "Felterne er ryddet; fokus i Rentefod pr. termin i procent");
  form1->Rentefodkendt1->trigger();
  EXPECT_EQ(events.notices.size(), 3);
}

// Every way a user changes the tick recalculates at once.
TEST_F(PanelAccessibilityTest, CheckBoxRecalculatesOnEveryChangeOfItsTick) {
  ASSERT_TRUE(KnownRateResult());
  QCheckBox* box = panel().CheckBox1;
  auto action = [box](const QString& name) {
    QAccessible::queryAccessibleInterface(box)->actionInterface()->doAction(name);
  };
  const struct {
    const char* way;
    std::function<void()> change;
  } ways[] = {
      {"mouse click", [box] { QTest::mouseClick(box, Qt::LeftButton); }},
      {"shortcut from a field",
       [this] { QTest::keyClick(Edit(2), Qt::Key_2, Qt::ControlModifier); }},
      {"toggle action", [&] { action(QAccessibleActionInterface::toggleAction()); }},
      {"space bar on the box",
       [box] {
         box->setFocus();
         QTest::keyClick(box, Qt::Key_Space);
       }},
  };
  bool ticked = false;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    Edit(2)->setFocus();
    way.change();
    ticked = !ticked;
    EXPECT_EQ(box->isChecked(), ticked) << way.way;
    EXPECT_EQ(panel().Label8->text(), ticked ? "Beløb pr. termin: 347.56" : "Beløb pr. termin: 348")
        << way.way;
  }
  EXPECT_EQ(events.notices.size(), 5);
}

TEST_F(PanelAccessibilityTest, SetupClearsTheTickWithoutCalculating) {
  ASSERT_TRUE(KnownRateResult());
  QTest::mouseClick(panel().CheckBox1, Qt::LeftButton);
  ASSERT_EQ(panel().Label8->text(), "Beløb pr. termin: 347.56");
  const int told = events.notices.size();
  form1->Rentefodkendt1->trigger();
  EXPECT_FALSE(panel().CheckBox1->isChecked());
  EXPECT_FALSE(core.TwoDecimals);
  EXPECT_FALSE(panel().Panel3->isVisible());
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 347.56");
  EXPECT_EQ(events.notices.size(), told);
  EXPECT_EQ(Focused(), "Edit1");
}

// Each toolbar command from the keyboard while the focus is in a field
// with the caret inside its text: the command runs, and the field keeps
// its text, caret and focus.
TEST_F(PanelAccessibilityTest, ToolbarShortcutsWorkFromAFocusedField) {
  ASSERT_TRUE(KnownRateResult());
  const struct {
    const char* keys;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<bool()> done;
  } cases[] = {
      {"Ctrl+H", Qt::Key_H, Qt::ControlModifier,
       [this] { return boxes.dialogs == QStringList{"Overskrif"}; }},
      {"Ctrl+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier,
       [] { return QGuiApplication::clipboard()->text().contains("Beløb pr. termin:"); }},
      {"Ctrl+P (Filer > Udskriv)", Qt::Key_P, Qt::ControlModifier,
       [this] { return boxes.dialogs.last() == "PrintDialog1"; }},
      {"Ctrl+2", Qt::Key_2, Qt::ControlModifier, [this] { return panel().CheckBox1->isChecked(); }},
      {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier,
       [this] { return panel().Label8->text() == "Beløb pr. termin: 300.00"; }},
      {"Ctrl+Enter on the keypad", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier,
       [this] { return panel().Label8->text() == "Beløb pr. termin: 347.56"; }},
  };
  QGuiApplication::clipboard()->clear();
  for (const auto& c : cases) {
    // The OK command takes each field's text as it stands, without an Enter.
    if (c.key == Qt::Key_Return || c.key == Qt::Key_Enter) {
      Edit(1)->setText(Edit(1)->text() == "0" ? "5" : "0");
    }
    Edit(2)->setFocus();
    Edit(2)->setCursorPosition(1);
    QTest::keyClick(Edit(2), c.key, c.modifiers);
    EXPECT_TRUE(c.done()) << c.keys;
    EXPECT_EQ(Edit(2)->text(), "1..3") << c.keys;
    EXPECT_EQ(Edit(2)->cursorPosition(), 1) << c.keys;
    EXPECT_EQ(Focused(), "Edit2") << c.keys;
  }

  QTest::keyClick(Edit(2), Qt::Key_R, Qt::ControlModifier);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Edit(n)->text(), "") << n;
  EXPECT_EQ(Focused(), "Edit1");
  EXPECT_TRUE(problems.isEmpty());
}

TEST_F(PanelAccessibilityTest, HiddenBoxIgnoresItsShortcut) {
  form1->Rentefodukendt1->trigger();
  QTest::keyClick(Edit(2), Qt::Key_2, Qt::ControlModifier);
  EXPECT_FALSE(panel().CheckBox1->isChecked());
  EXPECT_FALSE(core.TwoDecimals);
}

// The keys a line edit uses for its own editing on this platform; no
// shortcut of the panel may take one of them away from the fields.
TEST_F(PanelAccessibilityTest, NoShortcutIsAnEditingKeyOfTheFields) {
  form1->Rentefodkendt1->trigger();
  const QKeySequence::StandardKey editing[] = {
      QKeySequence::Undo,
      QKeySequence::Redo,
      QKeySequence::Cut,
      QKeySequence::Copy,
      QKeySequence::Paste,
      QKeySequence::SelectAll,
      QKeySequence::Delete,
      QKeySequence::Backspace,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteEndOfLine,
      QKeySequence::DeleteCompleteLine,
      QKeySequence::MoveToNextChar,
      QKeySequence::MoveToPreviousChar,
      QKeySequence::MoveToNextWord,
      QKeySequence::MoveToPreviousWord,
      QKeySequence::MoveToStartOfLine,
      QKeySequence::MoveToEndOfLine,
      QKeySequence::MoveToStartOfBlock,
      QKeySequence::MoveToEndOfBlock,
      QKeySequence::MoveToStartOfDocument,
      QKeySequence::MoveToEndOfDocument,
      QKeySequence::SelectNextChar,
      QKeySequence::SelectPreviousChar,
      QKeySequence::SelectNextWord,
      QKeySequence::SelectPreviousWord,
      QKeySequence::SelectStartOfLine,
      QKeySequence::SelectEndOfLine,
      QKeySequence::SelectStartOfBlock,
      QKeySequence::SelectEndOfBlock,
      QKeySequence::SelectStartOfDocument,
      QKeySequence::SelectEndOfDocument,
      QKeySequence::InsertParagraphSeparator,
      QKeySequence::InsertLineSeparator,
      QKeySequence::Deselect,
  };
  const QAction* commands[] = {form1->Udskriv1, form1->Overskrift1, form1->Kopi1,
                               form1->OK1,      form1->Rens1,       form1->Decimaler1};
  for (const QAction* command : commands) {
    ASSERT_FALSE(command->shortcuts().isEmpty()) << command->objectName().toStdString();
    for (const QKeySequence& key : command->shortcuts()) {
      for (QKeySequence::StandardKey standard : editing) {
        EXPECT_FALSE(QKeySequence::keyBindings(standard).contains(key))
            << key.toString().toStdString() << " edits a field (standard key " << standard << ")";
      }
    }
  }
}

TEST_F(PanelAccessibilityTest, ToolbarDescriptionsNameTheirShortcutsAndHintsStay) {
  form1->Rentefodkendt1->trigger();
  const struct {
    QWidget* control;
    const char* hint;
    const char* description;
  } controls[] = {
      {panel().SpeedButton1, "Udskriv", "Udskriv. Genvejstast: Ctrl+P"},
      {panel().SpeedButton2, "Navn eller overskrift til udskrifter",
       "Navn eller overskrift til udskrifter. Genvejstast: Ctrl+H"},
      {panel().SpeedButton3, "Kopi til Klippebordet",
       "Kopi til Klippebordet. Genvejstast: Ctrl+Skift+C"},
      {panel().BitBtn1, "OK", "OK. Genvejstast: Ctrl+Enter"},
      {panel().SpeedButton4, "Rens", "Rens. Genvejstast: Ctrl+R"},
      {panel().CheckBox1, "Slutbeløb med 2 decimaler, hvis beløbet ikke er for stort.",
       "Slutbeløb med 2 decimaler, hvis beløbet ikke er for stort. Genvejstast: Ctrl+2"},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.hint);
    EXPECT_EQ(c.control->toolTip(), c.hint);
    EXPECT_EQ(c.control->accessibleDescription(), c.description);
  }
}

// Shortcuts and the result notice leave the tab order as it was: the
// fields, the OK button, the table; neither the check box nor a notice.
TEST_F(PanelAccessibilityTest, TabOrderIsUnchanged) {
  ASSERT_TRUE(KnownRateResult());
  QStringList order;
  Edit(1)->setFocus();
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << Focused();
  }
  EXPECT_EQ(order, (QStringList{"Edit2", "Edit3", "Edit4", "BitBtn1", "Memo1", "Edit1", "Edit2"}));
}

// In each mode the fields carry the headings shown above them, and the
// result line and the table say what they hold in that mode's words.
TEST_F(PanelAccessibilityTest, NamesFollowTheMode) {
  const struct {
    QAction* mode;
    const char* names[5];
    const char* resultLine;  // the description of the line that shows the result
    const char* columns;     // the table's columns in its description
  } modes[] = {
      {form1->Rentefodkendt1,
       {"Rentefod pr. termin i procent", "Inddata (Givet beløb), termin(er)",
        "Inddata (Givet beløb), beløb pr. termin", "Uddata (Beregnet beløb), termin(er)",
        "Uddata (Beregnet beløb), beløb pr. termin"},
       "Resultat under Uddata (Beregnet beløb)",
       "Inddata (givet beløb), Termin og Uddata (beregnet beløb)"},
      {form1->Rentefodukendt1,
       {"Rentefod pr. termin i procent", "Inddata Udbetaling, termin(er)",
        "Inddata Udbetaling, beløb pr. termin", "Uddata Tilbagebetaling, termin(er)",
        "Uddata Tilbagebetaling, beløb pr. termin"},
       "Resultat: den rentefod pr. termin",
       "Inddata (udbetaling), Termin og Uddata (tilbagebetaling)"},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode->text().toStdString());
    m.mode->trigger();
    const bool known = m.mode == form1->Rentefodkendt1;
    for (int n = 1; n <= 5; ++n) {
      EXPECT_EQ(Edit(n)->accessibleName(), m.names[n - 1]) << n;
      EXPECT_FALSE(Edit(n)->accessibleDescription().isEmpty()) << n;
    }
    // The heading on screen leads the names of the fields under it.
    const QString input = panel().Label3->text().chopped(2);  // without ": "
    const QString output = panel().Label4->text().chopped(2);
    EXPECT_TRUE(Edit(2)->accessibleName().startsWith(input + ", ")) << input.toStdString();
    EXPECT_TRUE(Edit(3)->accessibleName().startsWith(input + ", ")) << input.toStdString();
    EXPECT_TRUE(Edit(4)->accessibleName().startsWith(output + ", ")) << output.toStdString();
    EXPECT_TRUE(Edit(5)->accessibleName().startsWith(output + ", ")) << output.toStdString();
    const QLabel* resultLine = known ? panel().Label8 : panel().Label2;
    EXPECT_TRUE(resultLine->accessibleDescription().startsWith(m.resultLine));
    EXPECT_TRUE(panel().Memo1->accessibleDescription().contains(m.columns));
    EXPECT_EQ(panel().Memo1->accessibleName(), "Terminer og beløb");
  }
}

// What the screen leaves silent is told by ear, with the reason; the
// screen itself behaves as before.
TEST_F(PanelAccessibilityTest, SilentRefusalsAreToldWithTheirReason) {
  form1->Rentefodkendt1->trigger();
  const struct {
    const char* what;
    int field;
    const char* typed;  // before an Enter, if enter
    bool enter;
    const char* told;  // empty: nothing told, the problem box speaks
    const char* left;  // the field's text afterwards
  } cases[] = {
      {"a letter", 1, "a", false, "Tegnet a accepteres ikke: kun cifre, punktum og komma", ""},
      {"a blank", 3, " ", false, "Mellemrum accepteres ikke: kun cifre, punktum og komma", ""},
      {"Enter on an empty field", 1, "", true, "Feltet er tomt", ""},
      {"an amount that is no number", 3, "1.2.3", true, "Teksten kan ikke læses som et tal",
       "1.2.3"},
      {"a refusal with a problem box", 2, "5..", true, "", "5.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Edit(c.field)->clear();
    Edit(c.field)->setFocus();
    const int told = events.notices.size();
    problems.clear();
    QTest::keyClicks(Edit(c.field), c.typed);
    if (c.enter) QTest::keyClick(Edit(c.field), Qt::Key_Return);
    EXPECT_EQ(Edit(c.field)->text(), c.left);
    if (*c.told != '\0') {
      EXPECT_EQ(events.notices.mid(told), QStringList{c.told});
      EXPECT_TRUE(problems.isEmpty());
    } else {
      EXPECT_EQ(events.notices.size(), told);
      EXPECT_EQ(problems, QStringList{"Angiv slut-termin"});
    }
    EXPECT_EQ(Focused(), QString("Edit%1").arg(c.field));
  }
}

TEST_F(PanelAccessibilityTest, ClearingAndARealCopyAreTold) {
  ASSERT_TRUE(KnownRateResult());
  QTest::keyClick(Edit(4), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(events.notices.last(), "Rapporten er kopieret til Klippebordet");
  QTest::keyClick(Edit(4), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(events.notices.last(), "Felterne er ryddet; fokus i Rentefod pr. termin i procent");
  EXPECT_EQ(Focused(), "Edit1");
  // After the clear command there is nothing to copy: the problem box
  // says why, and no copy is told.
  const int told = events.notices.size();
  QTest::keyClick(Edit(1), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(problems.size(), 1);
  EXPECT_EQ(events.notices.size(), told);
}

// The toolbar's commands in the menus, with their keys shown; usable once
// a mode is chosen, the two decimals only where its box is.
TEST_F(PanelAccessibilityTest, ToolbarCommandsAreInTheMenusWithTheirKeys) {
  const struct {
    QAction* action;
    const char* caption;
    const char* keys;
    QMenu* menu;
  } commands[] = {
      {form1->Overskrift1, "&Navn eller overskrift til udskrifter...\tCtrl+H", "Ctrl+H",
       form1->Filer1},
      {form1->Kopi1, "&Kopi til Klippebordet\tCtrl+Skift+C", "Ctrl+Shift+C", form1->Filer1},
      {form1->OK1, "&OK\tCtrl+Enter", "Ctrl+Return", form1->Beregning1},
      {form1->Decimaler1, "Beregnet beløb med &2 decimaler\tCtrl+2", "Ctrl+2", form1->Beregning1},
      {form1->Rens1, "&Rens\tCtrl+R", "Ctrl+R", form1->Beregning1},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.action->text(), c.caption);
    EXPECT_EQ(c.action->shortcut().toString(), c.keys);
    EXPECT_TRUE(c.menu->actions().contains(c.action)) << c.caption;
    EXPECT_FALSE(c.action->isEnabled()) << c.caption << " before a mode";
  }
  EXPECT_EQ(form1->Filer1->actions().first(), form1->Udskriv1);
  EXPECT_EQ(form1->Filer1->actions().last(), form1->Afslut1);

  ASSERT_TRUE(KnownRateResult());
  for (const auto& c : commands) EXPECT_TRUE(c.action->isEnabled()) << c.caption;
  form1->Decimaler1->trigger();
  EXPECT_TRUE(panel().CheckBox1->isChecked());
  EXPECT_EQ(panel().Label8->text(), "Beløb pr. termin: 347.56");
  QTest::mouseClick(panel().CheckBox1, Qt::LeftButton);
  emit form1->Beregning1->aboutToShow();
  EXPECT_FALSE(form1->Decimaler1->isChecked());  // the item shows the box's tick
  form1->Rens1->trigger();
  EXPECT_EQ(Edit(1)->text(), "");

  form1->Rentefodukendt1->trigger();
  EXPECT_FALSE(form1->Decimaler1->isEnabled());
  EXPECT_TRUE(form1->Rens1->isEnabled());
}

// The term table is read with the names of its columns, line by line as
// the caret moves; the memo shows its lines as before.
TEST_F(PanelAccessibilityTest, TermTableIsReadRowByRowWithItsColumns) {
  ASSERT_TRUE(KnownRateResult());
  QPlainTextEdit* memo = panel().Memo1;
  EXPECT_EQ(MemoLines()[3].simplified(), "100 1 4");
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(memo);
  QAccessibleTextInterface* text = table->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(table->text(QAccessible::Name), "Terminer og beløb");
  memo->setFocus();
  const char* rows[] = {
      "Inddata 100, termin 1, Uddata tom; Inddata tom, termin 4, Uddata tom",
      "Inddata 100, termin 2, Uddata tom; Inddata tom, termin 5, Uddata 348",
      "Inddata 100, termin 3, Uddata tom",
  };
  memo->moveCursor(QTextCursor::Start);
  for (int i = 0; i < 3; ++i) QTest::keyClick(memo, Qt::Key_Down);
  for (const char* row : rows) {
    int start = 0, end = 0;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
                  .trimmed(),
              row);
    QTest::keyClick(memo, Qt::Key_Down);
  }
  // A line the user has typed over is read as it stands.
  memo->moveCursor(QTextCursor::Start);
  QTest::keyClicks(memo, "x");
  int start = 0, end = 0;
  EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(), "x");
}

// The rows are spoken from what the table was made of, even when a screen
// reader first asks after the fields have changed and a line was typed
// over in between: the typed line as it stands, the others by their columns.
TEST_F(PanelAccessibilityTest, TermTableRowsMadeWhenFirstAskedAreThoseOfTheTableShown) {
  ASSERT_TRUE(KnownRateResult());
  QPlainTextEdit* memo = panel().Memo1;
  Edit(3)->setText("7");  // the next entry, not yet entered
  memo->setFocus();
  memo->moveCursor(QTextCursor::Start);
  for (int i = 0; i < 3; ++i) QTest::keyClick(memo, Qt::Key_Down);
  QTest::keyClicks(memo, "x");
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(memo)->textInterface();
  ASSERT_NE(text, nullptr);
  const QStringList lines = text->text(0, text->characterCount()).split('\n');
  ASSERT_EQ(lines.size(), MemoLines().size());
  EXPECT_EQ(lines[3], MemoLines()[3]);  // typed over: as shown
  EXPECT_EQ(lines[4], "Inddata 100, termin 2, Uddata tom; Inddata tom, termin 5, Uddata 348");
}

// Alt alone, then a menu's letter: with a screen reader the accessibility
// bridge hands each key to its widget once more after the reader has seen
// it, and such a late key of the keys before (here Enter's release) arrives
// between Alt's press and release. The menus open all the same, and the
// letter does not go into the field.
TEST_F(PanelAccessibilityTest, AltAloneOpensTheMenusWhenAnEarlierKeyIsHandedOnLate) {
  form1->Rentefodkendt1->trigger();
  QLineEdit* field = Edit(1);
  ASSERT_TRUE(field->hasFocus());
  QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
  QKeyEvent late(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &late);  // not spontaneous, as the bridge sends it
  QTest::keyRelease(field, Qt::Key_Alt);
  ASSERT_EQ(QApplication::focusWidget(), form1->menuBar());
  QKeyEvent lateAlt(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &lateAlt);  // Alt's own release, handed on late
  EXPECT_EQ(QApplication::focusWidget(), form1->menuBar());
  QTest::keyClick(form1->menuBar(), Qt::Key_F);
  EXPECT_TRUE(form1->Filer1->isVisible());
  EXPECT_EQ(field->text(), "");
  QTest::keyClick(form1->Filer1, Qt::Key_Escape);
  QTest::keyClick(form1->menuBar(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), field);
}

// A field gives a screen reader its whole text as the line at every
// offset, the end included, where the caret stands after typing or when the
// focus comes back; characters and words as in the text.
TEST_F(PanelAccessibilityTest, FieldsGiveTheirWholeTextAtEveryOffset) {
  form1->Rentefodkendt1->trigger();
  for (const char* typed : {"10000", "1..24", "-5", "100", "7"}) {
    SCOPED_TRACE(typed);
    QLineEdit* edit = Edit(2);
    edit->setText(typed);
    edit->setFocus();
    edit->end(false);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    const QString whole = typed;
    EXPECT_EQ(field->text(QAccessible::Value), whole);
    EXPECT_EQ(field->text(QAccessible::Name), edit->accessibleName());
    EXPECT_EQ(text->characterCount(), whole.size());
    EXPECT_EQ(text->cursorPosition(), whole.size());
    EXPECT_EQ(text->text(0, text->characterCount()), whole);
    for (int offset = 0; offset <= whole.size(); ++offset) {
      int start = -1, end = -1;
      EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), whole)
          << "at " << offset;
      EXPECT_EQ(start, 0);
      EXPECT_EQ(end, whole.size());
      EXPECT_EQ(text->textAfterOffset(offset, QAccessible::LineBoundary, &start, &end), "");
    }
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(static_cast<int>(whole.size()) - 1, QAccessible::CharBoundary,
                                 &start, &end),
              whole.right(1));
  }
}

}  // namespace
}  // namespace talvo::test

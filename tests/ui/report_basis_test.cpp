// SPDX-License-Identifier: GPL-3.0-or-later
// A report is made only from entries and a result of one successful
// calculation: after the clear command, a change of mode or a failed
// calculation, printing and copying (the report's and the
// derivation's) say why not in an "Ups " box, and nothing reaches the
// print dialog or the clipboard.
#include <QClipboard>
#include <QMimeData>
#include <functional>
#include <string>

#include "derivation/derivation_window.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

constexpr const char* kUntouched = "what was on the clipboard before";

class ReportBasisTest : public UiTest {
 protected:
  // The loan of 100000 at term 0, paid back over terms 1..120 at 0.5 %.
  [[nodiscard]] ::testing::AssertionResult CalculateLoan() {
    form1->Rentefodkendt1->trigger();
    panel().SpeedButton4Click();  // the fields empty, whatever a case left in them
    TypeAndEnter(1, "0.5");
    TypeAndEnter(2, "0");
    TypeAndEnter(3, "100000");
    TypeAndEnter(4, "1..120");
    return ShowsAmount("Beløb pr. termin: 1110");
  }

  void Retype(int field, const QString& text) {
    Edit(field)->selectAll();
    QTest::keyClicks(Edit(field), text);
  }

  // The four commands that hand a report on; each must refuse with the
  // given text, run no dialog and leave the clipboard as it was. A failure
  // names every command that did otherwise, and how.
  [[nodiscard]] ::testing::AssertionResult EveryCommandRefuses(const QString& printText,
                                                               const QString& copyText) {
    if (forms.Udregning == nullptr) {
      return ::testing::AssertionFailure() << "no derivation window to copy and print from";
    }
    const struct {
      const char* name;
      std::function<void()> run;
      QString expected;
    } commands[] = {
        {"Filer > Udskriv", [&] { form1->Udskriv1->trigger(); }, printText},
        {"print button", [&] { QTest::mouseClick(panel().SpeedButton1, Qt::LeftButton); },
         printText},
        {"copy button", [&] { QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton); }, copyText},
        {"derivation's copy", [&] { forms.Udregning->CopyButtonClick(); }, copyText},
        {"derivation's print", [&] { forms.Udregning->PrintButtonClick(); }, printText},
    };
    std::string mismatches;
    for (const auto& command : commands) {
      SCOPED_TRACE(command.name);  // for the watchdog, should a dialog block
      problems.clear();
      boxes.dialogs.clear();
      QGuiApplication::clipboard()->setText(kUntouched);
      command.run();
      const std::string name = std::string("\n  ") + command.name;
      if (problems != QStringList{command.expected}) {
        mismatches += name + " said [" + problems.join(" | ").toStdString() + "], not \"" +
                      command.expected.toStdString() + '"';
      }
      if (!boxes.dialogs.isEmpty()) {
        mismatches += name + " ran " + boxes.dialogs.join(", ").toStdString();
      }
      if (const QString held = QGuiApplication::clipboard()->text(); held != kUntouched) {
        mismatches += name + " left \"" + held.left(80).toStdString() + "\" on the clipboard";
      }
    }
    if (mismatches.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not every command refused:" << mismatches;
  }
};

TEST_F(ReportBasisTest, WhatPartsEntriesFromTheResultStopsPrintAndCopy) {
  const QString cleared = "Felterne er ryddet siden sidste beregning, så der er intet resultat at ";
  const QString failed = "Den sidste beregning mislykkedes, så der er intet resultat at ";
  const QString modeChanged =
      "Der er skiftet mellem kendt og ukendt rentefod siden sidste beregning, så felterne hører "
      "ikke til resultatet. Beregn igen (Enter i det sidste felt eller OK), før du ";
  const struct {
    const char* name;
    std::function<void()> act;
    QString print;
    QString copy;
  } cases[] = {
      {"clear, then a new rate accepted",
       [this] {
         QTest::keyClick(Edit(1), Qt::Key_R, Qt::ControlModifier);
         TypeAndEnter(1, "5");
       },
       cleared + "udskrive. Udfyld felterne, og beregn igen.",
       cleared + "kopiere. Udfyld felterne, og beregn igen."},
      {"the other mode", [this] { form1->Rentefodukendt1->trigger(); }, modeChanged + "udskriver.",
       modeChanged + "kopierer."},
      {"a failed calculation",
       [this] {
         panel().SpeedButton4Click();
         TypeAndEnter(1, "102");
         TypeAndEnter(2, "1");
         TypeAndEnter(3, "1");
         TypeAndEnter(4, "10000");
         ASSERT_EQ(problems, QStringList{"Renteberegningen giver alt for store tal"});
       },
       failed + "udskrive. Ret indtastningerne, og beregn igen.",
       failed + "kopiere. Ret indtastningerne, og beregn igen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(CalculateLoan());
    form1->Udregning1->trigger();
    problems.clear();
    ASSERT_NO_FATAL_FAILURE(c.act());
    EXPECT_TRUE(EveryCommandRefuses(c.print, c.copy));
    form1->Rentefodkendt1->trigger();
  }
}

TEST_F(ReportBasisTest, BeforeAnyCalculationThereIsNothingToPrint) {
  const QString print =
      "Der er endnu ingen beregning at udskrive. Udfyld felterne, og tryk Enter i det sidste felt "
      "for at beregne.";
  // Before a mode is chosen, from the menu.
  form1->Udskriv1->trigger();
  EXPECT_EQ(problems, QStringList{print});
  EXPECT_EQ(boxes.dialogs, QStringList());
  problems.clear();
  form1->Rentefodukendt1->trigger();
  QGuiApplication::clipboard()->setText(kUntouched);
  QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton);
  EXPECT_EQ(problems, QStringList{"Der er endnu ingen beregning at kopiere. Udfyld felterne, og "
                                  "tryk Enter i det sidste felt for at beregne."});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), kUntouched);
}

TEST_F(ReportBasisTest, ARecalculationMakesEveryCommandWorkAgain) {
  ASSERT_TRUE(CalculateLoan());
  // The reported fault: clear, a new rate, and the old result on paper.
  QTest::keyClick(Edit(1), Qt::Key_R, Qt::ControlModifier);
  TypeAndEnter(1, "5");
  TypeAndEnter(2, "0");
  TypeAndEnter(3, "100000");
  TypeAndEnter(4, "1..120");
  ASSERT_EQ(panel().Label8->text(), "Beløb pr. termin: 5014");
  problems.clear();
  QTest::mouseClick(panel().SpeedButton3, Qt::LeftButton);
  EXPECT_EQ(problems, QStringList());
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains("Rentefod pr. termin:   5 %"));
  EXPECT_TRUE(copied.contains("Beløb pr. termin:   5014"));
}

// A text typed since the calculation but not entered would make the paper
// disagree with the screen (the rate field shows 6, the report 5 %): every
// command refuses and says what to do; Enter in the field makes them work.
TEST_F(ReportBasisTest, ATextTypedButNotEnteredStopsPrintAndCopy) {
  ASSERT_TRUE(CalculateLoan());
  form1->Udregning1->trigger();
  const QString notEntered =
      "Et felt viser en tekst, der ikke er indtastet (Enter) siden sidste beregning, så "
      "resultatet hører ikke til den. Beregn igen (Enter i det sidste felt eller OK), før du ";
  for (const auto& [field, text] : {std::pair{1, "6"}, {3, "100001"}, {4, "1..12"}}) {
    SCOPED_TRACE(field);
    Retype(field, text);
    EXPECT_TRUE(EveryCommandRefuses(notEntered + "udskriver.", notEntered + "kopierer."));
    ASSERT_TRUE(CalculateLoan());
  }
  // Typed back to what was calculated: nothing to refuse.
  Retype(1, "0.5");
  problems.clear();
  form1->Udskriv1->trigger();
  EXPECT_EQ(problems, QStringList());
  EXPECT_EQ(boxes.dialogs, QStringList{"PrintDialog1"});
  // Entered, the new text is calculated, and the report follows it.
  Retype(1, "6");
  for (int field = 1; field <= 4; ++field) QTest::keyClick(Edit(field), Qt::Key_Return);
  ASSERT_TRUE(ShowsAmount("Beløb pr. termin: 6006"));
  problems.clear();
  boxes.dialogs.clear();
  form1->Udskriv1->trigger();
  EXPECT_EQ(problems, QStringList());
  EXPECT_EQ(core.ReportLines[2], "Rentefod pr. termin:   6 %");
}

}  // namespace
}  // namespace talvo::test

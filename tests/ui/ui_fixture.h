// SPDX-License-Identifier: GPL-3.0-or-later
// The shared fixture of the window tests: the core and the five windows as
// the program creates them, the main window shown and active, every box
// recorded instead of shown, and a watchdog that fails a test whose modal
// dialog would block.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>
#include <ostream>

#include "about_box.h"
#include "calculator_panel.h"
#include "erkl.h"
#include "forms.h"
#include "guide_window.h"
#include "heading_dialog.h"
#include "main_window.h"
#include "ui/recording_boxes.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace talvo::test {

class UiTest : public ::testing::Test {
 protected:
  Erkl core;
  RecordingBoxes boxes;
  Forms forms;
  std::unique_ptr<TForm1> form1;
  QStringList& problems = boxes.problems;  // texts of "Ups " message boxes, in order
  QStringList& faults = boxes.faults;      // texts the top-level handler reported
  bool watchdogArmed = true;
  QTimer watchdog;

  void SetUp() override {
    forms.boxes = &boxes;
    form1 = CreateForms(core, forms);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (watchdogArmed && modal != nullptr) {
        ADD_FAILURE() << "a modal window would block: " << modal->objectName().toStdString();
        modal->close();
      }
    });
    watchdog.start(200);
    form1->show();
    QApplication::setActiveWindow(form1.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
  }

  void TearDown() override {
    watchdog.stop();
    form1.reset();
  }

  TForm2& panel() { return *forms.Form2; }

  QLineEdit* Edit(int n) {
    QLineEdit* edits[] = {nullptr,       panel().Edit1, panel().Edit2,
                          panel().Edit3, panel().Edit4, panel().Edit5};
    return edits[n];
  }

  // Types a text into field n and presses Enter, as a user would.
  void TypeAndEnter(int n, const QString& text) {
    Edit(n)->setFocus();
    QTest::keyClicks(Edit(n), text);
    QTest::keyClick(Edit(n), Qt::Key_Return);
  }

  QString Focused() const {
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w->objectName() : QString();
  }

  QStringList MemoLines() { return panel().Memo1->toPlainText().split('\n'); }

  // Whether the amount's result line (Label8) reads as expected; if not, the
  // failure says what it reads and which "Ups " boxes came instead.
  ::testing::AssertionResult ShowsAmount(const QString& expected) {
    const QString shown = panel().Label8->text();
    if (shown == expected) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the result line reads \"" << shown.toStdString() << "\", not \""
            << expected.toStdString() << '"';
    if (!problems.isEmpty()) failure << "; boxes shown: " << problems.join(" | ").toStdString();
    return failure;
  }
};

}  // namespace talvo::test

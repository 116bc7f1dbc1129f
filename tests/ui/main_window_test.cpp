// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: menu, caption, splash, resizing, closing, and the
// application object's top-level handler.
#include <QDialogButtonBox>
#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

#include "float_fault.h"
#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

// Drives the main window through its menu actions, synthetic events and direct handler calls, then
// reads back the widgets and the shared calculation state in core. UiTest supplies form1, forms,
// core and the recorded faults, and the tests here add no setup of their own. Choosing a rate mode
// brings up the panel, whose fit to the client area is governed by the NoPanelFit flag in core.
// Resizes need processEvents before geometry is read. One test destroys the window to show that
// core can still calculate without it.
class MainWindowTest : public UiTest {};

TEST_F(MainWindowTest, MenuItemsAndShortcut) {
  const QList<QAction*> menus = form1->menuBar()->actions();
  // An assertion that ends the test, because the lines below index the list up to 4.
  ASSERT_EQ(menus.size(), 5);
  EXPECT_EQ(menus[0]->text(), "&Filer");
  EXPECT_EQ(menus[1]->text(), "&Rente");
  EXPECT_EQ(menus[2]->text(), "&Beregning");
  EXPECT_EQ(menus[3]->text(), "&Vis");
  EXPECT_EQ(menus[4]->text(), "&Hjælp");
  QStringList filer, rente, beregning, vis, hjaelp;
  // The recent files (numbered "&1 ...") depend on what was saved before.
  const QRegularExpression recent("^&[0-9] ");
  // A separator is turned into "-" before the pattern is tried, so it stays in the list, while an
  // entry such as "&1 name" is dropped. Hidden actions are skipped too.
  for (QAction* a : form1->Filer1->actions()) {
    const QString text = a->isSeparator() ? "-" : a->text();
    if (a->isVisible() && !recent.match(text).hasMatch()) filer << text;
  }
  for (QAction* a : form1->Rente1->actions()) rente << a->text();
  for (QAction* a : form1->Beregning1->actions()) beregning << a->text();
  for (QAction* a : form1->Vis1->actions()) vis << (a->isSeparator() ? "-" : a->text());
  for (QAction* a : form1->Omprogrammet1->actions()) hjaelp << (a->isSeparator() ? "-" : a->text());
  // Each command with its key after a tab, which a screen reader speaks.
  EXPECT_EQ(filer,
            (QStringList{"Udskriv\tCtrl+P", "&Navn eller overskrift til udskrifter...\tCtrl+H",
                         "&Kopi til Klippebordet\tCtrl+Skift+C", "-", "&Åbn beregninger...\tCtrl+O",
                         "&Gem beregninger...\tCtrl+S", "-", "&Afslut"}));
  EXPECT_EQ(rente, (QStringList{"Rentefod &kendt", "Rentefod &ukendt"}));
  EXPECT_EQ(beregning, (QStringList{"&OK\tCtrl+Enter", "Beregnet beløb med &2 decimaler\tCtrl+2",
                                    "&Rens\tCtrl+R"}));
  EXPECT_EQ(vis, (QStringList{"&Udregning...\tCtrl+U", "&Beregninger...\tCtrl+B", "-",
                              "&Større tekst\tCtrl++", "&Mindre tekst\tCtrl+-",
                              "&Normal tekst\tCtrl+0"}));
  EXPECT_EQ(hjaelp, (QStringList{"&Vejledning", "-", "&Om programmet"}));
  EXPECT_EQ(form1->Udskriv1->shortcut(), QKeySequence("Ctrl+P"));
  EXPECT_EQ(form1->Udregning1->shortcut(), QKeySequence("Ctrl+U"));
}

TEST_F(MainWindowTest, CaptionAtEveryActivation) {
  EXPECT_EQ(form1->windowTitle(), "   Talvo     Version 060212");
  form1->setWindowTitle("x");
  // Both values are spoiled first, so the checks below can pass only if the activation event
  // restores the caption and clears the flag. sendEvent returns after delivery, so no event loop
  // is needed.
  core.NoPanelFit = true;
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form1.get(), &activate);
  EXPECT_EQ(form1->windowTitle(), "   Talvo     Version 060212");
  EXPECT_FALSE(core.NoPanelFit);
}

TEST_F(MainWindowTest, SplashIsCentredAndHiddenByTheTimer) {
  EXPECT_TRUE(form1->Image1->isVisible());
  const QRect outer = form1->frameGeometry();
  // Integer halves of the outer size, frame included: a 640 by 480 frame would put the picture at
  // (180, 120).
  EXPECT_EQ(form1->Image1->pos(), QPoint(outer.width() / 2 - 140, outer.height() / 2 - 120));
  EXPECT_TRUE(form1->Timer1->isActive());
  EXPECT_EQ(form1->Timer1->interval(), 3000);
  // Calling the handler directly spares the test the three-second wait.
  form1->Timer1Timer();
  EXPECT_FALSE(form1->Image1->isVisible());
  EXPECT_FALSE(form1->Timer1->isActive());
}

TEST_F(MainWindowTest, PanelHiddenUntilAModeIsChosenThenFillsTheClientArea) {
  EXPECT_FALSE(panel().isVisible());
  EXPECT_EQ(core.RateMode, 0);
  form1->Rentefodkendt1->trigger();
  EXPECT_TRUE(panel().isVisible());
  EXPECT_EQ(panel().size(), form1->ClientArea->size());
  EXPECT_EQ(panel().pos(), QPoint(0, 0));

  // The window is put in its normal state first, so that the resize sets its size.
  form1->showNormal();
  form1->resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(panel().size(), form1->ClientArea->size());

  // While NoPanelFit is set the panel keeps its size.
  const QSize before = panel().size();
  core.NoPanelFit = true;
  form1->resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(panel().size(), before);
}

TEST_F(MainWindowTest, NeverSmallerThan640By480) {
  form1->showNormal();
  QApplication::processEvents();
  form1->resize(300, 200);
  QApplication::processEvents();
  // The smallest size is the outer one, frame included, and the frame goes
  // to the top-left corner once the resize is over.
  EXPECT_EQ(form1->frameGeometry().size(), QSize(640, 480));
  // The move may arrive after the resize has been processed, so the position is polled, whereas
  // the size is checked at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form1->frameGeometry().topLeft() == QPoint(0, 0); }))
      << form1->frameGeometry().x() << "," << form1->frameGeometry().y();
}

// The core outlives the windows: after them it writes to no display, and
// clearing or calculating again must not reach the deleted panel.
TEST_F(MainWindowTest, CoreWritesNowhereAfterTheWindowsEnd) {
  form1->Rentefodkendt1->trigger();
  // Once form1 is reset this pointer may only be compared, never dereferenced.
  const PanelDisplay* shown = core.Display();
  EXPECT_EQ(shown, &forms.Form2->Commands());
  form1.reset();
  EXPECT_NE(core.Display(), shown);
  core.ClearEntries();
  // The first entry names std::pair so that the list's element type can be deduced; the bare
  // braces after it convert to that type.
  for (const auto& [field, text] : {std::pair{1, "5"}, {2, "1"}, {3, "100"}, {4, "2"}}) {
    EXPECT_TRUE(core.EnterText(field, text)) << field;
  }
  core.UpdateReadiness();
  ASSERT_TRUE(core.Ready);
  core.Calculate();
  // At 5 percent over the one term from 1 to 2, 100 grows to 100 · 1.05 = 105.
  EXPECT_EQ(ResultLine(core), "Beløb pr. termin: 105");
}

TEST_F(MainWindowTest, CloseSetsNoPanelFitAndEndsTheWindow) {
  form1->Afslut1->trigger();
  EXPECT_TRUE(core.NoPanelFit);
  EXPECT_FALSE(form1->isVisible());
}

TEST_F(MainWindowTest, StartupOrderAndHiddenWindows) {
  EXPECT_EQ(panel().parentWidget(), form1->ClientArea);
  EXPECT_FALSE(forms.AboutBox->isVisible());
  EXPECT_FALSE(forms.Form5->isVisible());
  EXPECT_FALSE(forms.Overskrif->isVisible());
  EXPECT_FALSE(form1->ReportMemo()->isVisible());
  EXPECT_EQ(form1->ReportMemo()->font().family(), "Courier New");
  EXPECT_EQ(form1->ReportMemo()->font().pixelSize(), 13);
  // Opening the guide is what fills GuideLines, so lines here would mean a window had been opened
  // during startup.
  EXPECT_TRUE(core.TermTableLines.empty() && core.ReportLines.empty() && core.GuideLines.empty());
}

// An object whose event handler fails the way a formula does.
class FaultingObject : public QObject {
 public:
  bool event(QEvent* e) override {
    // Only the User type throws; other events take QObject's normal path, so the object can be
    // created and destroyed without a fault.
    if (e->type() == QEvent::User) throw FloatFault(kOverflowText);
    return QObject::event(e);
  }
};

TEST_F(MainWindowTest, ApplicationObjectCatchesAFaultLeavingAnEventHandler) {
  FaultingObject object;
  QEvent event(QEvent::User);
  QApplication::sendEvent(&object, &event);
  // Delivery is synchronous, so the fault has been caught and recorded by now; uncaught, it would
  // have left sendEvent and failed the test.
  EXPECT_EQ(faults, QStringList{"Floating point overflow"});
}

}  // namespace
}  // namespace talvo::test

namespace talvo::test {
namespace {

TEST_F(MainWindowTest, QtsOwnTextsAreDanish) {
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // The mnemonic mark is stripped from the returned copy, since its presence and place can vary
  // with the platform. The box need not be shown for its buttons to have their texts.
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), "Annuller");
}

}  // namespace
}  // namespace talvo::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Main window: start-up look, menu, mode commands, resizing, closing.
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include "about_box.h"
#include "base/command.h"
#include "base/look.h"
#include "base/menu_bar.h"
#include "base/talvo_application.h"
#include "base/text_scale.h"
#include "calculator_panel.h"
#include "derivation/derivation_window.h"
#include "erkl.h"
#include "guide_window.h"
#include "heading_dialog.h"
#include "panel_names.h"

namespace talvo {
namespace {

constexpr QSize kMinOuterSize(640, 480);
// States in which the window system sizes and places the window itself.
constexpr Qt::WindowStates kSizedByTheSystem =
    Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
// Quiet time after the window manager's last event before the frame is
// placed: its answer to one resize comes as a burst of events.
constexpr int kFrameSettleMilliseconds = 100;
constexpr int kSplashMilliseconds = 3000;

// Keeps the splash picture decoded for as long as the application runs, so
// a main window made again shows it without reading the picture anew. It
// ends with the application object, before the window system does.
class SplashKeeper : public QObject {
 public:
  explicit SplashKeeper(QObject* application)
      : QObject(application), picture(":/talvo/splash.jpg") {}
  const QPixmap picture;
};

const QPixmap& SplashPicture() {
  static QPointer<SplashKeeper> keeper;
  if (keeper.isNull()) keeper = new SplashKeeper(QCoreApplication::instance());
  return keeper->picture;
}

}  // namespace

TForm1::TForm1(Forms& forms) : forms_(forms) {
  setObjectName("Form1");
  setWindowTitle("Form1");
  setFont(ScreenFont(kReportFontPixels));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kMinOuterSize);  // until the frame is known
  setGeometry(219, 142, 640, 480);
  frameCheck_.setSingleShot(true);
  frameCheck_.setInterval(kFrameSettleMilliseconds);
  connect(&frameCheck_, &QTimer::timeout, this, &TForm1::PlaceFrame);
  CreateControls();
  CreateMenu();
  CreateCalculationCommands();
  CreateTextSizeCommands();
}

TForm1::~TForm1() {
  // The fault handler must not keep boxes that may end with these windows.
  auto* app = qobject_cast<TalvoApplication*>(QCoreApplication::instance());
  if (app != nullptr && app->FaultBoxes() == forms_.boxes) app->ReportFaultsTo(nullptr);
}

void TForm1::CreateControls() {
  ClientArea = new QWidget(this);
  ClientArea->setObjectName("ClientArea");
  ClientArea->setAutoFillBackground(true);
  QPalette white = ClientArea->palette();
  white.setColor(QPalette::Window, Qt::white);
  ClientArea->setPalette(white);
  setCentralWidget(ClientArea);

  Image1 = new QLabel(ClientArea);
  Image1->setObjectName("Image1");
  Image1->setPixmap(SplashPicture());
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setGeometry(112, 16, 273, 225);
  Image1->setAccessibleName("Talvo");

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

QTextEdit* TForm1::ReportMemo() {
  if (Memo1 == nullptr) {
    Memo1 = new QTextEdit(ClientArea);
    Memo1->setObjectName("Memo1");
    Memo1->setFont(ScreenFont(kReportFontPixels));
    Memo1->setVisible(false);  // never shown
    // The printout is measured in this font: it keeps its size whatever
    // the screen's text size.
    TextScale::KeepFont(*Memo1);
  }
  return Memo1;
}

void TForm1::CreateMenu() {
  QMenuBar* bar = new KeyboardMenuBar(this);
  setMenuBar(bar);
  bar->setObjectName("MainMenu1");
  bar->setFont(QApplication::font());  // the menu keeps the desktop's own font

  Filer1 = bar->addMenu("&Filer");
  Filer1->setObjectName("Filer1");
  // Each command's caption carries its key after a tab, shown in the menu's
  // column of keys and spoken with the caption (see CreatePanelCommands).
  Udskriv1 = Filer1->addAction(QString("Udskriv\t") + kPrintKeys, this, &TForm1::Udskriv1Click);
  Udskriv1->setObjectName("Udskriv1");
  Udskriv1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  Overskrift1 =
      Filer1->addAction(QString("&Navn eller overskrift til udskrifter...\t") + kHeadingKeys);
  Overskrift1->setObjectName("Overskrift1");
  Kopi1 = Filer1->addAction(QString("&Kopi til Klippebordet\t") + kCopyKeys);
  Kopi1->setObjectName("Kopi1");
  Afslut1 = Filer1->addAction("&Afslut", this, &TForm1::Afslut1Click);
  Afslut1->setObjectName("Afslut1");

  Rente1 = bar->addMenu("&Rente");
  Rente1->setObjectName("Rente1");
  Rentefodkendt1 = Rente1->addAction("Rentefod &kendt", this, &TForm1::Rentefodkendt1Click);
  Rentefodkendt1->setObjectName("Rentefodkendt1");
  Rentefodukendt1 = Rente1->addAction("Rentefod &ukendt", this, &TForm1::Rentefodukendt1Click);
  Rentefodukendt1->setObjectName("Rentefodukendt1");

  Beregning1 = bar->addMenu("&Beregning");
  Beregning1->setObjectName("Beregning1");
  OK1 = Beregning1->addAction(QString("&OK\t") + kOkKeys);
  OK1->setObjectName("OK1");
  Decimaler1 =
      Beregning1->addAction(QString("Beregnet beløb med &2 decimaler\t") + kTwoDecimalsKeys);
  Decimaler1->setObjectName("Decimaler1");
  Decimaler1->setCheckable(true);
  Rens1 = Beregning1->addAction(QString("&Rens\t") + kClearKeys);
  Rens1->setObjectName("Rens1");
  CreatePanelCommands();

  Vis1 = bar->addMenu("&Vis");
  Vis1->setObjectName("Vis1");
  Udregning1 =
      Vis1->addAction(QString("&Udregning...\t") + kDerivationKeys, this, &TForm1::Udregning1Click);
  Udregning1->setObjectName("Udregning1");
  Udregning1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  Udregning1->setEnabled(false);  // until a calculation has succeeded

  Omprogrammet1 = bar->addMenu("&Hjælp");
  Omprogrammet1->setObjectName("Omprogrammet1");
  Vejledning1 = Omprogrammet1->addAction("&Vejledning", this, &TForm1::Vejledning1Click);
  Vejledning1->setObjectName("Vejledning1");
  N1 = Omprogrammet1->addSeparator();
  N1->setObjectName("N1");
  Omprogrammet2 = Omprogrammet1->addAction("&Om programmet", this, &TForm1::Omprogrammet2Click);
  Omprogrammet2->setObjectName("Omprogrammet2");
}

// The toolbar's commands as menu items, each caption with its key after a
// tab, which the menu shows in its column of keys and a screen reader
// speaks with the caption (it does not read the keys of a Qt menu item): a
// screen reader user meets them with their keys in the menus, where the
// toolbar's buttons never take the focus. The keys are the menu items' own and work from the entry
// fields, none being a key that a field uses for its editing.
void TForm1::CreatePanelCommands() {
  const auto bind = [this](QAction* action, const QList<QKeySequence>& keys, auto command) {
    action->setShortcuts(keys);
    action->setAutoRepeat(false);
    action->setEnabled(false);  // until a mode is chosen
    connect(action, &QAction::triggered, this, command);
  };
  bind(Overskrift1, {QKeySequence(Qt::CTRL | Qt::Key_H)},
       [this] { forms_.Form2->SpeedButton2Click(); });
  bind(Kopi1, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
       [this] { forms_.Form2->SpeedButton3Click(); });
  bind(OK1, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
       [this] { forms_.Form2->BitBtn1Click(); });
  bind(Rens1, {QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] { forms_.Form2->SpeedButton4Click(); });
  Decimaler1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
  Decimaler1->setAutoRepeat(false);
  Decimaler1->setEnabled(false);
  // The box holds the setting; the item changes it as a click would, and
  // shows the box's tick whenever the menu opens.
  connect(Decimaler1, &QAction::triggered, this, [this] { forms_.Form2->ToggleTwoDecimals(); });
  connect(Beregning1, &QMenu::aboutToShow, this,
          [this] { Decimaler1->setChecked(forms_.Form2->TwoDecimalsTicked()); });
}

void TForm1::EnablePanelCommands() {
  const TForm2* panel = forms_.Form2;
  const bool shown = panel->ModeChosen();
  for (QAction* action : {Overskrift1, Kopi1, OK1, Rens1}) action->setEnabled(shown);
  Decimaler1->setEnabled(shown && panel->ShowsTwoDecimalsBox());
}

// --- Window events ------------------------------------------------------------

void TForm1::setVisible(bool visible) {
  // Sized for the work area before its first showing, as far as the frame
  // is known then, so the controls are laid out for that size at once
  // rather than for the design size first; the show event places it.
  // Without a window manager a window made before its showing stays at its
  // design place when shown, whatever the show event asks: there the show
  // event alone sizes and places it.
  if (visible && !testAttribute(Qt::WA_WState_Created) && WindowManagerRunning()) {
    create();
    resize(WorkArea().size().shrunkBy(frame_.Margins()));
  }
  QMainWindow::setVisible(visible);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;  // a restore from the task bar is no new showing
  // Without a window manager nobody carries out the maximised state: the
  // window then covers the work area by its bounds alone, as a window that
  // is not maximised, and the resize rules keep it on the screen.
  if (WindowManagerRunning()) setWindowState(windowState() | Qt::WindowMaximized);
  // The bounds behind the maximised window: the work area, frame included.
  frame_.Place(WorkArea());
  CentreImage();
  // The caption is in place from the first showing on, also where the
  // window system sends no activation.
  SetCaption();
  Timer1->start(kSplashMilliseconds);
}

bool TForm1::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      FormActivate();
      break;
    case QEvent::WindowStateChange:
      if ((static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized) &&
          !(windowState() & kSizedByTheSystem)) {
        restored_ = true;
      }
      break;
    case QEvent::Move:
      // The window manager is still at work: the frame is placed once it
      // has finished.
      if (framePending_) frameCheck_.start();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void TForm1::FormActivate() {
  SetCaption();
  forms_.core->NoPanelFit = false;
}

void TForm1::SetCaption() { setWindowTitle("   Talvo     " + forms_.AboutBox->VersionText()); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// After every resize: at least 640 x 480 and the top-left corner of the
// screen, both for the frame. A window manager answers a resize with several
// events and does not let go of a border that the user drags until the
// button is released, so the frame is placed (PlaceFrame) once its events
// have stopped and no button is held.
void TForm1::FormResize() {
  if (isVisible() && !(windowState() & kSizedByTheSystem)) {
    UpdateMinimumSize();
    framePending_ = true;
    frameCheck_.start();
  }
  CentreImage();
  if (!forms_.core->NoPanelFit && forms_.Form2 != nullptr) forms_.Form2->FitToMainWindow();
}

void TForm1::PlaceFrame() {
  if (!isVisible() || (windowState() & kSizedByTheSystem)) {
    framePending_ = restored_ = false;
    return;
  }
  if (MouseButtonHeld()) {
    frameCheck_.start();  // a border is still being dragged
    return;
  }
  UpdateMinimumSize();
  QSize outer = frameGeometry().size();
  // A restored window has the bounds of the show event back: the work area,
  // frame included. (A window manager restores the client size that the
  // window first asked for, before its frame was known, and puts its frame
  // around it, which would reach beyond the work area.)
  if (restored_) outer = outer.boundedTo(WorkArea().size());
  const QRect target(QPoint(0, 0), outer.expandedTo(kMinOuterSize));
  if (frameGeometry() == target) {
    framePending_ = restored_ = false;
    return;
  }
  frame_.Place(target);  // its events bring the check back
}

void TForm1::UpdateMinimumSize() {
  const QSize smallest = kMinOuterSize.shrunkBy(frame_.Margins());
  if (minimumSize() != smallest) setMinimumSize(smallest);
}

QRect TForm1::WorkArea() const {
  const QScreen* screen = this->screen();
  return screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), kMinOuterSize);
}

void TForm1::CentreImage() {
  const QRect outer = frameGeometry();
  Image1->move(outer.width() / 2 - 140, outer.height() / 2 - 120);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Afslut, the close box and the window manager's close end Talvo; not
  // with calculations unsaved unless the user says so.
  if (!MayEnd()) {
    event->ignore();
    return;
  }
  forms_.core->NoPanelFit = true;
  event->accept();
}

void TForm1::Timer1Timer() {
  Timer1->stop();
  Image1->hide();
}

// --- Menu commands ------------------------------------------------------------

void TForm1::Udskriv1Click() {
  if (!forms_.Form2->ReportMayBeMade(ReportUse::kPrint)) return;
  BuildReport();
  PrintReport();
}

void TForm1::Afslut1Click() { close(); }

void TForm1::Rentefodkendt1Click() {
  forms_.Form2->setEnabled(true);
  forms_.Form2->SetupKnownRate();
  EnablePanelCommands();
}

void TForm1::Rentefodukendt1Click() {
  forms_.Form2->setEnabled(true);
  forms_.Form2->SetupUnknownRate();
  EnablePanelCommands();
}

void TForm1::AttachPanel(TForm2& panel) {
  connect(&panel, &TForm2::calculationDone, this, &TForm1::CalculationDone);
  connect(&panel, &TForm2::printRequested, this, [this] {
    BuildReport();
    PrintReport();
  });
  connect(&panel, &TForm2::copyRequested, this, [this] {
    BuildReport();
    CopyReportToClipboard();
  });
  connect(&panel, &TForm2::headingRequested, this,
          [this] { forms_.boxes->Run(*forms_.Overskrif); });
  panel.LeaveKeyToWindow(Udregning1->shortcut());
  panel.SetTextFactor(textScale_->Factor());
  connect(textScale_, &TextScale::changed, &panel, &TForm2::SetTextFactor);
}

void TForm1::Udregning1Click() {
  RunCommand(*forms_.boxes, [this] {
    if (forms_.Udregning == nullptr) {
      TForm2& panel = *forms_.Form2;
      CalculatorSide side{[&panel](ReportUse use) { return panel.ReportMayBeMade(use); },
                          [&panel] { return panel.EntryAreaOnScreen(); }};
      auto* window = new TUdregning(*forms_.core, *forms_.boxes, std::move(side), this);
      connect(&panel, &TForm2::calculationDone, window, &TUdregning::FollowCalculation);
      connect(window, &TUdregning::printRequested, this, [this, window] {
        RunCommand(*forms_.boxes, [this, window] { PrintDerivation(window->CurrentDerivation()); });
      });
      ShareCommandsWith(*window);
      forms_.Udregning = window;
    }
    forms_.Udregning->Open();
  });
}

// The main window's commands work from Talvo's other windows by their keys
// too, as from the main window: Ctrl+S in the list saves the list, Ctrl+U
// in the list opens the derivation.
void TForm1::ShareCommandsWith(QWidget& window) {
  for (QAction* action :
       {Udskriv1, Overskrift1, Kopi1, OK1, Decimaler1, Rens1, Udregning1, AabnBeregninger1,
        GemBeregninger1, Beregninger1, StoerreTekst1, MindreTekst1, NormalTekst1}) {
    window.addAction(action);
  }
}

void TForm1::CalculationDone() {
  NoteCalculation();
  Udregning1->setEnabled(true);
}

void TForm1::Vejledning1Click() { forms_.boxes->Run(*forms_.Form5); }

void TForm1::Omprogrammet2Click() { forms_.boxes->Run(*forms_.AboutBox); }

}  // namespace talvo

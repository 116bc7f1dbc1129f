// The main window: menu bar, splash picture, the client area that hosts
// the calculator panel, and the report's printing and clipboard copy.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "forms.h"
#include "window_frame.h"

class QPrinter;
class QPrintDialog;

namespace talvo {

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Forms& forms);
  ~TForm1() override;

  // Prints the core's ReportLines after the print dialog.
  void PrintReport();
  // Puts the core's ReportLines on the clipboard through Memo1.
  void CopyReportToClipboard();

  // Runs the print dialog; tests replace it to accept or cancel it.
  std::function<bool(QPrintDialog&)> printDialogRunner;
  // Shows that a print job could not start; tests record it instead.
  std::function<void(const QString&)> printProblemPresenter;

  // Menu handlers.
  void Udskriv1Click();
  void Afslut1Click();
  void Rentefodkendt1Click();
  void Rentefodukendt1Click();
  void Vejledning1Click();
  void Omprogrammet2Click();
  void Timer1Timer();

  // The hidden rich-text control of the clipboard copy, whose font is also
  // the printer font; made at its first use.
  QTextEdit* ReportMemo();

  QWidget* ClientArea = nullptr;
  QLabel* Image1 = nullptr;
  QTextEdit* Memo1 = nullptr;
  QTimer* Timer1 = nullptr;
  QMenu* Filer1 = nullptr;
  QMenu* Rente1 = nullptr;
  QMenu* Omprogrammet1 = nullptr;
  QAction* Udskriv1 = nullptr;
  QAction* Afslut1 = nullptr;
  QAction* Rentefodkendt1 = nullptr;
  QAction* Rentefodukendt1 = nullptr;
  QAction* Vejledning1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Omprogrammet2 = nullptr;
  QPrintDialog* PrintDialog1 = nullptr;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateMenu();
  void FormActivate();
  void FormResize();
  void PlaceFrame();
  void UpdateMinimumSize();
  QRect WorkArea() const;
  void SetCaption();
  void CentreImage();
  void EnsurePrintDialog();

  Forms& forms_;
  std::unique_ptr<QPrinter> printer_;
  WindowFrame frame_{this};
  QTimer frameCheck_;          // runs PlaceFrame once the window manager is done
  bool framePending_ = false;  // a resize awaits the placing of its frame
  bool restored_ = false;      // the maximised window was restored
};

}  // namespace talvo

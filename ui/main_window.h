// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: menu bar, splash picture, the client area that hosts
// the calculator panel, and the report's printing and clipboard copy.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "base/recent_files.h"
#include "base/window_frame.h"
#include "calculation_list.h"
#include "forms.h"

class QPrinter;
class QPrintDialog;

class QSessionManager;

namespace talvo {

struct Derivation;
struct PageChoice;
enum class PrintOutcome;
class PrintHandover;
class TextScale;

// Where the program keeps what it remembers between runs
// (~/.config/Talvo/talvo.conf): the recent files, the text size.
inline constexpr const char* kSettingsOrganisation = "Talvo";
inline constexpr const char* kSettingsApplication = "talvo";

// TForm1: the main window.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Forms& forms);
  ~TForm1() override;

  // Fills the core's ReportLines from the field table and the heading.
  void BuildReport();
  // Prints the core's ReportLines after the print dialog.
  void PrintReport();
  // Puts the core's ReportLines on the clipboard through Memo1.
  void CopyReportToClipboard();
  // Prints a derivation after the print dialog, by the report's print path.
  void PrintDerivation(const Derivation& derivation);
  // Whether a print job is still being handed over to the print system.
  bool PrintUnderWay() const;
  // The hand-over of print jobs, which tells when a job is done; made at
  // the first print.
  PrintHandover& Handover();
  // Follows the calculator panel: its calculations, and the report,
  // heading and derivation commands it leaves to the window.
  void AttachPanel(TForm2& panel);
  // A calculation has succeeded: the derivation can be shown.
  void CalculationDone();

  // Menu handlers.
  void Udskriv1Click();         // Filer > Udskriv: prints the report
  void Afslut1Click();          // Filer > Afslut: ends the program
  void Rentefodkendt1Click();   // Rente > Rentefod kendt: the known-rate mode
  void Rentefodukendt1Click();  // Rente > Rentefod ukendt: the unknown-rate mode
  void Udregning1Click();       // Vis > Udregning: opens the derivation window
  void Vejledning1Click();      // Hjælp > Vejledning: opens the guide
  void Omprogrammet2Click();    // Hjælp > Om programmet: opens the About box
  void Timer1Timer();           // splash timer: hides the picture when it runs out

  // The hidden rich-text control of the clipboard copy, whose font is also
  // the printer font; made at its first use.
  QTextEdit* ReportMemo();

  QWidget* ClientArea = nullptr;  // hosts the calculator panel
  QLabel* Image1 = nullptr;       // the splash picture
  QTextEdit* Memo1 = nullptr;   // hidden rich-text copy of the report (clipboard and printer font)
  QTimer* Timer1 = nullptr;     // splash timer
  QMenu* Filer1 = nullptr;      // the Filer menu
  QMenu* Rente1 = nullptr;      // the Rente menu (modes)
  QMenu* Beregning1 = nullptr;  // the Beregning menu: the toolbar's calculation commands
  QMenu* Vis1 = nullptr;        // the Vis menu
  QMenu* Omprogrammet1 = nullptr;  // the Hjælp menu
  QAction* Udskriv1 = nullptr;     // Filer > Udskriv (Ctrl+P)
  QAction* Overskrift1 = nullptr;  // Filer > Navn eller overskrift til udskrifter (Ctrl+H)
  QAction* Kopi1 = nullptr;        // Filer > Kopi til Klippebordet (Ctrl+Shift+C)
  QAction* Afslut1 = nullptr;      // Filer > Afslut
  QAction* OK1 = nullptr;         // Beregning > OK (Ctrl+Enter): accepts every field and calculates
  QAction* Decimaler1 = nullptr;  // Beregning > Beregnet beløb med 2 decimaler (Ctrl+2)
  QAction* Rens1 = nullptr;       // Beregning > Rens (Ctrl+R): clears the entries
  QAction* Rentefodkendt1 = nullptr;   // Rente > Rentefod kendt
  QAction* Rentefodukendt1 = nullptr;  // Rente > Rentefod ukendt
  QAction* Udregning1 = nullptr;   // Vis > Udregning (Ctrl+U), enabled once a calculation succeeds
  QAction* Vejledning1 = nullptr;  // Hjælp > Vejledning
  QAction* N1 = nullptr;           // separator in the Hjælp menu
  QAction* Omprogrammet2 = nullptr;      // Hjælp > Om programmet
  QPrintDialog* PrintDialog1 = nullptr;  // the print dialog, made at the first print

  // The session's calculations and calculation files
  // (main_window_calculations.cpp).
  void AabnBeregninger1Click();  // Filer > Åbn beregninger: replaces the list by a file's
  void GemBeregninger1Click();   // Filer > Gem beregninger: saves the list as a file
  // Asks where to save the list and saves it; false when the user cancelled
  // or the file could not be written (which is then told).
  bool SaveCalculations();
  // Whether Talvo may end: true unless the list holds unsaved calculations
  // and the user, asked Gem / Gem ikke / Fortryd, cancels or the save fails.
  bool MayEnd();
  void SenesteFilClick(int n);  // Filer > one of the two most recent files: opens it
  void Beregninger1Click();     // Vis > Beregninger: opens the list window
  // Opens a calculation file in place of the list, after asking when the
  // list holds unsaved calculations, and works its first calculation. A
  // file that cannot be read leaves the list as it was, and says why.
  bool OpenCalculationFile(const QString& path);
  // The first argument that is not an option names a file to open at
  // start-up (Qt has taken its own options out of the arguments).
  void OpenFromCommandLine(const QStringList& arguments);
  // Puts the entries of the listed calculation at the row into the fields,
  // in its mode, and calculates it again (an exercise waits for its last
  // Enter).
  void ChooseCalculation(size_t row);
  CalculationList& Calculations() { return calculations_; }
  QAction* AabnBeregninger1 = nullptr;  // Filer > Åbn beregninger... (Ctrl+O)
  QAction* GemBeregninger1 = nullptr;   // Filer > Gem beregninger... (Ctrl+S)
  // Filer > the two most recent calculation files, read from the settings
  // by EnsureRecentFiles when the menu first opens.
  std::array<QAction*, 2> SenesteFil{};
  void EnsureRecentFiles();
  QAction* Beregninger1 = nullptr;  // Vis > Beregninger... (Ctrl+B)
  // The size of every window's text (main_window_text_size.cpp).
  QAction* StoerreTekst1 = nullptr;  // Vis > Større tekst (Ctrl++)
  QAction* MindreTekst1 = nullptr;   // Vis > Mindre tekst (Ctrl+-)
  QAction* NormalTekst1 = nullptr;   // Vis > Normal tekst (Ctrl+0): the program's own size
  TextScale& TextSize() { return *textScale_; }

  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateMenu();
  void CreatePanelCommands();
  // The toolbar's commands in the menus work while the panel is shown; the
  // two-decimals item while its box is (the known rate).
  void EnablePanelCommands();
  void FormActivate();
  void FormResize();
  void PlaceFrame();
  void UpdateMinimumSize();
  QRect WorkArea() const;
  void SetCaption();
  void CentreImage();
  // The printer and its dialog, ready for a new job; tells the user and
  // returns false while the last job is still under way.
  bool ReadyToPrint();
  // The one print path: the dialog offers pages 1..lastPage with 1..toPage
  // chosen; a job of the given name then prints the pages chosen there,
  // handed over to the print system away from the window.
  void RunPrintJob(int lastPage, int toPage, const std::string& jobName,
                   std::function<PrintOutcome(QPrinter&, const PageChoice&)> print);
  void CreateCalculationCommands();
  void CreateTextSizeCommands();
  void CommitData(QSessionManager& manager);
  void ShareCommandsWith(QWidget& window);
  void NoteCalculation();
  TBeregninger& CalculationsWindow();
  void RememberFile(const QString& path, bool keep);
  // The recent files, read from the settings at their first use.
  RecentFiles& Recent();
  void ShowRecentFiles();

  Forms& forms_;
  // Shared with a job that is being handed over, which may outlive the window.
  std::shared_ptr<QPrinter> printer_;
  PrintHandover* handover_ = nullptr;  // made by Handover()
  TextScale* textScale_ = nullptr;     // a child of the window
  WindowFrame frame_{this};
  QTimer frameCheck_;                         // runs PlaceFrame once the window manager is done
  bool framePending_ = false;                 // a resize awaits the placing of its frame
  bool restored_ = false;                     // the maximised window was restored
  CalculationList calculations_;              // the session's calculations, newest first
  QString calculationFile_;                   // the file they were opened from or saved to
  bool recentFilesShown_ = false;             // SenesteFil hold the recent files
  std::unique_ptr<RecentFiles> recentFiles_;  // shown under Filer; read at first need
};

}  // namespace talvo

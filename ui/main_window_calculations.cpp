// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands for the session's calculations: the list
// window, opening and saving calculation files, the two most recent files
// under Filer, and a file given on the command line.
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QThreadPool>

#include "base/boxes.h"
#include "base/command.h"
#include "calculation_file.h"
#include "calculation_file_reading.h"
#include "calculation_list_text.h"
#include "calculations_window.h"
#include "calculator_panel.h"
#include "erkl.h"
#include "file_output.h"
#include "heading_dialog.h"
#include "main_window.h"
#include "panel_names.h"

namespace talvo {
namespace {

constexpr const char* kRecentFilesKey = "beregninger/seneste-filer";
constexpr int kRecentFiles = 2;

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TForm1::CreateCalculationCommands() {
  forms_.calculations = &calculations_;

  // Filer: Udskriv, -, Åbn, Gem, the recent files, -, Afslut.
  Filer1->insertSeparator(Afslut1);
  AabnBeregninger1 = new QAction(QString("&Åbn beregninger...\t") + kOpenKeys, this);
  AabnBeregninger1->setObjectName("AabnBeregninger1");
  AabnBeregninger1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(AabnBeregninger1, &QAction::triggered, this, &TForm1::AabnBeregninger1Click);
  GemBeregninger1 = new QAction(QString("&Gem beregninger...\t") + kSaveKeys, this);
  GemBeregninger1->setObjectName("GemBeregninger1");
  GemBeregninger1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(GemBeregninger1, &QAction::triggered, this, &TForm1::GemBeregninger1Click);
  QAction* exitSeparator = Filer1->actions().value(Filer1->actions().indexOf(Afslut1) - 1);
  Filer1->insertActions(exitSeparator, {AabnBeregninger1, GemBeregninger1});
  for (int n = 0; n < kRecentFiles; ++n) {
    SenesteFil[n] = new QAction(this);
    SenesteFil[n]->setObjectName(QString("SenesteFil%1").arg(n + 1));
    SenesteFil[n]->setVisible(false);
    connect(SenesteFil[n], &QAction::triggered, this, [this, n] { SenesteFilClick(n); });
    Filer1->insertAction(exitSeparator, SenesteFil[n]);
  }
  Filer1->insertSeparator(AabnBeregninger1);
  // The settings are read when the menu first opens, by mouse or keys, not
  // at start-up; where an assistive technology is already listening, the
  // items are there from the start, as it may look into a closed menu.
  connect(Filer1, &QMenu::aboutToShow, this, &TForm1::EnsureRecentFiles);
  if (QAccessible::isActive()) EnsureRecentFiles();

  // The desktop session's end asks as Afslut does.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::CommitData);

  Beregninger1 =
      Vis1->addAction(QString("&Beregninger...\t") + kListKeys, this, &TForm1::Beregninger1Click);
  Beregninger1->setObjectName("Beregninger1");
  Beregninger1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
}

TBeregninger& TForm1::CalculationsWindow() {
  if (forms_.Beregninger == nullptr) {
    // Opened beside the calculator, leaving its fields, result lines and
    // term table clear.
    const TForm2* panel = forms_.Form2;
    forms_.Beregninger = new TBeregninger(
        *forms_.calculations, [panel] { return panel->WorkOnScreen(); }, this);
    ShareCommandsWith(*forms_.Beregninger);
    connect(forms_.Beregninger, &TBeregninger::calculationChosen, this, &TForm1::ChooseCalculation);
  }
  return *forms_.Beregninger;
}

void TForm1::Beregninger1Click() { CalculationsWindow().Open(); }

// Every successful calculation goes on the list, with the heading it is
// reported under; a calculation worked again is found where it stands.
void TForm1::NoteCalculation() {
  const size_t row =
      calculations_.Note(ListedFrom(*forms_.core, forms_.Overskrif->Heading.toStdString()));
  if (forms_.Beregninger != nullptr) forms_.Beregninger->FollowList(static_cast<int>(row));
}

void TForm1::ChooseCalculation(size_t row) {
  if (row >= calculations_.Size()) return;
  const ListedCalculation chosen = calculations_.Items()[row];  // the list may change meanwhile
  if (chosen.rateMode == kKnownRate) {
    Rentefodkendt1Click();
  } else {
    Rentefodukendt1Click();
  }
  TOverskrif& dialog = *forms_.Overskrif;
  dialog.Heading = QString::fromStdString(chosen.heading);
  dialog.EnsureControls();  // the dialog shows the heading when it opens next
  dialog.Edit1->setText(dialog.Heading);
  forms_.Form2->ShowListed(chosen);
}

// --- Files --------------------------------------------------------------------------

void TForm1::AabnBeregninger1Click() {
  const QString path = forms_.boxes->OpenFileName(this, "Åbn beregninger", kCalculationFileFilter);
  if (!path.isEmpty()) OpenCalculationFile(path);
}

void TForm1::SenesteFilClick(int n) {
  const QString path = SenesteFil[n]->data().toString();
  if (!path.isEmpty()) OpenCalculationFile(path);
}

bool TForm1::OpenCalculationFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  if (calculations_.Unsaved() && calculations_.Size() > 0 &&
      !forms_.boxes->Question(this, FromStd(ReplaceUnsavedQuestion(name.toStdString())))) {
    return false;
  }
  std::optional<CalculationFileReading> reading = ReadCalculationFileWithProgress(this, path);
  if (!reading) return false;  // stopped by the user: the list stays as it was
  if (reading->file.problem) {
    if (reading->file.line == 0) {
      forms_.boxes->Warning(this,
                            FromStd(OpenFailedText(path.toStdString(), *reading->file.problem)));
    } else {
      forms_.boxes->Warning(
          this, FromStd(OpenProblemText(name.toStdString(),
                                        FileProblem{reading->file.line, *reading->file.problem})));
    }
    if (!QFileInfo::exists(path)) RememberFile(path, false);  // gone from the recent files too
    return false;
  }
  CalculationFileContents& contents = reading->contents;
  if (const auto problem = contents.FirstProblem()) {
    forms_.boxes->Warning(this, FromStd(OpenProblemText(name.toStdString(), *problem)));
    return false;
  }
  // The list it replaces is freed on a pool thread: thousands of
  // calculations take a while to free, and the window need not wait.
  QThreadPool::globalInstance()->start(
      [replaced = calculations_.Replace(std::move(contents).Listed())]() mutable {
        replaced = {};
      });
  calculationFile_ = path;
  RememberFile(path, true);
  TBeregninger& window = CalculationsWindow();
  window.SetFileName(name);
  // The first calculation is on screen at once; an exercise waits in its
  // last field for the student's Enter. The list opens beside it. A screen
  // reader hears the file first, then the calculation's result.
  forms_.Form2->Tell(OpenedNotice(calculations_.Size(), name.toStdString()));
  if (calculations_.Size() > 0) ChooseCalculation(0);
  window.FollowList(0);
  window.ShowBeside();
  return true;
}

void TForm1::OpenFromCommandLine(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments[i].startsWith('-')) {
      OpenCalculationFile(arguments[i]);
      return;
    }
  }
}

void TForm1::GemBeregninger1Click() {
  if (calculations_.Size() == 0) {
    forms_.boxes->Problem(this, kNothingToSaveText);
    return;
  }
  SaveCalculations();
}

bool TForm1::MayEnd() {
  if (!calculations_.Unsaved() || calculations_.Size() == 0) return true;
  switch (forms_.boxes->AskToSave(this, kQuitUnsavedQuestion)) {
    case SaveChoice::kSave:
      return SaveCalculations();
    case SaveChoice::kDontSave:
      return true;
    case SaveChoice::kCancel:
      break;
  }
  return false;
}

// The desktop session is ending (a log-out, a shut-down): the same question
// as at Afslut, where the session manager lets Talvo ask; Fortryd, or a save
// that fails, asks the session to go on.
void TForm1::CommitData(QSessionManager& manager) {
  if (!calculations_.Unsaved() || calculations_.Size() == 0) return;
  if (!manager.allowsInteraction()) return;
  const bool mayEnd = MayEnd();
  manager.release();
  if (!mayEnd) manager.cancel();
}

bool TForm1::SaveCalculations() {
  // The save dialog settles the suffix before it asks about replacing a file.
  SaveRequest request;
  request.caption = "Gem beregninger";
  if (!calculationFile_.isEmpty()) {
    request.folder = QFileInfo(calculationFile_).absolutePath();
    request.name = QFileInfo(calculationFile_).fileName();
  } else {
    request.name = "beregninger.talvo";
  }
  request.types = {{"Talvo-beregninger (*.talvo)", QString(kCalculationFileSuffix).mid(1)}};
  const std::string data = WriteCalculationFile(calculations_.Items());
  QString path;
  for (;;) {
    path = forms_.boxes->SaveFile(this, request).path;
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += kCalculationFileSuffix;
    // The old file stays whole until all of the new one is on the disk.
    const auto reason = ReplaceFile(path.toStdString(), data);
    if (!reason) break;
    forms_.boxes->Warning(this, "Filen kunne ikke gemmes: " + path + "\n" + FromStd(*reason));
    // A folder that is gone since the dialog showed it: ask again.
    if (QFileInfo(QFileInfo(path).absolutePath()).isDir()) return false;
    request.folder = QFileInfo(path).absolutePath();
    request.name = QFileInfo(path).fileName();
  }
  calculations_.MarkSaved();
  calculationFile_ = path;
  RememberFile(path, true);
  if (forms_.Beregninger != nullptr) forms_.Beregninger->SetFileName(QFileInfo(path).fileName());
  forms_.Form2->Tell(SavedNotice(QFileInfo(path).fileName().toStdString()));
  return true;
}

// --- The most recent files -------------------------------------------------------------

RecentFiles& TForm1::Recent() {
  if (!recentFiles_) {
    recentFiles_ = std::make_unique<RecentFiles>(kSettingsOrganisation, kSettingsApplication,
                                                 kRecentFilesKey, kRecentFiles);
  }
  return *recentFiles_;
}

void TForm1::RememberFile(const QString& path, bool keep) {
  Recent().Note(QFileInfo(path).absoluteFilePath(), keep);
  ShowRecentFiles();
}

void TForm1::EnsureRecentFiles() {
  if (!recentFilesShown_) ShowRecentFiles();
}

void TForm1::ShowRecentFiles() {
  recentFilesShown_ = true;
  const QStringList& files = Recent().Files();
  for (int n = 0; n < kRecentFiles; ++n) {
    QAction* action = SenesteFil[n];
    const bool shown = n < files.size();
    action->setVisible(shown);
    if (!shown) continue;
    action->setText(QString("&%1 %2").arg(n + 1).arg(QFileInfo(files[n]).fileName()));
    action->setData(files[n]);
    action->setToolTip(files[n]);
    action->setStatusTip(files[n]);
  }
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Latency where a user feels it, each against the floor that any Qt
// program pays for the same visible result:
//  - Enter in the last field until the 10000-term table is in Memo1,
//    against putting the same text into a bare QPlainTextEdit;
//  - start-up until the main window is exposed, against a bare
//    QMainWindow with the same menu bar titles, also in alternating pairs;
//  - the menu command Vis > Udregning until the derivation window of the
//    largest calculation is shown with all three tabs built (and, in a
//    second variant, painted), against BM_EnterToTable10000;
//  - opening a calculation file of 10000 calculations until the list
//    window shows them and the first is worked, against
//    BM_EnterToTable10000 (scripts/bench prints the ratio).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <memory>

#include "base/talvo_application.h"
#include "calculation_file_10000.h"
#include "calculations_window.h"
#include "calculator_panel.h"
#include "derivation/derivation_window.h"
#include "erkl.h"
#include "forms.h"
#include "main_window.h"
#include "text_layout.h"

namespace {

// Processes events until the window is exposed, without sleeping.
void WaitExposed(QWidget& widget) {
  while (widget.windowHandle() == nullptr || !widget.windowHandle()->isExposed()) {
    QApplication::processEvents();
  }
  QApplication::processEvents();
}

// The windows shown and the known-rate panel set up, as the user meets them.
std::unique_ptr<talvo::TForm1> ShowKnownRatePanel(talvo::Erkl& core, talvo::Forms& forms) {
  auto form1 = talvo::CreateForms(core, forms);
  form1->show();
  WaitExposed(*form1);
  form1->Rentefodkendt1->trigger();
  return form1;
}

void BM_EnterToTable10000(benchmark::State& state) {
  talvo::Erkl core;
  talvo::Forms forms;
  const auto form1 = ShowKnownRatePanel(core, forms);
  talvo::TForm2& panel = *forms.Form2;
  const char* entries[] = {"5", "1", "1000"};
  QLineEdit* edits[] = {panel.Edit1, panel.Edit2, panel.Edit3};
  for (int i = 0; i < 3; ++i) {
    edits[i]->setText(entries[i]);
    QTest::keyClick(edits[i], Qt::Key_Return);
  }
  panel.Edit4->setText("1..10000");
  panel.Edit4->setFocus();
  for (auto _ : state) {
    QTest::keyClick(panel.Edit4, Qt::Key_Return);
    QApplication::processEvents();
  }
  state.counters["lines"] = panel.Memo1->blockCount();
}
BENCHMARK(BM_EnterToTable10000)->Unit(benchmark::kMillisecond);

// From the menu command Vis > Udregning, with the window made afresh each
// time, until it is exposed with its first tab painted and all three tabs
// built: the derivation of the largest calculation, the formula laid out,
// the balance model set with its column widths, the time line given its
// data. With paintAll, the two other tabs are painted once as well, as
// when the user first turns to them.
void OpenDerivationView10000(benchmark::State& state, bool paintAll) {
  talvo::Erkl core;
  talvo::Forms forms;
  const auto form1 = ShowKnownRatePanel(core, forms);
  talvo::TForm2& panel = *forms.Form2;
  const char* entries[] = {"5", "0..10000", "1000", "1..10000"};
  QLineEdit* edits[] = {panel.Edit1, panel.Edit2, panel.Edit3, panel.Edit4};
  for (int i = 0; i < 4; ++i) {
    edits[i]->setText(entries[i]);
    QTest::keyClick(edits[i], Qt::Key_Return);
  }
  int rows = 0;
  for (auto _ : state) {
    form1->Udregning1->trigger();
    talvo::TUdregning& window = *forms.Udregning;
    WaitExposed(window);
    for (int i = 1; paintAll && i < window.Tabs->count(); ++i) {
      QWidget* page = window.Tabs->widget(i);
      QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
      page->render(&image);
      benchmark::DoNotOptimize(image.constBits());
    }
    rows = window.BalanceView->model()->rowCount();
    state.PauseTiming();
    delete forms.Udregning;
    forms.Udregning = nullptr;
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}

void BM_OpenDerivationView10000(benchmark::State& state) { OpenDerivationView10000(state, false); }
BENCHMARK(BM_OpenDerivationView10000)->Unit(benchmark::kMillisecond);

void BM_OpenDerivationView10000AllTabsPainted(benchmark::State& state) {
  OpenDerivationView10000(state, true);
}
BENCHMARK(BM_OpenDerivationView10000AllTabsPainted)->Unit(benchmark::kMillisecond);

// Filer > Åbn beregninger past its file dialog: the file is read and
// checked, the list replaced, the list window shown with the rows painted
// and the first calculation worked with its table.
void BM_OpenCalculationFile10000(benchmark::State& state) {
  const QString path = QDir::temp().filePath("talvo-bench-10000.talvo");
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(talvo::bench::CalculationFile10000()));
  }
  talvo::Erkl core;
  talvo::Forms forms;
  const auto form1 = ShowKnownRatePanel(core, forms);
  size_t rows = 0;
  for (auto _ : state) {
    if (!form1->OpenCalculationFile(path)) state.SkipWithError("the file was not opened");
    talvo::TBeregninger& window = *forms.Beregninger;
    WaitExposed(window);
    rows = forms.calculations->Size();
    state.PauseTiming();
    window.hide();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["calculations"] = static_cast<double>(rows);
  QFile::remove(path);
}
BENCHMARK(BM_OpenCalculationFile10000)->Unit(benchmark::kMillisecond);

void BM_SetPlainText10000(benchmark::State& state) {
  // The same table text, built once outside the loop.
  talvo::Erkl core;
  core.Fields[2].FirstTerm = 1;
  core.Fields[2].LastTerm = 1;
  core.Fields[3].Text = "1000";
  core.Fields[4].FirstTerm = 1;
  core.Fields[4].LastTerm = 10000;
  core.Fields[5].Text = "51";
  core.BuildTermTable();
  // The term table text as the panel shows it: each line behind one blank.
  const QString text = QString::fromStdString(talvo::JoinLines(core.TermTableLines, " "));

  QPlainTextEdit edit;
  edit.resize(1000, 600);
  edit.show();
  WaitExposed(edit);
  for (auto _ : state) {
    edit.setPlainText(text);
    QApplication::processEvents();
  }
  state.counters["lines"] = edit.blockCount();
}
BENCHMARK(BM_SetPlainText10000)->Unit(benchmark::kMillisecond);

// Seconds from nothing until the main window that `show` makes and shows
// is exposed. What `show` returns holds the window (`window`) and what it
// needs; all of it goes after the clock has stopped.
template <typename Show>
double SecondsUntilExposed(Show show) {
  std::chrono::duration<double> took{};
  {
    const auto begin = std::chrono::steady_clock::now();
    const auto shown = show();
    WaitExposed(*shown->window);
    took = std::chrono::steady_clock::now() - begin;
  }
  QApplication::processEvents();
  return took.count();
}

// Talvo's start: the core and the five windows made, the main window shown.
// The windows go before the core and the record of them they keep.
struct TalvoShown {
  talvo::Erkl core;
  talvo::Forms forms;
  std::unique_ptr<talvo::TForm1> window;
};

double StartTalvo() {
  return SecondsUntilExposed([] {
    auto shown = std::make_unique<TalvoShown>();
    shown->window = talvo::CreateForms(shown->core, shown->forms);
    shown->window->show();
    return shown;
  });
}

// A bare main window with the same menu bar titles, each menu with one
// item, shown maximised: what any Qt program pays for the same visible
// result.
struct BareShown {
  std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
};

double StartBare() {
  return SecondsUntilExposed([] {
    auto shown = std::make_unique<BareShown>();
    for (const char* title : {"&Filer", "&Rente", "&Beregning", "&Vis", "&Hjælp"}) {
      shown->window->menuBar()->addMenu(QString::fromUtf8(title))->addAction("-");
    }
    shown->window->setCentralWidget(new QWidget);
    shown->window->showMaximized();
    return shown;
  });
}

void BM_StartupToShown(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(StartTalvo());
}
BENCHMARK(BM_StartupToShown)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareWindowShown(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(StartBare());
}
BENCHMARK(BM_BareWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turn, each iteration one of each in alternating order, so both
// meet the machine's changing speed alike: the time is Talvo's, and the
// counter "ratio" Talvo's total over the bare window's.
void BM_StartupAgainstBare(benchmark::State& state) {
  double talvo = 0;
  double bare = 0;
  bool talvoFirst = true;
  for (auto _ : state) {
    double talvoTime = 0;
    if (talvoFirst) {
      talvoTime = StartTalvo();
      bare += StartBare();
    } else {
      bare += StartBare();
      talvoTime = StartTalvo();
    }
    talvo += talvoTime;
    talvoFirst = !talvoFirst;
    state.SetIterationTime(talvoTime);
  }
  state.counters["bare_ms"] = bare * 1000 / static_cast<double>(state.iterations());
  state.counters["ratio"] = bare > 0 ? talvo / bare : 0;
}
BENCHMARK(BM_StartupAgainstBare)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  talvo::TalvoApplication app(argc, argv);
  // The recent files that opening a calculation file notes stay out of the
  // user's settings.
  QStandardPaths::setTestModeEnabled(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

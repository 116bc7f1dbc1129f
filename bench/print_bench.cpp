// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the report output for the largest report (input 0..10000,
// output 1..10000): printing it to a PDF file, and copying it to the
// clipboard through the main window's rich-text control.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include "base/look.h"
#include "erkl.h"
#include "forms.h"
#include "largest_report.h"
#include "main_window.h"
#include "print/report_printer.h"
#include "report.h"

namespace {

using talvo::bench::LargestReport;

// The report is built once before the loop, so its calculation and composition stay out of the
// measured time.
void BM_PrintLargestReportPdf(benchmark::State& state) {
  talvo::Erkl core;
  LargestReport(core);
  QTemporaryDir dir;
  const QFont font = talvo::ScreenFont(talvo::kReportFontPixels);
  int pages = 0;
  for (auto _ : state) {
    // A fresh printer for each pass, writing over the same file; the directory and the PDF go when
    // dir is destroyed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("report.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    talvo::PrintReportPages(printer, font, core.ReportLines, talvo::AllPagesChoice());
    // Measured inside the timed loop, so the reported time covers this page layout as well as the
    // printing.
    pages = talvo::MeasurePageLayout(printer, font, static_cast<int>(core.ReportLines.size()))
                .PageCount;
  }
  state.counters["pages"] = pages;
  state.counters["lines"] = static_cast<double>(core.ReportLines.size());
}
BENCHMARK(BM_PrintLargestReportPdf)->Unit(benchmark::kMillisecond);

void BM_CopyLargestReport(benchmark::State& state) {
  talvo::Erkl core;
  talvo::Forms forms;
  // Declared after core and forms, so the window is destroyed before both of them.
  const auto form1 = talvo::CreateForms(core, forms);
  LargestReport(core);
  for (auto _ : state) form1->CopyReportToClipboard();
  state.counters["lines"] = static_cast<double>(core.ReportLines.size() + 1);
}
BENCHMARK(BM_CopyLargestReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede QApplication, which picks its platform plugin when constructed; a value already
  // set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The benchmarks were only registered during static initialisation; they run below, while app
  // exists for their fonts and widgets.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

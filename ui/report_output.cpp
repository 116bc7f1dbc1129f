// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's report output: the print command with its dialog, and
// the clipboard copy in the hidden rich-text control's font and forms.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <memory>

#include "base/boxes.h"
#include "derivation_text.h"
#include "erkl.h"
#include "heading_dialog.h"
#include "main_window.h"
#include "print/derivation_printer.h"
#include "print/print_handover.h"
#include "print/print_job_problem.h"
#include "print/printer_page_choice.h"
#include "print/report_printer.h"
#include "report.h"
#include "report_html.h"

namespace talvo {

void TForm1::BuildReport() {
  talvo::BuildReport(*forms_.core, forms_.Overskrif->Heading.toStdString());
}

bool TForm1::PrintUnderWay() const { return handover_ != nullptr && handover_->UnderWay(); }

PrintHandover& TForm1::Handover() {
  if (handover_ == nullptr) handover_ = new PrintHandover(*forms_.boxes, this);
  return *handover_;
}

bool TForm1::ReadyToPrint() {
  // The printer and its dialog belong to the job until it is handed over.
  if (PrintUnderWay()) {
    forms_.boxes->Warning(this, kPrintStillUnderWay);
    return false;
  }
  if (printer_) return true;
  printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
  PrintDialog1 = new QPrintDialog(printer_.get(), this);
  PrintDialog1->setObjectName("PrintDialog1");
  // A page range, but neither a selection nor the current page. Printing to
  // a PDF file stays on offer, so a machine without a printer can print.
  PrintDialog1->setOptions(QAbstractPrintDialog::PrintPageRange |
                           QAbstractPrintDialog::PrintToFile);
  return true;
}

void TForm1::RunPrintJob(int lastPage, int toPage, const std::string& jobName,
                         std::function<PrintOutcome(QPrinter&, const PageChoice&)> print) {
  // The lowest page is 1, so no empty page 0 is ever printed ahead of page 1.
  PrintDialog1->setMinMax(1, std::max(lastPage, 1));
  PrintDialog1->setFromTo(1, std::max(toPage, 1));
  if (!forms_.boxes->Run(*PrintDialog1)) return;

  // A queue lists the job by this name, and a PDF printer names its file so.
  printer_->setDocName(QString::fromStdString(jobName));
  // The program prints exactly the chosen pages, so nothing of the choice
  // stays on the printer for the print system to apply again. The layout is
  // measured again on the printer and paper chosen in the dialog, by the
  // job itself.
  const PageChoice choice = TakePageChoice(*printer_);
  Handover().Run(printer_, [print = std::move(print), choice](QPrinter& printer) {
    return print(printer, choice);
  });
}

void TForm1::PrintReport() {
  if (!ReadyToPrint()) return;
  // The job takes its own copy: the core may calculate anew while the job
  // is handed over.
  const std::vector<std::string> lines = forms_.core->ReportLines;
  const QFont screenFont = ReportMemo()->font();
  const PageLayout before =
      MeasurePageLayout(*printer_, screenFont, static_cast<int>(lines.size()));
  RunPrintJob(before.PageCount, before.DefaultToPage,
              PrintJobName(forms_.Overskrif->Heading.toStdString()),
              [screenFont, lines](QPrinter& printer, const PageChoice& choice) {
                return PrintReportPages(printer, screenFont, lines, choice);
              });
}

void TForm1::PrintDerivation(const Derivation& derivation) {
  if (!ReadyToPrint()) return;
  const QFont screenFont = ReportMemo()->font();
  const int pages = DerivationPageCount(*printer_, screenFont, derivation);
  const std::string heading = forms_.Overskrif->Heading.toStdString();
  RunPrintJob(pages, pages, DerivationJobName(heading),
              [screenFont, derivation, heading](QPrinter& printer, const PageChoice& choice) {
                return PrintDerivationPages(printer, screenFont, derivation, heading, choice);
              });
}

void TForm1::CopyReportToClipboard() {
  // A copy of the control's document holds the report in its monospaced
  // font, and the clipboard gets what the control's own copy would give:
  // the plain text, Markdown and the office form. The rich form is the
  // report as a table, which a spreadsheet pastes as numbers and texts in
  // their own cells. The control itself
  // is left alone: a screen reader reads a change of its text or a
  // selection of it aloud, the whole report line by line.
  QTextEdit* memo = ReportMemo();
  const std::unique_ptr<QTextDocument> document(memo->document()->clone());
  document->setPlainText(QString::fromStdString(ClipboardText(forms_.core->ReportLines)));
  // The font goes with the text, so the rich form names it.
  QTextCursor all(document.get());
  all.select(QTextCursor::Document);
  QTextCharFormat format;
  format.setFont(memo->font());
  all.mergeCharFormat(format);
  const QTextDocumentFragment report(all);
  auto* data = new QMimeData;
  data->setText(report.toPlainText());
  data->setHtml(QString::fromStdString(
      ReportCopyHtml(ReportInputFrom(*forms_.core, forms_.Overskrif->Heading.toStdString()))));
  data->setData("text/markdown", report.toMarkdown().toUtf8());
  QBuffer office;
  office.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&office, "ODF");
  if (writer.write(report)) data->setData("application/vnd.oasis.opendocument.text", office.data());
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace talvo

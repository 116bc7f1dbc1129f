// SPDX-License-Identifier: GPL-3.0-or-later
// Print job failures. Qt's CUPS print engine hands the finished job to CUPS
// and keeps no answer, but CUPS keeps the status of the last request on the
// calling thread, and that is the queue's answer to the job.
#include "print_job_problem.h"

#include <cups/cups.h>

namespace talvo {

bool SendsToPrintQueue(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty() &&
         !printer.printerName().isEmpty();
}

namespace {

// Whether the print server can be reached now, waiting five seconds at most.
bool PrintServerAnswers() {
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (http == nullptr) return false;
  httpClose(http);
  return true;
}

QString PrintQueueProblem(const QString& queue) {
  const ipp_status_t status = cupsLastError();
  // Every status below the redirections is a success, with or without
  // remarks about options the queue ignored.
  if (status < IPP_STATUS_REDIRECTION_OTHER_SITE) return {};
  const QString said = QString::fromUtf8(cupsLastErrorString());
  switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return QString(kQueueRefuses).arg(queue);
    case IPP_STATUS_ERROR_NOT_FOUND:
      return QString(kQueueGone).arg(queue);
    default:
      // A print server that cannot be reached leaves a local error with the
      // system's reason ("No such file or directory", "Connection refused").
      if (!PrintServerAnswers()) return QString(kPrintSystemGone).arg(queue);
      return QString(kQueueRefusedJob).arg(queue, said);
  }
}

}  // namespace

QString PrintJobProblem(PrintOutcome outcome, const QPrinter& printer) {
  switch (outcome) {
    case PrintOutcome::NotBegun:
      return kJobNotBegun;
    case PrintOutcome::Failed:
      return kPrinterFailed;
    case PrintOutcome::Aborted:
      return kJobAborted;
    case PrintOutcome::Printed:
      break;
  }
  return SendsToPrintQueue(printer) ? PrintQueueProblem(printer.printerName()) : QString();
}

}  // namespace talvo

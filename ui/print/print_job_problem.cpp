// SPDX-License-Identifier: GPL-3.0-or-later
// Print job failures. Qt's CUPS print engine hands the finished job to CUPS
// and keeps no answer, but CUPS keeps the status of the last request on the
// calling thread, and that is the queue's answer to the job.
#include "print_job_problem.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <type_traits>

namespace talvo {

bool SendsToPrintQueue(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty() &&
         !printer.printerName().isEmpty();
}

namespace {

// libcups, opened when a job has gone to a print queue: Qt's print support
// has it loaded then, so this is the same library with the same last
// request. Linked to the program, it and what it needs (TLS, Kerberos,
// Avahi) would cost every start some milliseconds.
struct Cups {
  decltype(&::cupsLastError) lastError = nullptr;
  decltype(&::cupsLastErrorString) lastErrorString = nullptr;
  decltype(&::cupsServer) server = nullptr;
  decltype(&::ippPort) port = nullptr;
  decltype(&::cupsEncryption) encryption = nullptr;
  decltype(&::httpConnect2) connect = nullptr;
  decltype(&::httpClose) close = nullptr;
};

// Nothing where the library or one of its functions is missing.
const Cups* OpenCups() {
  static const Cups* const cups = []() -> const Cups* {
    void* library = dlopen("libcups.so.2", RTLD_NOW);
    if (library == nullptr) return nullptr;
    static Cups functions;
    auto find = [library](auto& function, const char* name) {
      function =
          reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      return function != nullptr;
    };
    const bool found = find(functions.lastError, "cupsLastError") &&
                       find(functions.lastErrorString, "cupsLastErrorString") &&
                       find(functions.server, "cupsServer") && find(functions.port, "ippPort") &&
                       find(functions.encryption, "cupsEncryption") &&
                       find(functions.connect, "httpConnect2") &&
                       find(functions.close, "httpClose");
    return found ? &functions : nullptr;
  }();
  return cups;
}

// Whether the print server can be reached now, waiting five seconds at most.
bool PrintServerAnswers(const Cups& cups) {
  http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                              5000, nullptr);
  if (http == nullptr) return false;
  cups.close(http);
  return true;
}

QString PrintQueueProblem(const QString& queue) {
  const Cups* cups = OpenCups();
  if (cups == nullptr) return {};  // no CUPS here: the job went elsewhere
  const ipp_status_t status = cups->lastError();
  // Every status below the redirections is a success, with or without
  // remarks about options the queue ignored.
  if (status < IPP_STATUS_REDIRECTION_OTHER_SITE) return {};
  const QString said = QString::fromUtf8(cups->lastErrorString());
  switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return QString(kQueueRefuses).arg(queue);
    case IPP_STATUS_ERROR_NOT_FOUND:
      return QString(kQueueGone).arg(queue);
    default:
      // A print server that cannot be reached leaves a local error with the
      // system's reason ("No such file or directory", "Connection refused").
      if (!PrintServerAnswers(*cups)) return QString(kPrintSystemGone).arg(queue);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Print hand-over. The worker thread owns nothing of the windows: it shares
// the printer and its job's result with the window side through one shared
// record, and the window side looks at that record on a timer, so either
// side may end first without the other touching what has gone.
#include "print_handover.h"

#include <QApplication>
#include <QPrinter>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>

#include "base/boxes.h"
#include "print_job_problem.h"

namespace talvo {

struct PrintHandover::Shared {
  std::shared_ptr<QPrinter> printer;
  Job job;
  QString queue;
  // Written by the worker before done is set.
  QString problem;
  std::atomic<bool> done{false};
};

namespace {

constexpr int kPollMilliseconds = 50;

}  // namespace

void PrintHandover::RunOnWorker(const std::shared_ptr<Shared>& shared) {
  const PrintOutcome outcome = shared->job(*shared->printer);
  // CUPS keeps the queue's answer on the thread that handed the job over.
  shared->problem = PrintJobProblem(outcome, *shared->printer);
  shared->done.store(true, std::memory_order_release);
}

PrintHandover::PrintHandover(Boxes& boxes, QWidget* window)
    : QObject(window), boxes_(boxes), window_(window) {
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &PrintHandover::Poll);
}

PrintHandover::~PrintHandover() {
  if (!job_) return;
  QApplication::restoreOverrideCursor();
  for (int waited = 0; waited < 3000 && !job_->done.load(std::memory_order_acquire);
       waited += kPollMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
  }
}

void PrintHandover::Run(const std::shared_ptr<QPrinter>& printer, Job job) {
  if (!SendsToPrintQueue(*printer)) {
    // A file: written here and now, with nothing to wait for.
    const PrintOutcome outcome = job(*printer);
    if (const QString problem = PrintJobProblem(outcome, *printer); !problem.isEmpty()) {
      boxes_.Warning(window_, problem);
    } else {
      emit WrittenToFile(printer->outputFileName());
    }
    emit Done();
    return;
  }
  job_ = std::make_shared<Shared>();
  job_->printer = printer;
  job_->job = std::move(job);
  job_->queue = printer->printerName();
  toldNoAnswer_ = false;
  since_.start();
  QApplication::setOverrideCursor(Qt::BusyCursor);  // printing is under way; the window works
  std::thread(RunOnWorker, job_).detach();
  poll_.start();
}

void PrintHandover::Poll() {
  if (!job_) return;
  if (!job_->done.load(std::memory_order_acquire)) {
    if (!toldNoAnswer_ && since_.elapsed() >= kAnswerExpectedMilliseconds) {
      toldNoAnswer_ = true;  // before the box, whose event loop runs this timer again
      boxes_.Warning(window_, QString(kPrintSystemSilent).arg(job_->queue));
    }
    return;
  }
  poll_.stop();
  const std::shared_ptr<Shared> ended = std::move(job_);
  QApplication::restoreOverrideCursor();
  if (!ended->problem.isEmpty()) {
    boxes_.Warning(window_, ended->problem);
  } else if (toldNoAnswer_) {
    boxes_.Notice(window_, QString(kSentAfterAll).arg(ended->queue));
  }
  emit Done();
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Handing a print job over to the print system without freezing the
// windows. A job for a print queue is painted and handed over on a thread
// of its own, while the windows go on answering; a print server that does
// not answer is then told as it is: whether the job was sent is not known
// yet, and the user hears once it is known. A job for a file is written at
// once, as nothing outside the program is asked.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "report_printer.h"

class QPrinter;
class QWidget;

namespace talvo {

class Boxes;

class PrintHandover : public QObject {
  Q_OBJECT

 public:
  // Paints the chosen pages on the printer and ends the job there.
  using Job = std::function<PrintOutcome(QPrinter& printer)>;

  // Messages go to the boxes, over the window.
  PrintHandover(Boxes& boxes, QWidget* window);
  // A job still in hand is given a few seconds to end; after that it goes
  // on alone with the printer it shares.
  ~PrintHandover() override;

  // Whether a job is being handed over; the printer is the job's until it
  // is done.
  bool UnderWay() const { return job_ != nullptr; }

  // Runs the job and tells the user what came of it, if anything is to be
  // told. Call it only when no job is under way.
  void Run(const std::shared_ptr<QPrinter>& printer, Job job);

  // How long the print system may take before the user hears that it has
  // not answered yet.
  static constexpr int kAnswerExpectedMilliseconds = 5000;

 signals:
  // The job is done and what came of it has been told.
  void Done();
  // A job for a file has been written whole to it: the screen shows
  // nothing of it, so the window tells a screen reader.
  void WrittenToFile(const QString& path);

 private:
  struct Shared;
  static void RunOnWorker(const std::shared_ptr<Shared>& shared);
  void Poll();

  Boxes& boxes_;
  QWidget* window_;
  std::shared_ptr<Shared> job_;  // the job under way
  QTimer poll_;
  QElapsedTimer since_;
  bool toldNoAnswer_ = false;
};

}  // namespace talvo

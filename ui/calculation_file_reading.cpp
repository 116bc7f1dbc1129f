// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation file read beside the windows.
#include "calculation_file_reading.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>

namespace talvo {
namespace {

// How long a reading may take before its progress is shown; a file that
// fills more than kLargeFile bytes shows it at once.
constexpr int kQuietMilliseconds = 300;
constexpr uint64_t kLargeFile = uint64_t{4} << 20;
// The progress dialog's steps: reading the bytes is quick beside checking
// the calculations, and takes the first twentieth.
constexpr int kSteps = 1000;
constexpr int kReadingSteps = 50;

// What the reading thread tells the window.
struct Progress {
  std::atomic<int> step{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
};

int Step(uint64_t done, uint64_t size, int from, int steps) {
  if (size == 0) return from;
  return from + static_cast<int>(std::min<uint64_t>(done, size) * steps / size);
}

}  // namespace

std::optional<CalculationFileReading> ReadCalculationFileWithProgress(QWidget* parent,
                                                                      const QString& path) {
  CalculationFileReading reading;
  Progress progress;
  QEventLoop loop;
  const std::string file = path.toStdString();
  std::thread worker([&] {
    reading.file = ReadCalculationFileText(file, [&](uint64_t done, uint64_t size) {
      progress.step = Step(done, size, 0, kReadingSteps);
      return !progress.stop;
    });
    if (!reading.file.problem && !reading.file.cancelled) {
      reading.contents = ReadCalculationFile(reading.file.text, [&](double done) {
        progress.step = kReadingSteps + static_cast<int>(done * (kSteps - kReadingSteps));
        return !progress.stop;
      });
    }
    reading.file.text = {};  // the calculations hold what they need of it
    progress.done = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });

  // A moment without user input: a small file is read within it, and what
  // the user types meanwhile waits for the window to take it.
  QTimer quiet;
  quiet.setSingleShot(true);
  QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
  if (static_cast<uint64_t>(QFileInfo(path).size()) < kLargeFile) {
    quiet.start(kQuietMilliseconds);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (!progress.done) {
    QProgressDialog dialog(parent);
    dialog.setObjectName("AabnerBeregninger");
    dialog.setWindowTitle("Talvo");
    dialog.setLabelText("Åbner " + QFileInfo(path).fileName() + " ...");
    dialog.setCancelButtonText("Annuller");
    dialog.setRange(0, kSteps);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
      progress.stop = true;
      dialog.setLabelText("Stopper ...");
    });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &dialog, [&] {
      if (!progress.stop) dialog.setValue(progress.step);
    });
    ticks.start(50);
    dialog.show();
    while (!progress.done) loop.exec();
  }
  worker.join();
  if (reading.file.cancelled || reading.contents.cancelled) return std::nullopt;
  return reading;
}

}  // namespace talvo

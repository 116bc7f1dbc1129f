// SPDX-License-Identifier: GPL-3.0-or-later
// The most recent calculation files and their writer thread.
#include "recent_files.h"

#include <QSettings>

namespace talvo {

RecentFiles::RecentFiles(QString organisation, QString application, QString key, int count)
    : organisation_(std::move(organisation)),
      application_(std::move(application)),
      key_(std::move(key)),
      count_(count) {
  files_ = QSettings(organisation_, application_).value(key_).toStringList().mid(0, count_);
}

RecentFiles::~RecentFiles() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
}

QStringList RecentFiles::Changed(QStringList files, const Change& change) const {
  files.removeAll(change.path);
  if (change.keep) files.prepend(change.path);
  return files.mid(0, count_);
}

void RecentFiles::Note(const QString& absolutePath, bool keep) {
  const Change change{absolutePath, keep};
  files_ = Changed(files_, change);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(change);
    if (!writer_.joinable()) writer_ = std::thread(&RecentFiles::Write, this);
  }
  changed_.notify_all();
}

void RecentFiles::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

// Each change is applied to the list as the settings hold it then (another
// Talvo may have written it meanwhile), as a change made at once would be.
void RecentFiles::Write() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !pending_.empty() || ending_; });
    if (pending_.empty()) return;  // ending, with everything written
    const Change change = pending_.front();
    pending_.pop_front();
    writing_ = true;
    lock.unlock();
    {
      QSettings settings(organisation_, application_);
      const QStringList held = settings.value(key_).toStringList();
      const QStringList changed = Changed(held, change);
      // A file opened again that is first already: nothing to write.
      if (changed != held) settings.setValue(key_, changed);
    }  // written to the disk here, if changed
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

}  // namespace talvo

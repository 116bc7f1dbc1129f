// SPDX-License-Identifier: GPL-3.0-or-later
// The most recent calculation files, kept in the user's settings between
// runs. The list is known at once; the settings file is written on a
// thread of its own, because writing it waits for the disk and opening or
// saving a file must not. Every change reaches the settings in the order
// it was made, and the last one is written before the object ends.
#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace talvo {

class RecentFiles {
 public:
  // The list under `key` of the settings of organisation and application,
  // at most `count` files.
  RecentFiles(QString organisation, QString application, QString key, int count);
  ~RecentFiles();
  RecentFiles(const RecentFiles&) = delete;
  RecentFiles& operator=(const RecentFiles&) = delete;

  // Newest first, absolute paths.
  const QStringList& Files() const { return files_; }
  // The file goes first (keep) or leaves the list (a file that is gone).
  void Note(const QString& absolutePath, bool keep);
  // Waits until every change so far is in the settings.
  void Flush();

 private:
  struct Change {
    QString path;
    bool keep = false;
  };
  // The list after a change, as the settings and the window both apply it.
  QStringList Changed(QStringList files, const Change& change) const;
  void Write();

  const QString organisation_, application_, key_;
  const int count_;
  QStringList files_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Change> pending_;  // changes not yet written
  bool writing_ = false;        // the writer holds a change it is writing
  bool ending_ = false;
  std::thread writer_;
};

}  // namespace talvo

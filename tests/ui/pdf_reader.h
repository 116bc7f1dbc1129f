// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a printed PDF back: its page count and title (pdfinfo) and the
// text of each page laid out in fixed columns (pdftotext -fixed 6).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace talvo::test {

// The tools' labels and messages are read in the C locale, whatever the
// test's own locale.
inline void UseCLocale(QProcess& process) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C");
  process.setProcessEnvironment(env);
}

// One field of pdfinfo's answer ("Pages", "Title"), or an empty text.
inline QString PdfInfo(const QString& path, const QString& field) {
  QProcess info;
  UseCLocale(info);
  info.start("pdfinfo", {"-enc", "UTF-8", path});
  info.waitForFinished(60000);
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
    if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed();
  }
  return {};
}

inline int PdfPageCount(const QString& path) {
  bool ok = false;
  const int pages = PdfInfo(path, "Pages").toInt(&ok);
  return ok ? pages : -1;
}

// The lines of each page, as pdftotext places them; blank slots are empty
// lines and the empty slots at the foot of a page are left out.
inline QList<QStringList> PdfPages(const QString& path) {
  QProcess text;
  UseCLocale(text);
  text.start("pdftotext", {"-fixed", "6", "-enc", "UTF-8", path, "-"});
  text.waitForFinished(120000);
  QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  QList<QStringList> result;
  for (const QString& page : pages) {
    QStringList lines = page.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    result << lines;
  }
  return result;
}

}  // namespace talvo::test

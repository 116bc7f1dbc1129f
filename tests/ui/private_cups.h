// SPDX-License-Identifier: GPL-3.0-or-later
// A print system of the test's own: cupsd with its own configuration,
// spool and log folders and a unix socket in a temporary folder, and a
// cups-pdf queue that writes its PDF files into that folder too. Nothing of
// the machine's own print system is used or changed.
//
// cups-pdf reads its settings from /etc/cups/cups-pdf.conf only, and its
// backend runs as root. So cupsd runs as root in a mount namespace of its
// own, in which a private cups-pdf.conf is bound over that file; outside the
// namespace the file stays as it is.
#pragma once

#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

namespace talvo::test {

class PrivateCups {
 public:
  static constexpr const char* kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
  static constexpr const char* kPdfSettings = "/etc/cups/cups-pdf.conf";

  // TALVO_KEEP_CUPS set keeps the folder (configuration, spool, logs, the
  // queue's PDF files) for a look after a failure.
  PrivateCups() { dir_.setAutoRemove(!qEnvironmentVariableIsSet("TALVO_KEEP_CUPS")); }
  ~PrivateCups() { Stop(); }

  // Writes the configuration and starts cupsd. Returns why the print system
  // cannot run here, or an empty text once it answers.
  QString Start() {
    if (geteuid() != 0) return "cupsd and the cups-pdf backend need root; this test runs as a user";
    for (const char* program : {"cupsd", "lpadmin", "unshare", "mount"}) {
      if (QStandardPaths::findExecutable(program, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"})
              .isEmpty()) {
        return QString("%1 is not installed").arg(program);
      }
    }
    for (const char* file : {kPdfDriver, kPdfSettings, "/usr/lib/cups/backend/cups-pdf"}) {
      if (!QFileInfo::exists(file))
        return QString("%1 is missing (printer-driver-cups-pdf)").arg(file);
    }
    if (!dir_.isValid()) return "no temporary folder";
    // The filters run as the lp user and must reach the spool below.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
    for (const char* sub :
         {"conf", "spool", "spool/tmp", "cache", "state", "log", "out", "anon", "pdf-spool"}) {
      QDir(dir_.path()).mkpath(sub);
    }
    WriteConfiguration();
    return Launch();
  }

  // Stops cupsd; its queues and jobs stay in its folders.
  void Stop() {
    if (!cupsd_) return;
    Resume();  // a paused cupsd would hold the signal to end until it runs
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(10000)) {
      cupsd_->kill();
      cupsd_->waitForFinished(5000);
    }
    cupsd_.reset();
  }

  // Pauses cupsd (SIGSTOP to its own pid): it keeps its socket, so a client
  // connects and then waits for an answer, as with a server that hangs.
  bool Pause() const {
    return cupsd_ && kill(static_cast<pid_t>(cupsd_->processId()), SIGSTOP) == 0;
  }
  // The name of the process that Pause and Resume signal.
  QString ProcessName() const {
    if (!cupsd_) return {};
    QFile comm(QString("/proc/%1/comm").arg(cupsd_->processId()));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
  }
  // Lets a paused cupsd run on.
  void Resume() const {
    if (cupsd_) kill(static_cast<pid_t>(cupsd_->processId()), SIGCONT);
  }

  // Starts cupsd again after Stop, with the queues it had.
  QString Restart() {
    Stop();
    return Launch();
  }

  // The address that CUPS_SERVER must hold for a client of this cupsd.
  QString Socket() const { return dir_.filePath("cups.sock"); }
  // Where cupsd keeps the files of each job (PreserveJobFiles).
  QString SpoolFolder() const { return dir_.filePath("spool"); }
  // Where the cups-pdf queue writes what it prints.
  QString OutputFolder() const { return dir_.filePath("out"); }

  // Runs one of the CUPS commands against this cupsd; returns its error
  // output, or an empty text when it succeeded. Its standard output, in the
  // C locale, goes to *output when asked for.
  QString Command(const QString& program, const QStringList& arguments,
                  QString* output = nullptr) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", Socket());
    env.insert("LC_ALL", "C");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
      process.kill();
      process.waitForFinished(5000);
      return program + " did not finish";
    }
    if (output != nullptr) *output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return {};
    const QString error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return error.isEmpty() ? program + " failed" : error;
  }

  // Adds a cups-pdf queue, enabled, accepting and the default destination.
  // Its PostScript is made by pdftocairo, as Debian advises for cups-pdf
  // queues: the default renderer turns the text into glyphs that a PDF
  // reader can no longer read back.
  QString AddPdfQueue(const QString& name) const {
    if (QString e = Command("lpadmin", {"-p", name, "-E", "-v", "cups-pdf:/", "-P", kPdfDriver,
                                        "-o", "pdftops-renderer-default=pdftocairo"});
        !e.isEmpty() && !e.contains("deprecated")) {
      return e;
    }
    return Command("lpadmin", {"-d", name});
  }

 private:
  void Write(const QString& name, const QString& text) const {
    QFile file(dir_.filePath(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
  }

  void WriteConfiguration() const {
    const QString d = dir_.path();
    Write("conf/cupsd.conf",
          QString("Listen %1\n"
                  "LogLevel info\n"
                  "MaxLogSize 0\n"
                  "Browsing No\n"
                  "BrowseLocalProtocols none\n"
                  "DefaultShared No\n"
                  "WebInterface No\n"
                  // Queues and jobs are written at once, so a restart finds them.
                  "DirtyCleanInterval 0\n"
                  "JobRetryLimit 0\n"
                  "PreserveJobFiles Yes\n"
                  "PreserveJobHistory Yes\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
              .arg(Socket()));
    Write("conf/cups-files.conf", QString("ServerRoot %1/conf\n"
                                          "RequestRoot %1/spool\n"
                                          "TempDir %1/spool/tmp\n"
                                          "CacheDir %1/cache\n"
                                          "StateDir %1/state\n"
                                          "AccessLog %1/log/access_log\n"
                                          "ErrorLog %1/log/error_log\n"
                                          "PageLog %1/log/page_log\n"
                                          "Printcap %1/state/printcap\n"
                                          "SystemGroup root\n"
                                          "FileDevice No\n")
                                      .arg(d));
    // Every job's file carries its job number: "<title>-job_<n>.pdf".
    Write("cups-pdf.conf", QString("Out %1/out\n"
                                   "AnonDirName %1/anon\n"
                                   "Spool %1/pdf-spool\n"
                                   "GSTmp %1/pdf-spool\n"
                                   "Log %1/log\n"
                                   "Grp root\n"
                                   "Label 2\n"
                                   "DecodeHexStrings 1\n")
                               .arg(d));
  }

  QString Launch() {
    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // cupsd ends with the test, however the test ends.
    cupsd_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    const QString d = dir_.path();
    cupsd_->start("unshare", {"--mount", "--propagation", "private", "sh", "-c",
                              "mount --bind \"$0\" \"$1\" && exec cupsd -f -c \"$2\" -s \"$3\"",
                              d + "/cups-pdf.conf", kPdfSettings, d + "/conf/cupsd.conf",
                              d + "/conf/cups-files.conf"});
    if (!cupsd_->waitForStarted(10000)) return "cupsd could not be started";
    for (int i = 0; i < 150; ++i) {
      if (cupsd_->state() != QProcess::Running) {
        const QString said = QString::fromUtf8(cupsd_->readAll()).trimmed();
        cupsd_.reset();
        return "cupsd ended at once: " + said;
      }
      QString answer;
      if (QFileInfo::exists(Socket()) && Command("lpstat", {"-r"}, &answer).isEmpty() &&
          answer.startsWith("scheduler is running")) {
        return {};
      }
      QTest::qWait(100);
    }
    Stop();
    return "cupsd did not answer within 15 s";
  }

  QTemporaryDir dir_{QDir::tempPath() + "/talvo-cups-XXXXXX"};
  std::unique_ptr<QProcess> cupsd_;
};

}  // namespace talvo::test

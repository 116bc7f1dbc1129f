// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the window tests: the offscreen platform unless another
// is asked for, Talvo's own application object, and settings kept apart.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "base/talvo_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  talvo::TalvoApplication app(argc, argv);
  // Settings the program keeps between runs (the recent files) go to a
  // folder of this test run alone: never to the user's own, and never to
  // one that a test running beside it changes meanwhile.
  QStandardPaths::setTestModeEnabled(true);
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the window tests: the offscreen platform unless another
// is asked for, and Talvo's own application object.
#include <gtest/gtest.h>

#include <QByteArray>

#include "talvo_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  talvo::TalvoApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

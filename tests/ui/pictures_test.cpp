// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the windows load by ":/talvo/..." names: each lies in the
// resources of one of the ui libraries, and what a program that links them
// reads is the picture of the source tree.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace talvo::test {
namespace {

TEST(PicturesTest, EachPictureOfTheTreeIsLinkedIn) {
  const QFileInfoList files = QDir(TALVO_PICTURES).entryInfoList(QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty());
  for (const QFileInfo& file : files) {
    SCOPED_TRACE(file.fileName().toStdString());
    const QImage linked(":/talvo/" + file.fileName());
    ASSERT_FALSE(linked.isNull());
    EXPECT_EQ(linked, QImage(file.filePath()));
  }
}

}  // namespace
}  // namespace talvo::test

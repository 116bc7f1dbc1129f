// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: its sizes, its pictures, and when they are read.
#include "base/window_icon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "ui/ui_fixture.h"

namespace talvo::test {
namespace {

QList<QSize> Squares(std::initializer_list<int> sides) {
  QList<QSize> sizes;
  for (int side : sides) sizes.append(QSize(side, side));
  return sizes;
}

QImage Pixels(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(WindowIconTest, EachSizeShowsItsOwnPicture) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
  for (int side : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(side);
    const QImage file(QString(":/talvo/talvo-%1.png").arg(side));
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(Pixels(icon.pixmap(QSize(side, side))),
              file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
  // Between the sizes, and in the other modes, as Qt's own icon of the files.
  QIcon files;
  for (int side : {16, 32, 48, 64, 128, 256}) {
    files.addFile(QString(":/talvo/talvo-%1.png").arg(side), QSize(side, side));
  }
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
    for (int side : {12, 24, 100, 300}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", side " << side);
      EXPECT_EQ(icon.actualSize(QSize(side, side), mode),
                files.actualSize(QSize(side, side), mode));
      EXPECT_EQ(Pixels(icon.pixmap(QSize(side, side), mode)),
                Pixels(files.pixmap(QSize(side, side), mode)));
    }
    EXPECT_EQ(icon.availableSizes(mode), files.availableSizes(mode));
  }
  // On a screen of two (or one and a half) device pixels to a pixel, the
  // hand-drawn picture of the device size is used, as Qt's icon uses it:
  // 32 pixels at a ratio of 2 is the 64-pixel picture, not 128 at 4.
  for (const qreal ratio : {2.0, 1.5}) {
    for (int side : {16, 24, 32, 64, 128}) {
      SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", side " << side);
      const QPixmap mine = icon.pixmap(QSize(side, side), ratio);
      const QPixmap qts = files.pixmap(QSize(side, side), ratio);
      EXPECT_EQ(mine.size(), qts.size());
      EXPECT_EQ(mine.devicePixelRatio(), qts.devicePixelRatio());
      EXPECT_EQ(Pixels(mine), Pixels(qts));
    }
  }
  EXPECT_EQ(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
}

// The pictures are read when a picture is first asked for: one written
// after the icon was made, but before that, is the one it shows.
TEST(WindowIconTest, PicturesAreReadWhenFirstAskedFor) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString small = QDir(folder.path()).filePath("small.png");
  const QString large = QDir(folder.path()).filePath("large.png");
  const QIcon icon = IconReadWhenAsked({{QSize(16, 16), small}, {QSize(32, 32), large}});
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), Squares({16, 32}));

  QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(small));
  QImage blue(32, 32, QImage::Format_ARGB32_Premultiplied);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(large));
  EXPECT_EQ(Pixels(icon.pixmap(QSize(16, 16))), red);
  EXPECT_EQ(Pixels(icon.pixmap(QSize(32, 32))), blue);
  // A copy of the icon shows the same.
  const QIcon copy = icon;
  EXPECT_EQ(Pixels(copy.pixmap(QSize(32, 32))), blue);

  EXPECT_TRUE(IconReadWhenAsked({}).isNull());
}

class WindowIconWindowsTest : public UiTest {};

// Every window carries the icon: the main window's platform window has it
// in all six sizes.
TEST_F(WindowIconWindowsTest, TheMainWindowCarriesTheIcon) {
  EXPECT_EQ(QApplication::windowIcon().availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
  ASSERT_NE(forms.Form1->windowHandle(), nullptr);
  const QIcon shown = forms.Form1->windowHandle()->icon();
  EXPECT_EQ(shown.availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
  EXPECT_EQ(Pixels(shown.pixmap(QSize(48, 48))),
            QImage(":/talvo/talvo-48.png").convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace
}  // namespace talvo::test

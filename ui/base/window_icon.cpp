// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon, read at its first use.
#include "window_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <utility>

namespace talvo {
namespace {

// Qt's own icon of files reads every picture as the file is added. This
// engine knows the sizes and files, and makes that icon at the first
// question that needs a picture; questions about the sizes need none.
class ReadWhenAskedEngine : public QIconEngine {
 public:
  explicit ReadWhenAskedEngine(QList<IconPicture> pictures) : pictures_(std::move(pictures)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Read().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Read().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Read().pixmap(size, mode, state);
  }
  // Asked with the size in device pixels and the ratio they stand in:
  // Qt's icon is asked with the size in pixels, which it scales itself.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    if (scale <= 0) scale = 1;
    return Read().pixmap(size / scale, scale, mode, state);
  }
  // The sizes of the pictures as added: in the normal mode and the off
  // state, as Qt's icon of files gives them.
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (const IconPicture& picture : pictures_) sizes.append(picture.size);
    return sizes;
  }
  bool isNull() override { return pictures_.isEmpty(); }
  QString key() const override { return QStringLiteral("ReadWhenAsked"); }
  QIconEngine* clone() const override { return new ReadWhenAskedEngine(*this); }

 private:
  ReadWhenAskedEngine(const ReadWhenAskedEngine&) = default;

  const QIcon& Read() {
    if (read_.isNull() && !pictures_.isEmpty()) {
      for (const IconPicture& picture : pictures_) read_.addFile(picture.file, picture.size);
    }
    return read_;
  }

  QList<IconPicture> pictures_;
  QIcon read_;  // Qt's icon of the files, made at the first question that needs it
};

}  // namespace

QIcon IconReadWhenAsked(const QList<IconPicture>& pictures) {
  return QIcon(new ReadWhenAskedEngine(pictures));
}

QIcon ProgramIcon() {
  QList<IconPicture> pictures;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    pictures.append({QSize(size, size), QString(":/talvo/talvo-%1.png").arg(size)});
  }
  return IconReadWhenAsked(pictures);
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The icon with banknotes and coins that every window carries. Its pictures
// are read when a window system first asks for the icon, not when the icon
// is made: a start on a platform that never asks reads none of them.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

namespace talvo {

struct IconPicture {
  QSize size;
  QString file;
};

// An icon of the pictures, each drawn at its own size; all are read at the
// first use of the icon that needs one. Its sizes are known without reading.
QIcon IconReadWhenAsked(const QList<IconPicture>& pictures);

// The program's icon in its six sizes, from 16 to 256 pixels.
QIcon ProgramIcon();

}  // namespace talvo

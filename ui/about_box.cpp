// SPDX-License-Identifier: GPL-3.0-or-later
// About box.
#include "about_box.h"

#include <QScreen>
#include <QShowEvent>

#include "base/look.h"

namespace talvo {
namespace {

// Lays out a fixed-size modal box whose controls sit at hand-set pixel positions. This one size
// both locks the client area and, with the window frame added, gives the centred outer rectangle,
// so the two cannot drift apart.
constexpr QSize kClientSize(400, 213);

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : TalvoDialog(parent, "AboutBox", "Om programmet") {
  setFixedSize(kClientSize);
}

QRect TAboutBox::OuterBounds(const QMargins& frame) const {
  // Centred on the screen with its frame.
  const QSize outer = kClientSize.grownBy(frame);
  const QScreen* screen = this->screen();
  // With no screen the area equals the box itself, so both offsets below become 0 and it lands at
  // the origin.
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(), outer);
  // On a 1280 x 900 area at 0,0 with no frame margins, this gives left 440 and top 343, the half
  // pixel dropped.
  return QRect(area.left() + (area.width() - outer.width()) / 2,
               area.top() + (area.height() - outer.height()) / 2, outer.width(), outer.height());
}

void TAboutBox::CreateControls() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);
  Panel1->setGeometry(8, 8, 385, 161);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setPixmap(QPixmap(":/talvo/talvo-32.png"));
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setGeometry(128, 24, 33, 33);
  ProgramIcon->setAccessibleName("Sedler og mønter");

  const QString sans = "MS Sans Serif";
  ProductName = MakeLabel(Panel1, "ProductName", "Talvo", 176, 24);
  ProductName->setFont(PixelFont(sans, 24, true));
  // Refits the label after the font change; otherwise the larger text could be cut off.
  ProductName->adjustSize();
  Version = MakeLabel(Panel1, "Version", kVersionText, 144, 76);
  Version->setFont(PixelFont(sans, 11, true));
  Version->adjustSize();
  Comments = MakeLabel(Panel1, "Comments", kAboutComment, 160, 112);
  Comments->setFont(PixelFont(sans, 16, true));
  Comments->setWordWrap(true);
  // The width, 217, ends the wrapped text 8 pixels inside the panel's right edge.
  Comments->setGeometry(160, 112, 385 - 160 - 8, 44);
  Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  OKButton = new QPushButton(QIcon(":/talvo/tick.png"), "&OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setFont(PixelFont(sans, 11, true));
  OKButton->setGeometry(159, 178, 77, 27);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as a restore after minimising, and must
  // not move the focus.
  if (event->spontaneous()) return;
  OKButton->setFocus(Qt::OtherFocusReason);
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's icon, name, version and maker's notice. Its
// version label also gives the main window's caption.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "base/talvo_dialog.h"
#include "version.h"

namespace talvo {

// TAboutBox: the About box.
class TAboutBox : public TalvoDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent);

  // The version text that the Version label shows.
  QString VersionText() const { return QString::fromUtf8(kVersionText); }

  QFrame* Panel1 = nullptr;       // frame around the icon and texts
  QLabel* ProgramIcon = nullptr;  // the program's icon
  QLabel* ProductName = nullptr;  // "Talvo"
  QLabel* Version = nullptr;
  QLabel* Comments = nullptr;       // the maker's notice
  QPushButton* OKButton = nullptr;  // OK

 protected:
  void showEvent(QShowEvent* event) override;
  void CreateControls() override;
  QRect OuterBounds(const QMargins& frame) const override;
};

}  // namespace talvo

// The About box: the program's icon, name, version and maker's notice. Its
// version label also gives the main window's caption.
#pragma once

#include "talvo_dialog.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace talvo {

class TAboutBox : public TalvoDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent);

  // The version text that the Version label shows.
  QString VersionText() const { return kVersionText; }
  static constexpr const char* kVersionText = "Version 060212";

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void CreateControls() override;
  QRect OuterBounds(const QMargins& frame) const override;
};

}  // namespace talvo

// The About box: the program's icon, name, version and maker's notice. Its
// version label also gives the main window's caption.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace talvo {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent);

  // The version text that the Version label shows.
  QString VersionText() const { return kVersionText; }
  // Builds the controls; done when the box is first shown.
  void EnsureControls();
  void setVisible(bool visible) override;

  static constexpr const char* kVersionText = "Version 060212";

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace talvo

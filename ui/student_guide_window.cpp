// SPDX-License-Identifier: GPL-3.0-or-later
// The student guide's window.
#include "student_guide_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/look.h"

namespace talvo {

// Builds the student guide as a window that stays open beside the program: a text browser loads
// the page from the program's resources and takes the spare height, and a button row below it
// closes the window.
StudentGuideWindow::StudentGuideWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Elevtekst");
  setWindowTitle("Elevtekst Talvo");
  // Beside the program, not in front of it: a student reads while working.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setModal(false);
  resize(760, 640);

  Text = new QTextBrowser(this);
  Text->setObjectName("Text");
  Text->setAccessibleName("Elevtekst Talvo");
  Text->setFont(ScreenFont(kReportFontPixels));
  // Links to outside addresses are not handed to the system's browser.
  Text->setOpenExternalLinks(false);
  Text->setSource(QUrl(kStudentGuideSource));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText("&Luk");
  // A Close button has the reject role, so its click arrives as rejected; accepted would not come
  // from it.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text, 1);
  layout->addWidget(buttons);
}

}  // namespace talvo

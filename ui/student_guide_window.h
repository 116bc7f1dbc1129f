// SPDX-License-Identifier: GPL-3.0-or-later
// "Elevtekst Talvo": the student guide in Danish (what a series, a term and
// a rate per term are, the two modes, the four calculation kinds, worked
// exercises, the derivation and calculation files), opened from the guide
// window. The text is the same page that is installed with the program
// and served beside the web page.
#pragma once

#include <QDialog>
#include <QTextBrowser>

namespace talvo {

// Where the guide's page lies among the program's resources.
inline constexpr const char* kStudentGuideSource = "qrc:/talvo/elevtekst-talvo.html";

class StudentGuideWindow : public QDialog {
  Q_OBJECT

 public:
  explicit StudentGuideWindow(QWidget* parent);

  QTextBrowser* Text = nullptr;  // the guide, read-only, links followed within it
};

}  // namespace talvo

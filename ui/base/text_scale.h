// SPDX-License-Identifier: GPL-3.0-or-later
// The size of the program's text on the screen, chosen in Vis (Større
// tekst, Mindre tekst, Normal tekst) for a projector or a reader who needs
// it larger, and kept between runs. Every window's text follows it: a
// window's own font, and each control's font that was set on it, grow by
// the chosen factor from what they were made with; a window opened later
// takes it as it is first shown. Printing measures its own fonts and is
// left alone.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace talvo {

class TextScale : public QObject {
  Q_OBJECT

 public:
  // Reads the remembered size from the settings of the organisation and
  // application under key, and watches every widget the application shows.
  TextScale(QString organisation, QString application, QString key, QObject* parent = nullptr);
  ~TextScale() override;
  TextScale(const TextScale&) = delete;
  TextScale& operator=(const TextScale&) = delete;

  // Steps from the normal size: 0 is the program's own look.
  int Step() const { return step_; }
  // The factor a font's size is multiplied by.
  double Factor() const;

  void Larger();
  void Smaller();
  void Normal();

  // Marks a container whose controls sit at fixed places (no layout): the
  // places and sizes of its controls are scaled with their text, a label
  // sized again to its caption.
  static void ScalePlaces(QWidget& container);

  // Marks a control whose font must stay as made (the hidden report
  // control, whose font the printout is measured in).
  static void KeepFont(QWidget& widget);

 signals:
  // The factor after a change of the size.
  void changed(double factor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetStep(int step);
  void ApplyToAll();
  void ApplyTo(QWidget& widget) const;
  void ScaleFont(QWidget& widget) const;
  void ScalePlace(QWidget& widget) const;

  QString organisation_, application_, key_;
  int step_ = 0;
};

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Text size: each widget's font as it was made is kept in a property, so a
// step always scales from the made font and never compounds.
#include "base/text_scale.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSettings>
#include <QWidget>
#include <array>
#include <cmath>

namespace talvo {
namespace {

// The factors of the steps from -2 to +6; step 0 is the made size.
constexpr std::array<double, 9> kFactors = {0.8, 0.9, 1.0, 1.15, 1.3, 1.5, 1.75, 2.0, 2.5};
constexpr int kNormalIndex = 2;
constexpr int kSmallest = -kNormalIndex;
constexpr int kLargest = static_cast<int>(kFactors.size()) - 1 - kNormalIndex;

constexpr const char* kMadeFont = "talvoMadeFont";
constexpr const char* kOwnFont = "talvoOwnFont";
constexpr const char* kKeepFont = "talvoKeepFont";
constexpr const char* kScalePlaces = "talvoScalePlaces";
constexpr const char* kMadeGeometry = "talvoMadeGeometry";

QFont Scaled(const QFont& made, double factor) {
  QFont font = made;
  if (made.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(made.pixelSize() * factor))));
  } else if (made.pointSizeF() > 0) {
    font.setPointSizeF(made.pointSizeF() * factor);
  }
  return font;
}

}  // namespace

TextScale::TextScale(QString organisation, QString application, QString key, QObject* parent)
    : QObject(parent),
      organisation_(std::move(organisation)),
      application_(std::move(application)),
      key_(std::move(key)) {
  const int step = QSettings(organisation_, application_).value(key_, 0).toInt();
  step_ = std::clamp(step, kSmallest, kLargest);
  qApp->installEventFilter(this);
  if (step_ != 0) ApplyToAll();
}

TextScale::~TextScale() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

double TextScale::Factor() const { return kFactors[static_cast<size_t>(step_ + kNormalIndex)]; }

void TextScale::Larger() { SetStep(std::min(step_ + 1, kLargest)); }
void TextScale::Smaller() { SetStep(std::max(step_ - 1, kSmallest)); }
void TextScale::Normal() { SetStep(0); }

void TextScale::KeepFont(QWidget& widget) { widget.setProperty(kKeepFont, true); }

void TextScale::ScalePlaces(QWidget& container) { container.setProperty(kScalePlaces, true); }

void TextScale::SetStep(int step) {
  if (step == step_) return;
  step_ = step;
  QSettings settings(organisation_, application_);
  if (step_ == 0) {
    settings.remove(key_);
  } else {
    settings.setValue(key_, step_);
  }
  ApplyToAll();
  emit changed(Factor());
}

void TextScale::ApplyToAll() {
  // Every font first, so a label is sized to its caption in the new font.
  const QWidgetList widgets = QApplication::allWidgets();
  for (QWidget* widget : widgets) ScaleFont(*widget);
  for (QWidget* widget : widgets) ScalePlace(*widget);
}

void TextScale::ApplyTo(QWidget& widget) const {
  ScaleFont(widget);
  ScalePlace(widget);
}

void TextScale::ScalePlace(QWidget& widget) const {
  const QWidget* container = widget.parentWidget();
  if (widget.isWindow() || container == nullptr || !container->property(kScalePlaces).toBool())
    return;
  QVariant made = widget.property(kMadeGeometry);
  if (!made.isValid()) {
    if (step_ == 0) return;  // nothing to undo yet
    made = widget.geometry();
    widget.setProperty(kMadeGeometry, made);
  }
  const QRect place = made.toRect();
  const double factor = Factor();
  auto scaled = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    // A label's caption may have changed since: its size follows it.
    label->move(scaled(place.x()), scaled(place.y()));
    label->adjustSize();
    return;
  }
  widget.setGeometry(scaled(place.x()), scaled(place.y()), scaled(place.width()),
                     scaled(place.height()));
}

void TextScale::ScaleFont(QWidget& widget) const {
  if (widget.property(kKeepFont).toBool()) return;
  // Only the fonts that were made for a window or set on a control: the
  // rest inherit theirs and follow.
  QVariant made = widget.property(kMadeFont);
  if (!made.isValid()) {
    const bool own = widget.testAttribute(Qt::WA_SetFont);
    if (!own && !widget.isWindow()) return;
    if (step_ == 0) return;  // nothing to undo yet
    made = widget.font();
    widget.setProperty(kMadeFont, made);
    widget.setProperty(kOwnFont, own);
  }
  if (step_ == 0 && !widget.property(kOwnFont).toBool()) {
    widget.setFont(QFont());  // back to the inherited font, as made
    return;
  }
  widget.setFont(Scaled(made.value<QFont>(), Factor()));
}

bool TextScale::eventFilter(QObject* watched, QEvent* event) {
  // A widget is polished once, before it is first shown: after its maker
  // set its fonts.
  if (event->type() == QEvent::Polish && watched->isWidgetType() && step_ != 0) {
    auto* widget = static_cast<QWidget*>(watched);
    ApplyTo(*widget);
    // Its controls may have been polished first, their labels sized to
    // the font it had then.
    if (widget->property(kScalePlaces).toBool()) {
      for (QWidget* control : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ScalePlace(*control);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace talvo

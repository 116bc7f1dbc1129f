// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's text-size commands in the Vis menu: larger, smaller
// and the program's own size, for every Talvo window, kept between runs.
#include <QKeySequence>
#include <QList>

#include "base/text_scale.h"
#include "main_window.h"

namespace talvo {
namespace {

// The keys as the menu shows them, after the caption.
constexpr const char* kLargerTextKeys = "Ctrl++";
constexpr const char* kSmallerTextKeys = "Ctrl+-";
constexpr const char* kNormalTextKeys = "Ctrl+0";
constexpr const char* kTextSizeKey = "vis/tekststoerrelse";

// The key with Ctrl, also from the number pad, and where the keyboard
// needs Shift for "+", the key under it.
QList<QKeySequence> Keys(Qt::Key key, Qt::Key unshifted = Qt::Key_unknown) {
  QList<QKeySequence> keys{
      QKeySequence(QKeyCombination(Qt::ControlModifier, key)),
      QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key))};
  if (unshifted != Qt::Key_unknown)
    keys << QKeySequence(QKeyCombination(Qt::ControlModifier, unshifted));
  return keys;
}

}  // namespace

void TForm1::CreateTextSizeCommands() {
  textScale_ = new TextScale(kSettingsOrganisation, kSettingsApplication, kTextSizeKey, this);
  Vis1->addSeparator();
  StoerreTekst1 =
      Vis1->addAction(QString("&Større tekst\t") + kLargerTextKeys, textScale_, &TextScale::Larger);
  StoerreTekst1->setObjectName("StoerreTekst1");
  StoerreTekst1->setShortcuts(Keys(Qt::Key_Plus, Qt::Key_Equal));
  MindreTekst1 = Vis1->addAction(QString("&Mindre tekst\t") + kSmallerTextKeys, textScale_,
                                 &TextScale::Smaller);
  MindreTekst1->setObjectName("MindreTekst1");
  MindreTekst1->setShortcuts(Keys(Qt::Key_Minus));
  NormalTekst1 =
      Vis1->addAction(QString("&Normal tekst\t") + kNormalTextKeys, textScale_, &TextScale::Normal);
  NormalTekst1->setObjectName("NormalTekst1");
  NormalTekst1->setShortcuts(Keys(Qt::Key_0));
}

}  // namespace talvo

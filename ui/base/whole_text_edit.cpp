// SPDX-License-Identifier: GPL-3.0-or-later
// The entry fields' own text interface. A field holds one line, so the
// line at any offset, from 0 to the end, is the whole text; characters and
// words come from Qt's boundaries over the same text.
#include "whole_text_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace talvo {
namespace {

// GiveWholeText sets this property and WholeTextFactory looks for it; a field without it keeps the
// interface it would otherwise get.
constexpr const char* kWholeTextProperty = "talvoWholeText";

// What a reader is told of the text comes from Shown(), which is empty for a hidden entry, while
// edits start from the field's real text. Offsets are QString positions from 0 to the length, and
// an end offset is exclusive.
class WholeTextInterface : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit WholeTextInterface(QLineEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Edit()->isReadOnly();
    s.readOnly = Edit()->isReadOnly();
    s.selectableText = true;
    // Every echo mode but Normal counts as a password, the same test by which Shown() withholds
    // the text.
    s.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Shown();
    if (t == QAccessible::Name) {
      const QString name = Edit()->accessibleName();
      return name.isEmpty() ? Edit()->placeholderText() : name;
    }
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    Edit()->setText(text);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The caller gets a bare void*, so the pointer must first be cast to the base asked for: the
    // bases lie at different addresses within the object.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // A read-only field does not offer editing; the question goes on to the base class.
    if (t == QAccessible::EditableTextInterface && !Edit()->isReadOnly()) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // Only index 0 exists; any other, or no selection, leaves 0 and 0. With characters 1 to 3
    // selected the result is start 1, end 4.
    if (index != 0 || !Edit()->hasSelectedText()) return;
    *start = Edit()->selectionStart();
    *end = *start + static_cast<int>(Edit()->selectedText().size());
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    // QLineEdit takes a start and a length, so 1 to 4 becomes start 1, length 3.
    Edit()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    const QString all = Shown();
    start = qBound(0, start, static_cast<int>(all.size()));
    // A negative end means the end of the text: 2 and -1 on "10000" give "000". Start is clamped
    // first, so end cannot fall before it.
    end = end < 0 ? static_cast<int>(all.size()) : qBound(start, end, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QRect characterRect(int offset) const override {
    // The caret's box at the character, where the field shows it.
    const QFontMetrics metrics(Edit()->font());
    const QString all = Shown();
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Measured from the caret, so the field's sideways scroll is included: with the caret at x 50
    // after five characters 8 wide, offset 2 gives 50 + 16 - 40 = 26.
    const int x = caret.x() + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(Edit()->cursorPosition()));
    const int w = offset < all.size() ? metrics.horizontalAdvance(all.at(offset)) : 1;
    const QRect box(x, caret.y(), w, caret.height());
    return QRect(Edit()->mapToGlobal(box.topLeft()), box.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }
  // The field keeps its caret in view, so moving the caret to the end of the range scrolls there.
  void scrollToSubstring(int, int end) override { Edit()->setCursorPosition(end); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  // The line: the whole text, wherever the offset stands in it, the end
  // included; before and after it nothing.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    const QString all = Shown();
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
        type == QAccessible::NoBoundary) {
      if (offset == -2) offset = cursorPosition();  // the caret, as a screen reader may ask
      // An offset equal to the length is valid: on "10000" offset 5 gives the whole text with 0
      // and 5, offset 6 gives nothing with -1 and -1.
      if (offset < 0 || offset > all.size()) {
        *start = *end = -1;
        return {};
      }
      *start = 0;
      *end = static_cast<int>(all.size());
      return all;
    }
    if (offset == -2) offset = cursorPosition();
    // Qt's fallback finds the boundaries in what text() and characterCount() return, so a hidden
    // entry stays hidden here too.
    return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
        type == QAccessible::NoBoundary) {
      *start = *end = -1;
      return {};
    }
    if (offset == -2) offset = cursorPosition();
    return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
        type == QAccessible::NoBoundary) {
      *start = *end = -1;
      return {};
    }
    if (offset == -2) offset = cursorPosition();
    return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { replaceText(start, end, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    // The real text, not Shown(): for a hidden entry that is empty, and writing it back would lose
    // the rest of the entry.
    QString all = Edit()->text();
    start = qBound(0, start, static_cast<int>(all.size()));
    end = qBound(start, end, static_cast<int>(all.size()));
    // Replacing 1 to 3 of "10000" with "25" gives "12500" and the caret at 3. Equal offsets
    // insert, an empty text deletes.
    all.replace(start, end - start, text);
    Edit()->setText(all);
    // Must follow setText, which moves the caret to the end.
    Edit()->setCursorPosition(start + static_cast<int>(text.size()));
  }

 private:
  // What the field shows; a hidden entry (a password) gives nothing away.
  QString Shown() const {
    return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString();
  }
};

QAccessibleInterface* WholeTextFactory(const QString& /*className*/, QObject* object) {
  auto* edit = qobject_cast<QLineEdit*>(object);
  // The factory is asked about other objects too; null leaves them to the other factories.
  if (edit == nullptr || !edit->property(kWholeTextProperty).toBool()) return nullptr;
  return new WholeTextInterface(edit);
}

}  // namespace

void GiveWholeText(QLineEdit* edit) {
  edit->setProperty(kWholeTextProperty, true);
  QAccessible::installFactory(WholeTextFactory);  // once; a second install is ignored
}

}  // namespace talvo

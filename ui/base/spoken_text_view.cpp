// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken text views: the accessible interface that hands a screen reader
// the spoken lines, and the mapping of the caret between the two texts.
#include "spoken_text_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>

namespace talvo {
namespace {

// Gives a screen reader a second text for a view, line by line, while the document stays as shown.
// The view carries its SpokenText in a dynamic property; the accessible factory and the caret
// handler both find it there. Text and caret queries go through Lines(), which first makes any
// lines put off until now, then pairs the document's present lines with the spoken ones by index.
// Caret positions cross between the two texts by line and by offset within the line.
constexpr const char* kSpokenTextProperty = "talvoSpokenText";

// A view without the property yields an invalid QVariant, which casts to null; callers take that
// to mean an ordinary widget.
SpokenText* SpokenTextOf(QObject* object) {
  return qvariant_cast<SpokenText*>(object->property(kSpokenTextProperty));
}

QTextDocument* DocumentOf(QAbstractScrollArea* view) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(view)) return plain->document();
  if (auto* rich = qobject_cast<QTextEdit*>(view)) return rich->document();
  return nullptr;
}

// A null view or one of another type counts as read-only, so it is never reported as editable.
bool IsReadOnly(QAbstractScrollArea* view) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(view)) return plain->isReadOnly();
  if (auto* rich = qobject_cast<QTextEdit*>(view)) return rich->isReadOnly();
  return true;
}

// The view as a multi-line text whose text is the spoken one. Its name,
// description, focus and place on screen are the view's own.
class SpokenTextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  SpokenTextInterface(QWidget* view, SpokenText* spoken)
      : QAccessibleWidget(view, QAccessible::EditableText), spoken_(spoken) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.editable = !IsReadOnly(spoken_->View());
    s.readOnly = !s.editable;
    s.selectableText = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return spoken_->Text();
    return QAccessibleWidget::text(t);
  }

  // The cast must come before the conversion to void*: the text interface is the second base, and
  // its address differs from that of the object itself.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // QAccessibleTextInterface; the boundaries (character, word, line) come
  // from Qt's own implementation over text().
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return spoken_->CaretOffset(); }
  void setCursorPosition(int position) override { spoken_->SetCaretOffset(position); }
  // Offsets are clamped and a negative end means the end of the text. With 10 characters, text(8,
  // 20) gives the last two, and text(12, 5) becomes 10 to 10, which is empty.
  QString text(int start, int end) const override {
    const QString all = spoken_->Text();
    start = qBound(0, start, all.size());
    end = end < 0 ? all.size() : qBound(start, end, all.size());
    return all.mid(start, end - start);
  }
  int characterCount() const override { return spoken_->Text().size(); }
  // Places on screen are not mapped to spoken characters: each character gets the whole view's
  // rectangle, and each point gets -1.
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    Q_UNUSED(offset);
    return {};
  }

 private:
  SpokenText* spoken_;
};

// The caret events of the spoken views, in their spoken form; every other
// event goes on to the bridge (or to a handler installed before) as it is.
QAccessible::UpdateHandler otherHandler = nullptr;

// Puts the former handler in place while the event is sent, then this one back. With
// SpokenCaretHandler still installed, updateAccessibility would call it again without end.
void HandOn(QAccessibleEvent* event) {
  const QAccessible::UpdateHandler mine = QAccessible::installUpdateHandler(otherHandler);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(mine);
}

void SpokenCaretHandler(QAccessibleEvent* event) {
  SpokenText* spoken = event->type() == QAccessible::TextCaretMoved && event->object() != nullptr
                           ? SpokenTextOf(event->object())
                           : nullptr;
  if (spoken == nullptr) {
    HandOn(event);
  } else if (spoken->TellCaretMove()) {
    // The event is replaced, not changed: its position counts in the shown text, while the screen
    // reader's offsets count in the spoken one.
    QAccessibleTextCursorEvent heard(event->object(), spoken->CaretOffset());
    HandOn(&heard);
  }
}

QAccessibleInterface* SpokenTextFactory(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  SpokenText* spoken = SpokenTextOf(object);
  return spoken != nullptr ? new SpokenTextInterface(widget, spoken) : nullptr;
}

}  // namespace

// The view is the QObject parent, so this object is deleted with it.
SpokenText::SpokenText(QAbstractScrollArea* view) : QObject(view), view_(view) {
  view->setProperty(kSpokenTextProperty, QVariant::fromValue(this));
  QAccessible::installFactory(SpokenTextFactory);  // once; a second install is ignored
  // Runs once for all views. A second install would return SpokenCaretHandler itself as the former
  // handler, and HandOn would then call back into it forever.
  static const bool handling = [] {
    otherHandler = QAccessible::installUpdateHandler(SpokenCaretHandler);
    return true;
  }();
  Q_UNUSED(handling);
  view->installEventFilter(this);
}

// Sees the key before the view does, so lineKey_ is already set when the caret move it causes is
// reported. Returning false lets the view handle the key as usual.
bool SpokenText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    lineKey_ = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
               key == Qt::Key_PageDown;
  }
  return false;
}

bool SpokenText::TellCaretMove() {
  const int line = LineAtCaret();
  const bool sameLine = lineKey_ && line == toldLine_;
  toldLine_ = line;
  return !sameLine;
}

// A caret at a line's end belongs to that line, as the break takes one position of its own. Past
// the last line the last index is given, or -1 with no lines.
int SpokenText::LineAtCaret() const {
  const int position = Cursor().position();
  const QList<Line> lines = Lines();
  for (int i = 0; i < lines.size(); ++i) {
    if (position <= lines[i].start + lines[i].length) return i;
  }
  return static_cast<int>(lines.size()) - 1;
}

// Call this after the view has its text, since the document is read here to record what each
// spoken line belongs to. Dropping make_ keeps lines still pending from replacing these later.
void SpokenText::SetLines(const QStringList& spoken) {
  make_ = nullptr;
  shownPending_.clear();
  spokenMade_ = spoken;
  shownMade_.clear();
  // The lines as the blocks hold them: the document's plain text has
  // ordinary blanks for the no-break spaces of the step headings, which
  // then never matched and were read as shown.
  const QTextDocument* document = DocumentOf(view_);
  if (document == nullptr) return;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    shownMade_ << block.text().split(QChar::LineSeparator);
  }
}

void SpokenText::SetLinesLater(const QString& shown, std::function<QStringList()> make) {
  spokenMade_.clear();
  shownMade_.clear();
  shownPending_ = shown;  // shared with the view's caller, not copied
  make_ = std::move(make);
}

// Const, since reading is what triggers it; the members it fills are mutable. make_ is emptied
// before the call, so a maker that asks for the text does not start itself again. The shown text
// is cut at line feeds and then at U+2028, as Lines() cuts the blocks, so the indexes agree.
void SpokenText::MakePendingLines() const {
  if (!make_) return;
  const std::function<QStringList()> make = std::move(make_);
  make_ = nullptr;
  spokenMade_ = make();
  shownMade_.clear();
  for (const QString& block : shownPending_.split('\n')) {
    shownMade_ << block.split(QChar::LineSeparator);
  }
  shownPending_.clear();
}

// The lines shown: each block, cut at its line breaks (U+2028).
QList<SpokenText::Line> SpokenText::Lines() const {
  MakePendingLines();
  QList<Line> lines;
  const QTextDocument* document = DocumentOf(view_);
  if (document == nullptr) return lines;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    int from = 0;
    while (true) {
      // A block at position 10 holding two letters, a break and two letters gives lines starting
      // at 10 and 13, each of length 2. An empty block still gives one empty line.
      const int brk = text.indexOf(QChar::LineSeparator, from);
      const int to = brk < 0 ? text.size() : brk;
      const int index = lines.size();
      const QString shown = text.mid(from, to - from);
      // Pairing is by index, so a line inserted above shifts those below it, and they are spoken
      // as shown unless their text happens to match.
      const bool fresh =
          index < spokenMade_.size() && index < shownMade_.size() && shownMade_[index] == shown;
      lines.append({block.position() + from, to - from, fresh ? spokenMade_[index] : shown});
      if (brk < 0) break;
      from = brk + 1;
    }
  }
  return lines;
}

QString SpokenText::Text() const {
  QStringList texts;
  for (const Line& line : Lines()) texts << line.spoken;
  return texts.join('\n');
}

// Suppose the shown lines start at 0 and 3 with lengths 2 and 3, and the spoken ones have 5 and 3
// characters. Caret position 4 passes the first line, adding 5 + 1, and is 1 into the second:
// offset 7.
int SpokenText::CaretOffset() const {
  const int position = Cursor().position();
  int offset = 0;
  for (const Line& line : Lines()) {
    if (position <= line.start + line.length) {
      return offset + qMin(qMax(0, position - line.start), static_cast<int>(line.spoken.size()));
    }
    offset += line.spoken.size() + 1;
  }
  // Takes off the separator counted after the last line, giving the end of the spoken text, or 0
  // without lines.
  return qMax(0, offset - 1);
}

// The reverse of CaretOffset: with the same lines, offset 7 leads back to position 4. An offset
// beyond the last line leaves the caret where it is.
void SpokenText::SetCaretOffset(int offset) {
  int start = 0;
  for (const Line& line : Lines()) {
    if (offset <= start + line.spoken.size()) {
      QTextCursor cursor = Cursor();
      // A spoken line may be longer than the shown one; the limit keeps the caret from running
      // into the next line.
      cursor.setPosition(line.start + qMin(offset - start, line.length));
      SetCursor(cursor);
      return;
    }
    start += line.spoken.size() + 1;
  }
}

QTextCursor SpokenText::Cursor() const {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(view_)) return plain->textCursor();
  if (auto* rich = qobject_cast<QTextEdit*>(view_)) return rich->textCursor();
  return {};
}

void SpokenText::SetCursor(const QTextCursor& cursor) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(view_)) plain->setTextCursor(cursor);
  if (auto* rich = qobject_cast<QTextEdit*>(view_)) rich->setTextCursor(cursor);
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// A text view that a screen reader reads in words of its own: the view
// shows its text as it is, and a screen reader is handed, for each line
// shown, the same line as it is spoken (decimal commas, powers in words,
// the term table's columns by name). The caret moves through the shown
// text as ever; the screen reader hears the spoken form of the line it is
// on, so the arrow keys step through the spoken text line by line.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QStringList>
#include <QTextCursor>
#include <functional>

namespace talvo {

class SpokenText : public QObject {
  Q_OBJECT

 public:
  // Gives the view (a QPlainTextEdit or a QTextEdit) a spoken form; until
  // its lines are set, each shown line is spoken as it stands.
  explicit SpokenText(QAbstractScrollArea* view);

  // The spoken lines, one for each line shown: each paragraph of the
  // view's document, and each line break inside one. A line shown that
  // has no spoken line, or whose text no longer is the one the lines were
  // made for (the user typed in it), is spoken as shown.
  void SetLines(const QStringList& spoken);
  // The same, made only when a screen reader first asks for the text: what
  // only an assistive technology reads costs nothing until one reads it.
  // `shown` is the text the view was just given (lines joined by line
  // feeds); `make` gives the spoken lines for it.
  void SetLinesLater(const QString& shown, std::function<QStringList()> make);

  // The text handed to a screen reader, lines joined by line feeds.
  QString Text() const;
  // The screen reader's offset of the caret, and back.
  int CaretOffset() const;
  void SetCaretOffset(int offset);

  QAbstractScrollArea* View() const { return view_; }

  // The caret's move as a screen reader is told it: the view tells of the
  // caret's place in the text shown, which in the spoken text stands in
  // another line. The spoken caret instead, and nothing where the arrow
  // keys only went to the next line of a paragraph wrapped on screen:
  // the spoken line was read once.
  bool TellCaretMove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Line {
    int start;  // the shown line's first position in the document
    int length;
    QString spoken;
  };
  QList<Line> Lines() const;
  int LineAtCaret() const;
  void MakePendingLines() const;
  QTextCursor Cursor() const;
  void SetCursor(const QTextCursor& cursor);

  QPointer<QAbstractScrollArea> view_;
  mutable QStringList spokenMade_;
  mutable QStringList shownMade_;  // the shown lines the spoken lines were made for
  // Lines still to be made (SetLinesLater): the shown text they are for.
  mutable std::function<QStringList()> make_;
  mutable QString shownPending_;
  bool lineKey_ = false;  // the last key pressed in the view moves by lines
  int toldLine_ = -1;     // the spoken line of the caret last told
};

}  // namespace talvo

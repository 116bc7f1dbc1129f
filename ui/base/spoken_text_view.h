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

  // The text handed to a screen reader, lines joined by line feeds.
  QString Text() const;
  // The screen reader's offset of the caret, and back.
  int CaretOffset() const;
  void SetCaretOffset(int offset);

  QAbstractScrollArea* View() const { return view_; }

 private:
  struct Line {
    int start;  // the shown line's first position in the document
    int length;
    QString spoken;
  };
  QList<Line> Lines() const;
  QTextCursor Cursor() const;
  void SetCursor(const QTextCursor& cursor);

  QPointer<QAbstractScrollArea> view_;
  QStringList spoken_;
  QStringList shownWhenSet_;  // the shown lines the spoken lines were made for
};

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for the classic look of the windows: fonts by pixel
// height, bevels, and labels that size themselves to their caption.
#pragma once

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <string>

namespace talvo {

// A font of the given family with its character height in pixels.
QFont PixelFont(const QString& family, int pixels, bool bold = false);

// The program's own monospaced font, Courier New, by its height in pixels:
// the calculator panel's fields and tables, and the windows' and the
// report's text (which prints at 10 points).
inline constexpr int kPanelFontPixels = 16;
inline constexpr int kReportFontPixels = 13;
QFont ScreenFont(int pixels);

enum class BevelKind { Lowered, Raised };

// A framed box that only decorates: it takes no input and sits behind
// the controls it frames.
QFrame* MakeBevel(QWidget* parent, const char* name, BevelKind kind, int x, int y, int w, int h);

// A label at x, y whose size follows its caption.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int x, int y);

// Sets a label's caption and refits its size.
void SetCaption(QLabel* label, const QString& caption);

// A button of the program's own windows: its hint as tooltip and as the
// description a screen reader speaks, an optional picture, and no default
// role, so Enter stays with the control that has the focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, const QString& picture = QString());

// Fills a memo in one go while it is hidden and shows it with the view at
// its first line.
void FillMemoFromTop(QPlainTextEdit* memo, const std::string& text);
void FillMemoFromTop(QPlainTextEdit* memo, const QString& text);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Window places and sizes in Talvo are the outer frame's, as the window
// manager draws it around the client area. Qt places and sizes the client
// area, and a window learns the width of its frame only after the window
// manager has framed it, and again after each change of the frame (a
// maximised window that is restored gets its borders back). A WindowFrame
// asks for an outer rectangle with the margins known at the time and tells
// when the window has learned other margins since, so that the window can
// ask again and put a first guess right. Without a window manager (the
// offscreen platform) Qt's own margins stand for the frame.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

namespace talvo {

class WindowFrame {
 public:
  explicit WindowFrame(QWidget* window) : window_(window) {}

  // The frame's margins around the client area, as far as the window knows
  // them (none before it is first shown).
  QMargins Margins() const;

  // Asks for the frame to stand at outer: the client area gets outer less
  // the margins known now. The frame's position is handed to the window
  // manager as the frame's, so it holds even where the margins are not yet
  // known.
  void Place(const QRect& outer);

  // Whether the window knows other margins than those of the last Place:
  // the frame's size may then differ from the one asked for.
  bool MarginsChanged() const { return Margins() != placedWith_; }

 private:
  QWidget* window_;
  QMargins placedWith_;
};

// Whether a window manager looks after the top-level windows: it frames
// them and carries out a maximised state. On X11 a manager that follows the
// desktop conventions announces itself on the root window; without one (a
// kiosk, an exam machine) nobody maximises or frames a window, and a window
// stands exactly where it asks to. True on other platforms, where the
// platform itself carries out the window states.
bool WindowManagerRunning();

// Whether a mouse button is held down anywhere on the screen. A window
// manager drags a window's border while one is, and places the frame itself
// until it is let go. False where the platform cannot tell (not X11).
bool MouseButtonHeld();

}  // namespace talvo

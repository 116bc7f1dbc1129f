// SPDX-License-Identifier: GPL-3.0-or-later
// Outer frame geometry of top-level windows.
#include "window_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

namespace talvo {

bool MouseButtonHeld() {
  if (QGuiApplication::platformName() != "xcb") return false;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr) return false;
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (pointer == nullptr) return false;
  const bool held =
      (pointer->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0;
  std::free(pointer);
  return held;
}

QMargins WindowFrame::Margins() const {
  const QRect outer = window_->frameGeometry();
  const QRect client = window_->geometry();
  return QMargins(client.left() - outer.left(), client.top() - outer.top(),
                  outer.right() - client.right(), outer.bottom() - client.bottom());
}

void WindowFrame::Place(const QRect& outer) {
  const QMargins margins = Margins();
  placedWith_ = margins;
  if (window_->frameGeometry() == outer) return;
  const QSize client = outer.size().shrunkBy(margins);
  if (window_->size() != client) window_->resize(client);
  QWindow* handle = window_->windowHandle();
  if (handle != nullptr && window_->testAttribute(Qt::WA_WState_Created)) {
    // With the frame's position the window manager places the frame itself
    // (north-west gravity), whatever the margins turn out to be.
    handle->setFramePosition(outer.topLeft());
    window_->setAttribute(Qt::WA_Moved);  // a dialog is not centred on its parent again
  } else {
    window_->move(outer.topLeft());  // a window not yet made takes this as its frame's place
  }
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Outer frame geometry of top-level windows.
#include "window_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

namespace talvo {
namespace {

xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The window named by a window's WINDOW property, or 0.
xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (reply == nullptr) return 0;
  xcb_window_t value = 0;
  if (reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
      xcb_get_property_value_length(reply) >= 4) {
    value = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
  }
  std::free(reply);
  return value;
}

}  // namespace

bool WindowManagerRunning() {
  if (QGuiApplication::platformName() != "xcb") return true;
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return true;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr) return true;
  static constexpr char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, sizeof kCheck - 1, kCheck), nullptr);
  if (atom == nullptr) return false;
  const xcb_atom_t check = atom->atom;
  std::free(atom);
  if (check == XCB_ATOM_NONE) return false;  // no manager has run on this display
  // The root names the manager's own window, which names itself; a manager
  // that has ended leaves the root's property naming a window that is gone.
  const xcb_window_t own = WindowProperty(connection, screen->root, check);
  return own != 0 && WindowProperty(connection, own, check) == own;
}

bool MouseButtonHeld() {
  xcb_connection_t* connection = X11Connection();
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

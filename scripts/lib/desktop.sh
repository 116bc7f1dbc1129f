# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Starts the pieces of a desktop that scripts and tests need, and stops them
# again when the calling shell exits. Source it from bash:
#
#   source scripts/lib/desktop.sh
#   desktop_start_x :61 1280x900      # Xvfb on :61 (or "auto"); DISPLAY is exported
#   desktop_start_wm                  # openbox on that display
#   desktop_start_dbus                # a session bus; DBUS_SESSION_BUS_ADDRESS exported
#   desktop_start_a11y                # the accessibility bus (AT-SPI) on that bus
#   desktop_wait_window "Version 060212" 10   # prints the window id
#
# Every function returns non-zero with a message on standard error when its
# server cannot start, so a test can skip with a clear reason. Everything
# started here is stopped by desktop_stop, which runs on EXIT.

desktop_pids=()

desktop_stop() {
  local pid
  for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
    pid=${desktop_pids[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${desktop_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  desktop_pids=()
}
trap desktop_stop EXIT

# Remembers a process started by the caller, to stop it with the rest.
desktop_track() { desktop_pids+=("$1"); }

# desktop_start_x DISPLAY [WIDTHxHEIGHT]: DISPLAY is a number such as :61,
# or "auto" for the first free one (Xvfb -displayfd), which suits tests that
# may run beside other X servers.
desktop_start_x() {
  local display=$1 size=${2:-1280x1024} pid number_file
  command -v Xvfb >/dev/null || { echo "desktop: Xvfb is not installed" >&2; return 1; }
  if [[ $display == auto ]]; then
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$number_file" \
      >/dev/null 2>&1 &
    pid=$!
    desktop_track $pid
    for _ in $(seq 200); do
      if grep -qx '[0-9]\+' "$number_file" 2>/dev/null; then
        display=:$(<"$number_file")
        break
      fi
      kill -0 $pid 2>/dev/null || break
      sleep 0.05
    done
    rm -f "$number_file"
    if [[ $display == auto ]]; then
      echo "desktop: Xvfb did not start" >&2
      return 1
    fi
  else
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    pid=$!
    desktop_track $pid
  fi
  export DISPLAY=$display
  for _ in $(seq 200); do
    # An Xvfb that has ended found the display taken by another server.
    kill -0 $pid 2>/dev/null || break
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "desktop: Xvfb did not start on $display" >&2
  return 1
}

# Starts openbox and waits until it manages the screen.
desktop_start_wm() {
  command -v openbox >/dev/null || { echo "desktop: openbox is not installed" >&2; return 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  desktop_track $!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.05
  done
  echo "desktop: openbox did not start" >&2
  return 1
}

# Starts a private session bus.
desktop_start_dbus() {
  command -v dbus-daemon >/dev/null || { echo "desktop: dbus-daemon is not installed" >&2; return 1; }
  local info
  info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || {
    echo "desktop: no D-Bus session bus" >&2
    return 1
  }
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$info")
  export DBUS_SESSION_BUS_ADDRESS
  desktop_track "$(sed -n 2p <<<"$info")"
}

# Starts the accessibility bus (AT-SPI), as a desktop does for its screen
# reader, and waits until the session bus gives its address; the launcher
# starts the registry as well.
desktop_start_a11y() {
  local launcher=/usr/libexec/at-spi-bus-launcher address
  [[ -x $launcher ]] || { echo "desktop: at-spi-bus-launcher is not installed" >&2; return 1; }
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  desktop_track $!
  for _ in $(seq 100); do
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress 2>/dev/null) && [[ $address == *unix* ]] && return 0
    sleep 0.1
  done
  echo "desktop: the accessibility bus did not start" >&2
  return 1
}

# desktop_frame_geometry WINDOW: prints "X Y WIDTH HEIGHT" of the frame that
# the window manager draws around the window (the window itself when it is
# not framed): its ancestor just below the root window.
desktop_frame_geometry() {
  local window=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while :; do
    parent=$(xwininfo -tree -id "$window" 2>/dev/null | awk '/Parent window id:/ {print $4}')
    [[ -n $parent ]] || return 1
    [[ $parent == "$root" ]] && break
    window=$parent
  done
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                                /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# desktop_wait_window NAME [SECONDS]: prints the id of the first visible
# window whose title contains NAME.
desktop_wait_window() {
  local name=$1 seconds=${2:-10} window
  for _ in $(seq $((seconds * 10))); do
    window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1)
    if [[ -n $window ]]; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  echo "desktop: no window named '$name' after ${seconds}s" >&2
  return 1
}

# desktop_dropdown_top PID: prints the top edge (the absolute Y) of a visible
# drop-down menu of the process PID; fails while none is open. A menu bar's
# drop-down opens where the window's client area begins.
desktop_dropdown_top() {
  local pid=$1 id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DROPDOWN_MENU; then
      xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}'
      return 0
    fi
  done
  return 1
}

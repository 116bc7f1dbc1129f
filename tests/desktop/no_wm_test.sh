#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Talvo on an X server without a window manager, as a kiosk or an exam
# machine runs it: nobody frames the windows or carries out a maximised
# state, so the program itself must keep its windows on the screen. The
# screen is smaller than the main window's usual size, so a window that
# keeps a size of its own shows by reaching beyond it. The main window must
# cover the screen; the derivation window must open on it, clear of the
# entry fields.
#
#   no_wm_test.sh TALVO [SECONDS]
#
# Every wait polls its condition and gives up after a bound; SECONDS (default
# 20) bounds each one. Exit status 77: no X server could be started here.
set -euo pipefail
talvo=$1
bound=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/desktop.sh
source "$here/../../scripts/lib/desktop.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/test_helpers.sh
source "$here/../../scripts/lib/test_helpers.sh"
skip_unless_installed Xvfb xdotool xwininfo xprop
screen_w=1024
screen_h=700
desktop_start_x auto "${screen_w}x${screen_h}" || skip "no X server could be started"
if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  fail "a window manager runs on the private display $DISPLAY"
fi

export LANG=da_DK.UTF-8
unset LC_ALL LC_NUMERIC
export QT_QPA_PLATFORM=xcb
log="${TMPDIR:-/tmp}/talvo-no-wm-$$.log"
"$talvo" >"$log" 2>&1 &
talvo_pid=$!
desktop_track $talvo_pid
window=$(desktop_wait_window "Version 060212" "$bound") || fail "the main window did not appear"

# Without a frame the window's own rectangle is what the user sees: the
# whole screen, from its top-left corner.
geometry_is() { [[ $(desktop_frame_geometry "$1") == "$2" ]]; }
until_true "$bound" "the main window covers the screen (it is $(desktop_frame_geometry "$window"))" \
  geometry_is "$window" "0 0 $screen_w $screen_h"
echo "ok: main window: $(desktop_frame_geometry "$window")"

# A calculation typed in, then the derivation window: on this narrow screen
# it opens below the entry area, on the screen. Without a window manager the
# keys go where the X input focus is set.
xdotool windowfocus --sync "$window"
# The client area begins below the menu bar, where the menu's drop-down opens.
xdotool key alt+f
popup_open() { desktop_dropdown_top $talvo_pid >/dev/null; }
until_true "$bound" "the Filer menu opens" popup_open
client_top=$(desktop_dropdown_top $talvo_pid)
xdotool key Escape
xdotool key alt+r k  # Rente, Rentefod kendt
for entry in 5 1..3 100 5; do
  xdotool type --delay 20 "$entry"
  xdotool key Return
done
xdotool key ctrl+u
derivation=$(desktop_wait_window "Udregning" "$bound") || fail "the derivation window did not open"
# Clear of the entry area from the rate field to the frame of the output
# amount (8..665 across, 44..217 down below the toolbar of 49).
clear_and_on_screen() {
  local x y w h
  read -r x y w h < <(desktop_frame_geometry "$derivation")
  ((x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) || return 1
  ((x >= 665 || x + w <= 8 || y >= client_top + 49 + 217 || y + h <= client_top + 49 + 44))
}
until_true "$bound" "derivation window on the screen, clear of the fields (it is $(desktop_frame_geometry "$derivation"))" \
  clear_and_on_screen
echo "ok: derivation window: $(desktop_frame_geometry "$derivation")"

kill "$talvo_pid"
wait "$talvo_pid" 2>/dev/null || true
rm -f "$log"
echo "no window manager: passed"

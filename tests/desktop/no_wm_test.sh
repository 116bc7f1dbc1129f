#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Talvo on an X server without a window manager, as a kiosk or an exam
# machine runs it: nobody frames the windows or carries out a maximised
# state, so the program itself must keep its windows on the screen. The
# screen is smaller than the main window's usual size, so a window that
# keeps a size of its own shows by reaching beyond it.
#
#   no_wm_test.sh TALVO [SECONDS]
#
# Every wait polls its condition and gives up after a bound; SECONDS (default
# 20) bounds each one. Exit status 77: no X server could be started here.
set -euo pipefail
talvo=$1
bound=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/desktop.sh"

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

for tool in Xvfb xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps installs it)"
done
screen_w=1024
screen_h=700
desktop_start_x auto "${screen_w}x${screen_h}" || skip "no X server could be started"
if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  fail "a window manager runs on the private display $DISPLAY"
fi

# until_true SECONDS DESCRIPTION COMMAND...: runs the command until it
# succeeds; after SECONDS it reports the description and fails.
until_true() {
  local seconds=$1 what=$2
  shift 2
  local end=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= end)); then
      echo "FAILED: $what (not within ${seconds}s)" >&2
      return 1
    fi
    sleep 0.05
  done
}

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

kill "$talvo_pid"
wait "$talvo_pid" 2>/dev/null || true
rm -f "$log"
echo "no window manager: passed"

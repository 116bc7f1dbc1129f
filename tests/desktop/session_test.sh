#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Talvo on a desktop as its users have it: an X server (Xvfb, 1280 x 900),
# the openbox window manager, a session bus and LANG=da_DK.UTF-8 (decimal
# comma). The program is driven with xdotool as a user would drive it: the
# menu by keyboard, entries typed and ended with Enter, the result read back
# from the clipboard (copy button, xclip). The frame that openbox draws is
# measured after start, after a restore and after border drags; the
# derivation window is opened and must stay clear of the fields and above
# the main window.
#
#   session_test.sh TALVO [SECONDS]
#
# Every wait polls its condition and gives up after a bound; SECONDS (default
# 20) bounds each one. Exit status 77: no X server, window manager or
# session bus could be started here (CTest reports the test as skipped).
set -euo pipefail
talvo=$1
bound=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/desktop.sh
source "$here/../../scripts/lib/desktop.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/test_helpers.sh
source "$here/../../scripts/lib/test_helpers.sh"
skip_unless_installed Xvfb openbox xdotool xclip xwininfo xprop dbus-daemon
desktop_start_x "${TALVO_TEST_DISPLAY:-auto}" 1280x900 || skip "no X server could be started"
desktop_start_wm || skip "the window manager openbox could not be started"
desktop_start_dbus || skip "no D-Bus session bus could be started"

# --- Start ----------------------------------------------------------------------
export LANG=da_DK.UTF-8
unset LC_ALL LC_NUMERIC
export QT_QPA_PLATFORM=xcb
started=$SECONDS
"$talvo" >"${TMPDIR:-/tmp}/talvo-session-$$.log" 2>&1 &
talvo_pid=$!
desktop_track $talvo_pid
window=$(desktop_wait_window "Version 060212" "$bound") || fail "the main window did not appear"
timeout "$bound" xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

# The window carries the program's icon in its six sizes, for the window
# manager and the task bar.
icons=$(xprop -len 1000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[[ $icons == "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) Icon (256 x 256) " ]] ||
  fail "the window's icon: $icons"
echo "ok: the window carries the icon in six sizes"

frame() { desktop_frame_geometry "$window"; }
maximised() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
# frame_matches WINDOW PATTERN: the frame's "X Y WIDTH HEIGHT" matches the
# pattern ("*" for a figure that the window manager's theme decides).
# shellcheck disable=SC2053 # unquoted on purpose: a "*" stands for any figure
frame_matches() { [[ $(desktop_frame_geometry "$1") == $2 ]]; }
expect_frame_of() {
  local id=$1 what=$2 pattern=$3
  until_true "$bound" "$what: frame $pattern (it is $(desktop_frame_geometry "$id"))" \
    frame_matches "$id" "$pattern"
  echo "ok: $what: frame $(desktop_frame_geometry "$id")"
}
expect_frame() { expect_frame_of "$window" "$1" "$2 $3 $4 $5"; }

# The maximised window covers the screen (the work area) with its frame.
until_true "$bound" "the window is maximised" maximised
expect_frame "after start" 0 0 1280 900

# --- Restore: a double click on the title bar, as a user restores it ----------
xdotool mousemove 640 8 click --repeat 2 --delay 100 1
until_true "$bound" "the window is restored" bash -c "! xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED"
expect_frame "after restore" 0 0 1280 900

# drag X Y TO_X TO_Y: presses the first button at (X, Y) and moves the pointer
# to (TO_X, TO_Y) in steps, as a hand does, then lets go.
drag() {
  local x=$1 y=$2 to_x=$3 to_y=$4 step
  xdotool mousemove 640 450 mousemove "$x" "$y"
  xdotool mousedown 1
  for step in 1 2 3 4 5; do
    xdotool mousemove $((x + (to_x - x) * step / 5)) $((y + (to_y - y) * step / 5))
  done
  xdotool mouseup 1
}

# Dragging the left border 200 pixels to the right makes the window narrower;
# then it goes back to the top-left corner.
drag 0 450 200 450
expect_frame "after a drag of the left border" 0 0 1080 900
# Dragging the right border far to the left stops at the smallest outer size.
drag 1079 450 200 450
expect_frame "after a drag below the smallest size" 0 0 640 900

# --- The dialogs stand where their frames belong --------------------------------
# Keys go to the active window: after a dialog closes, the window manager
# gives the main window the focus back.
main_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]; }
wait_main_active() { until_true "$bound" "the main window is active again" main_active; }

xdotool key alt+h v  # Hjælp, Vejledning
guide=$(desktop_wait_window "Vejledning" "$bound") || fail "the guide window did not open"
expect_frame_of "$guide" "guide window" "234 140 725 261"
xdotool key Return
wait_main_active
xdotool key alt+h o  # Hjælp, Om programmet
about=$(desktop_wait_window "Om programmet" "$bound") || fail "the About box did not open"
about_centred() {
  local x y w h
  read -r x y w h < <(desktop_frame_geometry "$about")
  ((x == (1280 - w) / 2 && y == (900 - h) / 2))
}
until_true "$bound" "About box centred with its frame (it is $(desktop_frame_geometry "$about"))" \
  about_centred
echo "ok: About box centred: frame $(desktop_frame_geometry "$about")"
xdotool key Return
wait_main_active

# --- A calculation with a decimal comma -----------------------------------------
# The client area of the main window begins below the menu bar, where the
# menu's drop-down opens.
xdotool key alt+f
popup_open() { desktop_dropdown_top $talvo_pid >/dev/null; }
until_true "$bound" "the Filer menu opens" popup_open
client_top=$(desktop_dropdown_top $talvo_pid)
xdotool key Escape
client_left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
# Controls of the panel's toolbar, by their place in the client area.
click_at() { xdotool mousemove $((client_left + $1)) $((client_top + $2)) click 1; }
copy_button() { click_at 120 24; }  # "Kopi til Klippebordet", 104, 8, 33 x 33
two_decimals() { click_at 312 26; } # the box "Beregnet beløb med 2 decimaler", 304, 18
rate_field() { click_at 274 114; }  # the rate's edit, 220, 52 below the 49 of the toolbar

# enter TEXT: types an entry and ends it with Enter.
enter() {
  xdotool type --delay 20 "$1"
  xdotool key Return
}

xdotool key alt+r k  # Rente, Rentefod kendt
click_at 85 24       # "Navn eller overskrift til udskrifter", 69, 8, 33 x 33
heading=$(desktop_wait_window "Overskrift" "$bound") || fail "the heading dialog did not open"
expect_frame_of "$heading" "heading dialog" "229 123 * *"
xdotool key Escape
heading_closed() { ! xdotool search --onlyvisible --name "Overskrift" >/dev/null 2>&1; }
until_true "$bound" "the heading dialog closes on Esc" heading_closed
wait_main_active
xdotool key alt+r k  # the focus back in the rate field
enter 5,5
enter 1..3
enter 100
enter 5

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_has() { clipboard | grep -q -- "$1"; }
copy_and_expect() {
  local what=$1 pattern=$2
  copy_button
  if ! until_true "$bound" "$what: the report on the clipboard shows '$pattern'" \
    clipboard_has "$pattern"; then
    echo "the clipboard holds:" >&2
    clipboard | head -12 >&2
    exit 1
  fi
  echo "ok: $what: $(clipboard | grep -m1 -- "$pattern" | sed 's/  */ /g')"
}
copy_and_expect "rate typed with a comma" 'Rentefod pr. termin:   5\.5 %'
copy_and_expect "amount per term" 'Beløb pr. termin:   353$'
two_decimals
copy_and_expect "amount with two decimals" 'Beløb pr. termin:   352\.61$'

# A rate above its limit is refused with a message box ("Ups "), and the
# rate accepted before stays. (Its text is checked by the window tests: a
# message box on X11 offers no way to copy it.)
rate_field
xdotool key ctrl+a
enter 10000,5
box=$(desktop_wait_window "Ups" "$bound") || fail "no message box for the rate 10000,5"
echo "ok: rate 10000,5: refused with a message box"
timeout "$bound" xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key Return
box_closed() { ! xdotool search --onlyvisible --name "^Ups" >/dev/null 2>&1; }
until_true "$bound" "the message box closes on Enter" box_closed
wait_main_active
# copy_refused WHAT: the copy command says why in a message box ("Ups "),
# closed with Enter, and the clipboard keeps what it had.
copy_refused() {
  local what=$1
  echo -n "før kopien" | xclip -selection clipboard
  xdotool key ctrl+shift+c
  box=$(desktop_wait_window "Ups" "$bound") || fail "no message box for a copy $what"
  timeout "$bound" xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  xdotool key Return
  until_true "$bound" "the message box closes on Enter" box_closed
  wait_main_active
  [[ $(clipboard) == "før kopien" ]] || fail "a copy $what changed the clipboard: $(clipboard | head -3)"
  echo "ok: copy $what: refused with a message box, clipboard untouched"
}
# The refused rate stays in its field for correction: the paper would not
# match the screen, so a copy says why in a message box instead.
copy_refused "while the field shows the refused rate"
# Typed back to the rate calculated (without Enter), the copy is the report.
rate_field
xdotool key ctrl+a
xdotool type --delay 40 "5,5"
xclip -selection clipboard </dev/null  # empty, so that the next copy shows
copy_and_expect "rate kept after the refusal" 'Rentefod pr. termin:   5\.5 %'

# After the clear command and a new rate, the fields no longer hold the
# calculation on screen: the copy command says why in a message box and the
# clipboard keeps what it had.
xdotool key ctrl+r
enter 7
copy_refused "after the clear command"
enter 1..3
enter 100
enter 5
xclip -selection clipboard </dev/null
copy_and_expect "recalculated at the new rate" 'Rentefod pr. termin:   7 %'
copy_and_expect "amount at the new rate (two decimals ticked above)" 'Beløb pr. termin:   368\.07$'

# --- The derivation window beside the calculator ---------------------------------
# Ctrl+U opens it where the user types. It stands clear of the entry fields
# and the result line (the panel's entry area from the rate field to the
# frame of the output amount: 8..665 across, 44..217 down below the toolbar
# of 49), and it stays above the main window when the user clicks there to
# go on typing.
xdotool key ctrl+u
derivation=$(desktop_wait_window "Udregning" "$bound") || fail "the derivation window did not open"
clear_of_fields() {
  local x y w h
  read -r x y w h < <(desktop_frame_geometry "$derivation")
  local left=$((client_left + 8)) right=$((client_left + 665))
  local top=$((client_top + 49 + 44)) bottom=$((client_top + 49 + 217))
  ((x >= right || x + w <= left || y >= bottom || y + h <= top)) &&
    ((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 900))
}
# The frame settles once the window manager has framed the window.
until_true "$bound" "derivation window clear of the fields and on the screen (frame $(desktop_frame_geometry "$derivation"))" \
  clear_of_fields
echo "ok: derivation window beside the fields: frame $(desktop_frame_geometry "$derivation")"
transient_for_main() {
  xprop -id "$derivation" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$window")"
}
until_true "$bound" "the derivation window is transient for the main window" transient_for_main

# A click in the entry area's empty part, left of the fields' captions.
click_at 100 140
until_true "$bound" "the main window is active after a click in it" main_active
# _NET_CLIENT_LIST_STACKING lists the windows from the bottom up.
above_main() {
  local stacking
  xwininfo -id "$derivation" | grep -q "Map State: IsViewable" || return 1
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g')
  local main_at=-1 derivation_at=-1 i=0 id
  for id in $stacking; do
    (($(printf '%d' "$id") == window)) && main_at=$i
    (($(printf '%d' "$id") == derivation)) && derivation_at=$i
    i=$((i + 1))
  done
  ((main_at >= 0 && derivation_at > main_at))
}
until_true "$bound" "the derivation window stays above the clicked main window ($(xprop -root _NET_CLIENT_LIST_STACKING))" \
  above_main
echo "ok: derivation window still shown above the main window after a click there"

# --- Closing ------------------------------------------------------------------
# The list holds the session's calculations, not saved: Afslut asks first.
# Esc (Fortryd) keeps Talvo running; "i" (Gem ikke) ends it.
xdotool key alt+f a  # Filer, Afslut
question=$(desktop_wait_window "^Talvo$" "$bound") || fail "Afslut did not ask about the unsaved calculations"
xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
xdotool key Escape
gone() { ! xdotool search --onlyvisible --name "^Talvo$" >/dev/null 2>&1; }
until_true "$bound" "the question closes after Esc" gone
sleep 0.5
kill -0 $talvo_pid 2>/dev/null || fail "Talvo ended though the question was answered Fortryd"
echo "ok: Afslut asks about unsaved calculations, and Fortryd keeps Talvo running"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+f a
question=$(desktop_wait_window "^Talvo$" "$bound") || fail "Afslut did not ask the second time"
xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
xdotool key i  # Gem ikke
ended() { ! kill -0 $talvo_pid 2>/dev/null; }
until_true "$bound" "Talvo ends after Filer, Afslut, Gem ikke" ended
status=0
wait $talvo_pid || status=$?
((status == 0)) || fail "Talvo ended with status $status: $(cat "${TMPDIR:-/tmp}/talvo-session-$$.log")"
rm -f "${TMPDIR:-/tmp}/talvo-session-$$.log"
echo "desktop session passed in $((SECONDS - started))s"

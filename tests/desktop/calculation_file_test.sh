#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A calculation file handed to Talvo on the command line, as a double click
# in a file manager does (the menu entry's "talvo %f"): under Xvfb with
# openbox, a session bus and LANG=da_DK.UTF-8, Talvo opens the file, shows
# the list window beside the calculator and its first calculation worked;
# the report on the clipboard (copy shortcut, xclip) carries its heading and
# result.
#
#   calculation_file_test.sh TALVO [SECONDS]
#
# Exit status 77: no X server, window manager or session bus could be
# started here (CTest reports the test as skipped).
set -euo pipefail
talvo=$1
bound=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/desktop.sh
source "$here/../../scripts/lib/desktop.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/test_helpers.sh
source "$here/../../scripts/lib/test_helpers.sh"
skip_unless_installed Xvfb openbox xdotool xclip dbus-daemon
desktop_start_x "${TALVO_TEST_DISPLAY:-auto}" 1280x900 || skip "no X server could be started"
desktop_start_wm || skip "the window manager openbox could not be started"
desktop_start_dbus || skip "no D-Bus session bus could be started"

work=$(mktemp -d)
cleanup() {
  desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config  # the recent files, kept away from the user's
export LANG=da_DK.UTF-8
unset LC_ALL LC_NUMERIC
export QT_QPA_PLATFORM=xcb

file="$work/opgaver til fredag.talvo"
cat >"$file" <<'TALVO'
Talvo beregninger, version 1

beregning: rentefod kendt
overskrift: Opgave 1
rente: 5,5
ind-terminer: 1,,3
ind-beloeb: 100
ud-terminer: 5

slut
TALVO
# A comma in the rate is read as typing reads it, a decimal point; in the
# terms, where typing keeps it, it is an entry Talvo refuses, and the file
# is refused with a message box.
"$talvo" "$file" >"$work/refused.log" 2>&1 &
pid=$!
desktop_track $pid
desktop_wait_window "^Talvo$" "$bound" >/dev/null || fail "no message box for a refused entry"
echo "ok: a file with a refused entry is refused with a message box"
kill $pid
wait $pid 2>/dev/null || true

cat >"$file" <<'TALVO'
Talvo beregninger, version 1

beregning: rentefod kendt
overskrift: Opgave 1
rente: 5,5
ind-terminer: 1..3
ind-beloeb: 100
ud-terminer: 5
resultat: Beløb pr. termin: 353

beregning: rentefod ukendt
overskrift: Opgave 2
ind-terminer: 1..12
ind-beloeb: 100
ud-terminer: 12..24
ud-beloeb: 100

slut
TALVO
started=$SECONDS
"$talvo" "$file" >"$work/talvo.log" 2>&1 &
pid=$!
desktop_track $pid
window=$(desktop_wait_window "Version 060212" "$bound") || fail "the main window did not appear"
desktop_wait_window "Beregninger - opgaver til fredag.talvo" "$bound" >/dev/null ||
  fail "the list window did not appear"
echo "ok: the list window shows the file"
# The list is a window of the calculator's: the window manager keeps it above
# the main window, also once the main window is activated.
list=$(desktop_wait_window "Beregninger - opgaver til fredag.talvo" "$bound")
xprop -id "$list" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$window")" ||
  fail "the list window is not transient for the main window"
timeout "$bound" xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
list_above_main() {
  local stacking main_at=-1 list_at=-1 i=0 id
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g')
  for id in $stacking; do
    (($(printf '%d' "$id") == window)) && main_at=$i
    (($(printf '%d' "$id") == list)) && list_at=$i
    i=$((i + 1))
  done
  ((main_at >= 0 && list_at > main_at))
}
until_true "$bound" "the list window stays above the activated main window" list_above_main
echo "ok: the list window stays above the main window when that is activated"
# Beside the calculator: right of its fields, result lines and term table
# (which end some 690 pixels right of the main window's left edge), where
# the screen has room for it.
geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p'; }
read -r main_x _ < <(geometry "$window")
read -r list_x list_y < <(geometry "$list")
((list_x >= main_x + 650)) ||
  fail "the list window at $list_x,$list_y covers the calculator's fields or term table"
echo "ok: the list window opens at $list_x,$list_y, right of the fields and the term table"
timeout "$bound" xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
copied() { clipboard | grep -q 'Beløb pr. termin:   353$'; }
xdotool key ctrl+shift+c
if ! until_true "$bound" "the first calculation's report on the clipboard" copied; then
  clipboard | head -12 >&2
  exit 1
fi
clipboard | sed -n 2p | grep -qx 'Opgave 1' || fail "the report's heading is not Opgave 1: $(clipboard | head -3)"
echo "ok: the first calculation is worked: $(clipboard | grep -m1 'Beløb pr. termin:   353' | sed 's/  */ /g')"

xdotool key alt+f a  # Filer, Afslut
# Working the file's first calculation again changes nothing to save, so
# Talvo ends without asking; were it asked, the test would say so.
ended() { ! kill -0 $pid 2>/dev/null; }
until_true "$bound" "Talvo ends after Filer, Afslut" ended
status=0
wait $pid || status=$?
((status == 0)) || fail "Talvo ended with status $status: $(cat "$work/talvo.log")"
echo "calculation file session passed in $((SECONDS - started))s"

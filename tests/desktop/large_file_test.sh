#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A calculation file of a million calculations handed to Talvo, as a file
# manager hands it over: under Xvfb with openbox and LANG=da_DK.UTF-8, the
# file is read beside the window with a progress dialog; Esc in the dialog
# is answered at once and leaves the list as it was; read to its end, the
# list window shows the file.
#
#   large_file_test.sh TALVO [SECONDS]
#
# Exit status 77: no X server or window manager could be started here
# (CTest reports the test as skipped).
set -euo pipefail
talvo=$1
bound=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/desktop.sh
source "$here/../../scripts/lib/desktop.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/test_helpers.sh
source "$here/../../scripts/lib/test_helpers.sh"
skip_unless_installed Xvfb openbox xdotool
desktop_start_x "${TALVO_TEST_DISPLAY:-auto}" 1280x900 || skip "no X server could be started"
desktop_start_wm || skip "the window manager openbox could not be started"

work=$(mktemp -d)
cleanup() {
  desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config
export LANG=da_DK.UTF-8
unset LC_ALL LC_NUMERIC
export QT_QPA_PLATFORM=xcb

file=$work/million.talvo
awk 'BEGIN {
  print "Talvo beregninger, version 1"
  for (i = 0; i < 1000000; i++) {
    printf "\nberegning: rentefod kendt\noverskrift: Opgave %d\nrente: %d\n", i + 1, 1 + i % 50
    printf "ind-terminer: 1..%d\nind-beloeb: %d\nud-terminer: %d\n", 1 + i % 24, 100 + i, 30 + i % 7
  }
  print "\nslut"
}' >"$file"
echo "a file of $(($(stat -c %s "$file") / 1000000)) MB"

started=$SECONDS
# The progress dialog is the one window named just "Talvo".
"$talvo" "$file" >"$work/talvo.log" 2>&1 &
pid=$!
desktop_track $pid
dialog=$(desktop_wait_window "^Talvo$" 20) || fail "no progress dialog while the file is read"
main=$(desktop_wait_window "Version 060212" 5) || fail "the main window did not appear"
echo "ok: the progress dialog shows while the file is read"

# Esc in the dialog stops the reading: the dialog is gone at once.
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
before=$(date +%s%N)
xdotool key Escape
gone() { ! xdotool search --onlyvisible --name "^Talvo$" >/dev/null 2>&1; }
until_true 5 "the progress dialog closes after Esc" gone
answered=$((($(date +%s%N) - before) / 1000000))
echo "ok: Esc was answered and the dialog gone after ${answered} ms"
# The bound leaves room for a machine busy with other tests; on an idle one
# this is a few tens of milliseconds.
((answered < 1000)) || fail "the dialog took ${answered} ms to answer Esc"
sleep 0.5
if xdotool search --onlyvisible --name "Beregninger" >/dev/null 2>&1; then
  fail "a stopped reading opened the list window"
fi
kill -0 $pid 2>/dev/null || fail "Talvo ended after Esc: $(cat "$work/talvo.log")"
echo "ok: the list is as it was"
kill $pid
wait $pid 2>/dev/null || true

# Read to its end, the list window shows the file.
"$talvo" "$file" >"$work/talvo.log" 2>&1 &
pid=$!
desktop_track $pid
desktop_wait_window "Beregninger - million.talvo" "$bound" >/dev/null ||
  { import -window root /tmp/large-fail.png 2>/dev/null || true; fail "the list window did not show the file: $(cat "$work/talvo.log")"; }
echo "ok: the list window shows the file after $((SECONDS - started))s in all"
kill $pid
wait $pid 2>/dev/null || true

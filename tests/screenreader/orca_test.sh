#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screen-reader test: Talvo heard through Orca, as a blind student uses
# it, in Danish (da_DK.UTF-8). Everything runs in a private folder on a
# private desktop: an X server with openbox, a session bus, the
# accessibility bus, a speech server whose Danish espeak-ng voice writes its
# sound to a file (the machine has no sound card), and Orca writing what it
# says to its debug log, which orca_check.py reads while it drives Talvo
# with xdotool.
# Usage: orca_test.sh TALVO. Exit status 77 (skipped) only when Orca or the
# desktop under it cannot start here, with the reason.
set -uo pipefail
talvo=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/desktop.sh
source "$here/../../scripts/lib/desktop.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/test_helpers.sh
source "$here/../../scripts/lib/test_helpers.sh"

fail_unless_installed Xvfb openbox dbus-daemon xdotool /usr/libexec/at-spi-bus-launcher \
  speech-dispatcher /usr/bin/orca espeak-ng
/usr/bin/python3 -c "import pyatspi" || missing "python3-pyatspi (scripts/deps)"
locale -a | grep -qix 'da_dk.utf8' || missing "the locale da_DK.UTF-8 (scripts/deps)"

work=$(mktemp -d "${TMPDIR:-/tmp}/talvo-orca.XXXXXX")
cleanup() {
  desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config \
  XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# shellcheck disable=SC2174 # $work is there: -p makes only the run folder, -m sets its mode
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export LANG=da_DK.UTF-8 LC_ALL=da_DK.UTF-8 LANGUAGE=da

desktop_start_x "${TALVO_TEST_DISPLAY:-auto}" 1280x1024 || skip "no X server could be started"
desktop_start_wm || skip "the window manager did not start on $DISPLAY"
desktop_start_dbus || skip "no D-Bus session bus could be started"

# The accessibility bus, switched on as a desktop does for its screen reader.
desktop_start_a11y || skip "the accessibility bus did not start"
dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
  || skip "the accessibility bus could not be switched on"

# The speech server: the system's configuration with the Danish espeak-ng
# voice, its sound going through ALSA into a file instead of a sound card.
cp -r /etc/speech-dispatcher "$work/speechd"
cat >>"$work/speechd/speechd.conf" <<CONF
AudioOutputMethod "alsa"
DefaultModule espeak-ng
DefaultLanguage "da"
CONF
cat >"$HOME/.asoundrc" <<CONF
pcm.!default { type file slave.pcm "null" file "$work/speech.raw" format "raw" }
CONF
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
speech-dispatcher -s -t 0 -C "$work/speechd" -S "$work/speechd.sock" -P "$work/speechd.pid" \
  -L "$work" -l 1 >"$work/speechd.out" 2>&1 &
desktop_track $!
for _ in $(seq 100); do
  [[ -S $work/speechd.sock ]] && break
  sleep 0.1
done
[[ -S $work/speechd.sock ]] || skip "the speech server did not start: $(tail -3 "$work/speechd.out")"

# Orca, its speech logged line by line.
/usr/bin/python3 "$here/orca_launcher.py" "$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
desktop_track $orca_pid
for _ in $(seq 300); do
  grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null && break
  kill -0 $orca_pid 2>/dev/null || break
  sleep 0.1
done
grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null ||
  skip "Orca did not start speaking within 30 s: $(tail -5 "$work/orca.out" "$work/orca.log" 2>/dev/null)"

export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM  # the real X11 platform
timeout 930 /usr/bin/python3 "$here/orca_check.py" "$talvo" "$work/orca.log"

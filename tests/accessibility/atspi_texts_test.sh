#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every accessible text of every window as a Danish voice reads it: Talvo
# on a private X server with a window manager, a session bus and the
# accessibility bus, read with pyatspi by atspi_texts.py.
# Usage: atspi_texts_test.sh TALVO. Exit status 77 (skipped) only when no
# X server or no bus can be started here.
set -uo pipefail
talvo=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/desktop.sh
source "$here/../../scripts/lib/desktop.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/test_helpers.sh
source "$here/../../scripts/lib/test_helpers.sh"

fail_unless_installed Xvfb openbox dbus-daemon xdotool /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c "import pyatspi" || missing "python3-pyatspi (scripts/deps)"

work=$(mktemp -d "${TMPDIR:-/tmp}/talvo-texts.XXXXXX")
cleanup() {
  desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT
# The program's settings (recent files) in the test's own folder.
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=da_DK.UTF-8 LC_ALL=da_DK.UTF-8 LANGUAGE=da

desktop_start_x "${TALVO_TEST_DISPLAY:-auto}" 1280x1024 || skip "no X server could be started"
desktop_start_wm || { echo "the window manager did not start on $DISPLAY"; exit 1; }
desktop_start_dbus || skip "no D-Bus session bus could be started"
desktop_start_a11y || skip "the accessibility bus did not start"

export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PYTHONDONTWRITEBYTECODE=1  # nothing written beside the scripts
unset QT_QPA_PLATFORM  # the real X11 platform, not the offscreen one of the other tests
timeout 640 /usr/bin/python3 "$here/atspi_texts.py" "$talvo"

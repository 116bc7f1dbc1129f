#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The accessibility test: Talvo on a private X server with a window manager,
# a session bus and the accessibility bus (AT-SPI, as a screen reader uses
# it), driven with xdotool and read with pyatspi by atspi_check.py.
# Before that, the panel's window tests for its shortcuts run once on this
# X server too: the X11 desktops give a line edit more editing keys (Ctrl+D,
# Ctrl+K, Ctrl+E) than the offscreen platform of the other tests.
# Usage: atspi_test.sh TALVO UI_TEST. Exit status 77 (skipped) only when no
# X server or no bus can be started here.
set -uo pipefail
talvo=$1
ui_test=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/desktop.sh
source "$here/../../scripts/lib/desktop.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/test_helpers.sh
source "$here/../../scripts/lib/test_helpers.sh"

fail_unless_installed Xvfb openbox dbus-daemon xdotool xclip /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c "import pyatspi" || missing "python3-pyatspi (scripts/deps)"

# The first free display, or TALVO_TEST_DISPLAY (such as :91) if given.
desktop_start_x "${TALVO_TEST_DISPLAY:-auto}" 1280x1024 || skip "no X server could be started"
desktop_start_wm || { echo "the window manager did not start on $DISPLAY"; exit 1; }
desktop_start_dbus || skip "no D-Bus session bus could be started"

# The accessibility bus; its launcher starts the registry as well.
desktop_start_a11y || skip "the accessibility bus did not start"

echo "== the panel's window tests on X11 ($DISPLAY)"
QT_QPA_PLATFORM=xcb timeout 60 "$ui_test" --gtest_brief=1 \
  --gtest_filter='PanelAccessibilityTest.*' || exit 1

echo "== Talvo through the accessibility bus"
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM  # the real X11 platform, not the offscreen one of the other tests
timeout 180 /usr/bin/python3 "$here/atspi_check.py" "$talvo"

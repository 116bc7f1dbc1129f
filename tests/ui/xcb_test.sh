#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs window tests on the X11 platform under a private Xvfb, where a
# desktop's own key bindings apply (the offscreen platform has none): a line
# edit there takes Ctrl+U to delete its line, for one. Skips (77) when no X
# server can start.
#
#   xcb_test.sh TEST-PROGRAM GTEST-FILTER
set -euo pipefail
program=$1
filter=$2
source "$(dirname "$0")/../../scripts/lib/desktop.sh"
if ! desktop_start_x auto 1280x1024; then
  echo "xcb test: skipped, no X server" >&2
  exit 77
fi
# The X libraries keep their own allocations to the end; the same tests run
# with leak checks on the offscreen platform.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
QT_QPA_PLATFORM=xcb timeout 120 "$program" --gtest_filter="$filter"

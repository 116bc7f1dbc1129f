# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# How the test scripts end and wait: skipped, failed or missing a package,
# and a condition polled until it holds or its bound runs out. Source it from
# bash, beside scripts/lib/desktop.sh where a test needs a desktop:
#
#   source scripts/lib/test_helpers.sh
#   skip_unless_installed Xvfb xdotool      # exit 77 at the first one missing
#   until_true 20 "the window is shown" window_shown || exit 1
#
# CTest reports exit status 77 as a skipped test (SKIP_RETURN_CODE in
# tests/CMakeLists.txt), so a skip says why on standard output.

# skip REASON: ends the test as skipped.
skip() {
  echo "SKIPPED: $*"
  exit 77
}

# fail REASON: ends the test as failed.
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# missing WHAT: ends the test as failed for want of something that
# scripts/deps installs. The accessibility tests end so: they skip only
# where no X server or bus can start.
missing() {
  echo "missing $*"
  exit 1
}

# skip_unless_installed COMMAND...: skips the test at the first command that
# is not installed.
skip_unless_installed() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps installs it)"
  done
}

# fail_unless_installed COMMAND...: fails the test (missing) at the first
# command that is not installed.
fail_unless_installed() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing "$tool (scripts/deps installs it)"
  done
}

# until_true SECONDS DESCRIPTION COMMAND...: runs the command every 0.05 s
# until it succeeds; after SECONDS it reports the description and returns 1
# (which ends a script under set -e).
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

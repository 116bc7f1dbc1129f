#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks that the programs,
# the menu entry and every icon size land where a desktop looks for them.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/talvo bin/talvo-beregn share/applications/talvo.desktop; do
  [[ -f $prefix/$f ]] || { echo "missing $f"; exit 1; }
done
for s in 16 32 48 64 128 256; do
  [[ -f $prefix/share/icons/hicolor/${s}x${s}/apps/talvo.png ]] || { echo "missing icon $s"; exit 1; }
done
grep -qx 'Categories=Office;Finance;Education;' "$prefix/share/applications/talvo.desktop"
grep -qx 'Exec=talvo' "$prefix/share/applications/talvo.desktop"
"$prefix/bin/talvo-beregn" --hjaelp | grep -q '^Brug: talvo-beregn'
echo "installed files complete"

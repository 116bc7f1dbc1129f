#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's talvo-beregn against the other builds of it, byte for byte
# over calculations next to rounding points (cases.py): the WebAssembly
# build under node (build-web, from `talvo_build web`), the software
# extended number natively (build-soft, from `talvo_build soft`) and the
# 64-bit ARM build under user-mode qemu (build-arm64, from `talvo_build
# arm64`), each where it is built. Skipped (77) when none is.
#
#   differential_test.sh TALVO_BEREGN [COUNT] [SEED]
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$1
count=${2:-600}
seed=${3:-32}
others=()
if [[ -f build-web/app/talvo-beregn.js ]] && command -v node >/dev/null; then
  others+=("node --no-experimental-fetch $PWD/build-web/app/talvo-beregn.js")
fi
[[ -x build-soft/app/talvo-beregn ]] && others+=("$PWD/build-soft/app/talvo-beregn")
if [[ -x build-arm64/app/talvo-beregn ]] && command -v qemu-aarch64-static >/dev/null; then
  others+=("qemu-aarch64-static $PWD/build-arm64/app/talvo-beregn")
fi
if ((${#others[@]} == 0)); then
  echo "skipped: none of build-web, build-soft and build-arm64 holds a talvo-beregn"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tests/differential/cases.py "$count" "$seed" >"$work/cases"
python3 tests/differential/run_cases.py "$work/cases" "$work/native" "$native"
status=0
for other in "${others[@]}"; do
  # shellcheck disable=SC2086  # the command and its arguments
  python3 tests/differential/run_cases.py "$work/cases" "$work/other" $other
  if cmp -s "$work/native" "$work/other"; then
    echo "same output in $count cases: $other"
  else
    echo "DIFFERENT output: $other"
    diff "$work/native" "$work/other" | head -20
    status=1
  fi
done
exit $status

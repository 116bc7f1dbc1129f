#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's talvo-beregn against the other builds of it, byte for byte
# over calculations next to rounding points (cases.py): the WebAssembly
# build under node (build-web, from `talvo_build web`), the software
# extended number natively (build-soft, from `talvo_build soft`) and the
# 64-bit ARM build under user-mode qemu (build-arm64, from `talvo_build
# arm64`), each where it is built, and any build named in
# TALVO_DIFFERENTIAL_BUILDS (one command a line that runs a beregn_batch).
# Every build runs the cases through beregn_batch, one process for all; the
# first cases also go through the desktop's talvo-beregn, a process each, to
# show that the batch writes what the program writes. Skipped (77) when no
# other build is there.
#
#   differential_test.sh BEREGN_BATCH TALVO_BEREGN [COUNT] [SEED]
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$1
program=$2
count=${3:-600}
seed=${4:-32}
others=()
if [[ -f build-web/app/beregn_batch.js ]] && command -v node >/dev/null; then
  others+=("node --no-experimental-fetch $PWD/build-web/app/beregn_batch.js")
fi
[[ -x build-soft/app/beregn_batch ]] && others+=("$PWD/build-soft/app/beregn_batch")
if [[ -n ${TALVO_DIFFERENTIAL_BUILDS:-} ]]; then
  mapfile -t extra <<<"$TALVO_DIFFERENTIAL_BUILDS"
  others+=("${extra[@]}")
fi
if [[ -x build-arm64/app/beregn_batch ]] && command -v qemu-aarch64-static >/dev/null; then
  others+=("qemu-aarch64-static $PWD/build-arm64/app/beregn_batch")
fi
if ((${#others[@]} == 0)); then
  echo "skipped: none of build-web, build-soft and build-arm64 holds a beregn_batch"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tests/differential/cases.py "$count" "$seed" >"$work/cases"
"$native" "$work/cases" >"$work/native"

# The batch against separate processes of the program, over the first cases.
head -n 100 "$work/cases" >"$work/first"
python3 tests/differential/run_cases.py "$work/first" "$work/processes" "$program"
"$native" "$work/first" >"$work/batch"
if ! cmp -s "$work/processes" "$work/batch"; then
  echo "beregn_batch writes other than talvo-beregn does:"
  diff "$work/processes" "$work/batch" | head -20
  exit 1
fi

status=0
for other in "${others[@]}"; do
  # shellcheck disable=SC2086  # the command and its arguments
  $other "$work/cases" >"$work/other"
  if cmp -s "$work/native" "$work/other"; then
    echo "same output in $count cases: $other"
  else
    differing=$(python3 tests/differential/count_differences.py "$work/native" "$work/other")
    echo "DIFFERENT output in $differing of $count cases: $other"
    diff "$work/native" "$work/other" | head -40
    status=1
  fi
done
exit $status

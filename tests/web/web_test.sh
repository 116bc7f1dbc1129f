#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page's tests. Builds the site (preset "web"), then:
#   page      serves a copy of the site on 127.0.0.1 from a private temp
#             folder and drives it in headless Chromium (page_test.mjs),
#             comparing with talvo-beregn (the second argument);
#   accuracy  measures the binary128 logarithm and exponential against
#             exact decimal arithmetic (binary128_accuracy.py).
# Exits 77 (skipped) when emscripten or Chromium is not installed.
set -euo pipefail
part=$1
beregn=${2:-}
root=$(pwd)
chromium=${TALVO_CHROMIUM:-/usr/bin/chromium}

for tool in emcc node npm python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/deps installs it)"
    exit 77
  fi
done
if [[ $part == page && ! -x $chromium ]]; then
  echo "skipped: $chromium is not installed (scripts/deps installs it)"
  exit 77
fi

source scripts/lib/build.sh
talvo_build web >/dev/null
build=$root/build-web

if [[ $part == accuracy ]]; then
  node --no-experimental-fetch "$build/web/binary128_probe.js" 1000 |
    python3 tests/web/binary128_accuracy.py
  exit
fi

# playwright-core from the lock file, kept in the build folder.
npm_dir=$build/npm
mkdir -p "$npm_dir"
cp tests/web/package.json tests/web/package-lock.json tests/web/page_test.mjs "$npm_dir/"
if [[ ! -d $npm_dir/node_modules/playwright-core ]] ||
   ! cmp -s tests/web/package-lock.json "$npm_dir/node_modules/.package-lock.json.copy"; then
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json "$npm_dir/node_modules/.package-lock.json.copy"
fi

work=$(mktemp -d)
server=""
cleanup() {
  if [[ -n $server ]]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$build/site" "$work/site"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/site" 0 >"$work/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$work/server.log" | head -1)
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }
cd "$npm_dir"
node page_test.mjs "http://127.0.0.1:$port/" "$beregn" "$chromium"

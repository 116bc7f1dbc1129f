#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page's tests, on the site that scripts/test has built before
# (preset "web", folder build-web/site):
#   page      serves a copy of the site on 127.0.0.1 from a private temp
#             folder and drives it in headless Chromium (page_test.mjs),
#             comparing with talvo-beregn (the second argument);
#   runtime   the page as servers may send it (a content policy, its core
#             missing, a wrong type, from disk), its balance and files,
#             and offline (runtime_test.mjs, servers of its own);
#   face      the same server, the page's layout at a desktop's and a
#             phone's size, its dialogs, the derivation's copy, print and
#             pictures, and axe-core (face_test.mjs);
#   accuracy  measures the core's logarithm and exponential against
#             exact decimal arithmetic (extended_math_accuracy.py).
# Exits 77 (skipped) when emscripten or Chromium is not installed, or the
# site has not been built.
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
if [[ $part != accuracy && ! -x $chromium ]]; then
  echo "skipped: $chromium is not installed (scripts/deps installs it)"
  exit 77
fi

build=$root/build-web
if [[ ! -f $build/site/talvo_core.wasm || ! -f $build/web/extended_math_probe.js ]]; then
  echo "skipped: the site is not built (scripts/test builds it first:"
  echo "  source scripts/lib/build.sh && talvo_build web)"
  exit 77
fi

if [[ $part == accuracy ]]; then
  node --no-experimental-fetch "$build/web/extended_math_probe.js" 1000 |
    python3 tests/engine/extended_math_accuracy.py
  exit
fi

source scripts/lib/web.sh
npm_dir=$build/npm
web_npm "$npm_dir"
cp tests/web/chromium.mjs tests/web/page_test.mjs tests/web/runtime_test.mjs tests/web/face_test.mjs "$npm_dir/"
if [[ $part == runtime ]]; then
  cd "$npm_dir"
  exec node runtime_test.mjs "$build/site" "$beregn" "$chromium" "$root/tests/web/site_server.py"
fi

work=$(mktemp -d)
cleanup() {
  web_stop
  rm -rf "$work"
}
trap cleanup EXIT
web_serve "$build/site" "$work" || exit 1
cd "$npm_dir"
node "${part}_test.mjs" "$web_server_url" "$beregn" "$chromium"

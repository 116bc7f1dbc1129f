# SPDX-License-Identifier: GPL-3.0-or-later
# What the web page's tests and the benchmark share: playwright-core from
# the lock file, and a private web server for a copy of the built site.
# Source it from bash at the repository's top:
#
#   source scripts/lib/web.sh
#   web_npm build-web/npm              # node_modules with playwright-core there
#   web_serve build-web/site "$work"   # copy to $work/site, serve on 127.0.0.1
#   echo "$web_server_url"             # http://127.0.0.1:PORT/
#   web_stop                           # also runs on EXIT
#
# The server listens on a port the system picks, so it never meets another
# test's or engineer's; it is stopped by its process id.

web_server_pid=""
web_server_url=""

web_stop() {
  if [[ -n $web_server_pid ]]; then
    kill "$web_server_pid" 2>/dev/null || true
    wait "$web_server_pid" 2>/dev/null || true
    web_server_pid=""
  fi
}
trap web_stop EXIT

# web_npm DIR: installs playwright-core and axe-core into DIR/node_modules from
# tests/web's lock file, again only when the lock file has changed.
web_npm() {
  local dir=$1
  mkdir -p "$dir"
  cp tests/web/package.json tests/web/package-lock.json "$dir/"
  if [[ ! -d $dir/node_modules/playwright-core ]] ||
     ! cmp -s tests/web/package-lock.json "$dir/node_modules/.package-lock.json.copy"; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    cp tests/web/package-lock.json "$dir/node_modules/.package-lock.json.copy"
  fi
}

# web_serve SITE WORK: copies the folder SITE to WORK/site and serves it on
# 127.0.0.1 (the log in WORK/server.log); sets web_server_url.
web_serve() {
  local site=$1 work=$2 port=""
  cp -r "$site" "$work/site"
  python3 -u -m http.server --bind 127.0.0.1 --directory "$work/site" 0 >"$work/server.log" 2>&1 &
  web_server_pid=$!
  for _ in $(seq 100); do
    port=$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$work/server.log" | head -1)
    [[ -n $port ]] && break
    sleep 0.1
  done
  if [[ -z $port ]]; then
    echo "web: the server did not start" >&2
    cat "$work/server.log" >&2
    return 1
  fi
  web_server_url="http://127.0.0.1:$port/"
}

# SPDX-License-Identifier: GPL-3.0-or-later
# The one way scripts build Talvo: install what is missing, configure a
# preset of CMakePresets.json and build it (or the named targets). Source it
# from bash at the repository's top:
#
#   source scripts/lib/build.sh
#   talvo_build release                 # everything of the Release build
#   talvo_build release talvo           # one target
#
# TALVO_WERROR=ON turns compiler warnings into errors (scripts/test sets it).

talvo_build() {
  local preset=$1
  shift
  bash scripts/deps
  cmake --preset "$preset" -DTALVO_WERROR="${TALVO_WERROR:-OFF}" >/dev/null
  if (($# > 0)); then
    cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
  else
    cmake --build --preset "$preset" -j "$(nproc)"
  fi
}

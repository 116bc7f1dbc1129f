# SPDX-License-Identifier: GPL-3.0-or-later
# The one way scripts build Talvo: install what is missing, configure a
# preset of CMakePresets.json and build it (or the named targets). Source it
# from bash at the repository's top:
#
#   source scripts/lib/build.sh
#   talvo_build release                 # everything of the Release build
#   talvo_build release talvo           # one target
#
# The ci presets turn compiler warnings into errors (scripts/test builds
# them); TALVO_WERROR=ON or OFF in the environment sets it for any preset.
# TALVO_BUILD_TESTS=OFF builds no tests or benchmarks and installs only
# what building and running needs (scripts/run); the ci presets build them.
# Otherwise a build folder keeps what it was configured with, so switching
# between release and ci, which share build/, rebuilds nothing.

talvo_build() {
  local preset=$1
  shift
  # The packages of the tier the build needs: the web preset needs the
  # web's, a build without tests (TALVO_BUILD_TESTS=OFF) only what running
  # needs, every other build everything (scripts/deps).
  local tier=all
  [[ $preset == web ]] && tier=web
  [[ $preset == arm64 ]] && tier=arm64
  [[ ${TALVO_BUILD_TESTS:-} == OFF ]] && tier=run
  bash scripts/deps "$tier"
  local options=()
  [[ -n ${TALVO_WERROR:-} ]] && options+=(-DTALVO_WERROR="$TALVO_WERROR")
  [[ -n ${TALVO_BUILD_TESTS:-} ]] && options+=(-DTALVO_BUILD_TESTS="$TALVO_BUILD_TESTS"
                                               -DTALVO_BUILD_BENCH="$TALVO_BUILD_TESTS")
  cmake --preset "$preset" "${options[@]}" >/dev/null
  if (($# > 0)); then
    cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
  else
    cmake --build --preset "$preset" -j "$(nproc)"
  fi
}

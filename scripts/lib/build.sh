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
# Otherwise a build folder keeps what it was configured with, so switching
# between release and ci, which share build/, rebuilds nothing.

talvo_build() {
  local preset=$1
  shift
  bash scripts/deps
  local werror=()
  [[ -n ${TALVO_WERROR:-} ]] && werror=(-DTALVO_WERROR="$TALVO_WERROR")
  cmake --preset "$preset" "${werror[@]}" >/dev/null
  if (($# > 0)); then
    cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
  else
    cmake --build --preset "$preset" -j "$(nproc)"
  fi
}

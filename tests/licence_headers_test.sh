#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source, CMake file and script of the project names its licence
# in an SPDX line at its head (after the #! line of a script).
set -euo pipefail
cd "$1"
tag='SPDX-License-Identifier: GPL-3.0-or-later'
missing=()
while IFS= read -r -d '' f; do
  head -3 "$f" | grep -q "$tag" || missing+=("$f")
done < <(find app engine report ui tests bench fuzz scripts packaging resources .ci \
              -path fuzz/corpus -prune -o -type f \
              \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' -o -name '*.cmake' \
                 -o -name '*.sh' -o -name '*.bash-completion' -o -path 'scripts/*' -o -path '.ci/*' \) \
              -print0 2>/dev/null)
head -3 CMakeLists.txt | grep -q "$tag" || missing+=(CMakeLists.txt)
if ((${#missing[@]} > 0)); then
  printf 'no SPDX line: %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "every source file names its licence"

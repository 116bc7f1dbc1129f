#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The house as its includes draw it: every arrow runs down, none back up.
#   engine/  numbers and the core's messages: the standard library only
#   report/  words and layout: engine/, no Qt
#   ui/base/ < ui/derivation/ < ui/print/ < ui/ (the windows)
# A file may include its own floor and the floors below it. A test that
# finds an arrow up names the file and the header.
set -euo pipefail
cd "$1"
declare -A level=([base]=0 [derivation]=1 [print]=2 [top]=3)
up=()

# The Qt-free libraries.
while IFS= read -r line; do up+=("$line"); done < <(
  grep -HnE '#include <Q|#include "(ui/|base/|print/|derivation/)' engine/*.cpp engine/*.h \
    report/*.cpp report/*.h || true)
for f in engine/*.cpp engine/*.h; do
  while IFS= read -r h; do
    [[ -f report/$h ]] && up+=("$f: $h (report/)")
  done < <(sed -nE 's/^#include "([a-z_0-9]+\.h)".*/\1/p' "$f")
done

# The rooms of ui/.
room_of() {  # the room of a header named in an include of file $1
  local file=$1 header=$2
  case $header in
    base/* | derivation/* | print/*) echo "${header%%/*}" ;;
    */*) echo none ;;
    *)
      if [[ -f $(dirname "$file")/$header ]]; then
        local dir
        dir=$(dirname "$file")
        [[ $dir == ui ]] && echo top || echo "${dir#ui/}"
      elif [[ -f ui/$header ]]; then
        echo top
      else
        echo none
      fi
      ;;
  esac
}
while IFS= read -r -d '' f; do
  dir=$(dirname "$f")
  here=top
  [[ $dir != ui ]] && here=${dir#ui/}
  while IFS= read -r h; do
    r=$(room_of "$f" "$h")
    [[ $r == none ]] && continue
    ((level[$r] > level[$here])) && up+=("$f: $h (ui/$r above ui/$here)")
  done < <(sed -nE 's/^#include "([a-z_0-9/]+\.h)".*/\1/p' "$f")
done < <(find ui -name '*.cpp' -print0 -o -name '*.h' -print0)

if ((${#up[@]} > 0)); then
  printf 'an include runs back up: %s\n' "${up[@]}" >&2
  exit 1
fi
echo "every include runs down"

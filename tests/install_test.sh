#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks that every file lands
# where a Debian desktop looks for it and says what it should: the programs,
# the menu entry, every icon size, the MIME type of calculation files, the
# AppStream metadata, both manual pages, the copyright and changelog, and
# the shell completion.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
id=dk.talvo.talvo
desktop=share/applications/$id.desktop
metainfo=share/metainfo/$id.metainfo.xml
completion=share/bash-completion/completions/talvo-beregn
mime=share/mime/packages/$id.xml
for f in bin/talvo bin/talvo-beregn "$desktop" "$metainfo" "$mime" \
         share/man/man1/talvo.1.gz share/man/man1/talvo-beregn.1.gz \
         share/doc/talvo/copyright share/doc/talvo/changelog.gz \
         share/doc/talvo/elevtekst-talvo.html "$completion"; do
  [[ -f $prefix/$f ]] || fail "missing $f"
done
for s in 16 32 48 64 128 256; do
  [[ -f $prefix/share/icons/hicolor/${s}x${s}/apps/talvo.png ]] || fail "missing icon $s"
done
version=$("$prefix/bin/talvo-beregn" --version | sed -n '1s/^talvo-beregn (Talvo) //p')
[[ -n $version ]] || fail "talvo-beregn --version gives no version"
[[ $("$prefix/bin/talvo" --version | head -1) == "talvo (Talvo) $version" ]] ||
  fail "talvo --version does not give $version"
"$prefix/bin/talvo-beregn" --hjaelp | grep -q '^Brug: talvo-beregn' || fail "no help"

# The menu entry: one main category, validated without a single remark.
grep -qx 'Categories=Education;Math;Economy;' "$prefix/$desktop" || fail "categories"
grep -qx 'Exec=talvo %f' "$prefix/$desktop" || fail "Exec"
out=$(desktop-file-validate "$prefix/$desktop" 2>&1) || true
[[ -z $out ]] || fail "desktop-file-validate: $out"

# Calculation files: the MIME type by name and by content, with Talvo's
# icon, and the menu entry as the program that opens them. The desktop is
# the scratch prefix alone (its own MIME cache and desktop database), with no
# user choices in the way.
out=$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>&1) || fail "update-mime-database: $out"
[[ -z $out ]] || fail "update-mime-database: $out"
update-desktop-database "$prefix/share/applications" || fail "update-desktop-database"
grep -q '<icon name="talvo"/>' "$prefix/$mime" || fail "the MIME type has not Talvo's icon"
grep -qx 'MimeType=application/x-talvo;' "$prefix/$desktop" || fail "MimeType"
sample=$prefix/opgaver.talvo
printf 'Talvo beregninger, version 1\n\nslut\n' >"$sample"
cp "$sample" "$prefix/opgaver-uden-endelse"
xdg() {
  XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$prefix/no-data" XDG_CONFIG_HOME="$prefix/no-config" \
    XDG_CONFIG_DIRS="$prefix/no-config" XDG_CURRENT_DESKTOP= DE= xdg-mime "$@"
}
for f in "$sample" "$prefix/opgaver-uden-endelse"; do
  [[ $(xdg query filetype "$f") == application/x-talvo ]] ||
    fail "xdg-mime query filetype $f: $(xdg query filetype "$f")"
done
[[ $(xdg query default application/x-talvo) == "$id.desktop" ]] ||
  fail "xdg-mime query default application/x-talvo: $(xdg query default application/x-talvo)"

# AppStream: valid without any remark, launching that menu entry, and its
# newest release is the package version.
out=$(appstreamcli validate --no-net --pedantic --no-color "$prefix/$metainfo" 2>&1) ||
  fail "appstreamcli: $out"
[[ $out == *"Validation was successful." && $out != *": "* ]] || fail "appstreamcli: $out"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" ||
  fail "metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$prefix/$metainfo" || fail "metainfo lacks release $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$prefix/$metainfo" ||
  fail "metainfo licence"

# Manual pages: compressed, rendered by man without a warning, for this
# version, and naming every long option that the program's help lists.
for program in talvo talvo-beregn; do
  page=$prefix/share/man/man1/$program.1.gz
  gzip -t "$page" || fail "$page is not gzip"
  out=$(zcat "$page" | groff -man -ww -z 2>&1) || true
  [[ -z $out ]] || fail "groff on $program.1: $out"
  zcat "$page" | grep -q "^\.TH .* \"Talvo $version\"" || fail "$program.1 is not for Talvo $version"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>&1)
  for option in $("$prefix/bin/$program" --hjaelp | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$program.1 does not describe $option"
  done
done

# Licence and changelog, as Debian keeps them.
copyright=$prefix/share/doc/talvo/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not machine-readable"
grep -qx 'License: GPL-3+' "$copyright" || fail "copyright names no GPL-3+"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point to GPL-3"
zcat "$prefix/share/doc/talvo/changelog.gz" | head -1 | grep -q "^talvo ($version) " ||
  fail "changelog does not start with $version"

# The completion offers talvo-beregn's options, and nothing after one that
# takes a text.
complete_words() {
  bash -c 'source /usr/share/bash-completion/bash_completion
           source "$1"; shift
           COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
           COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
           _talvo_beregn "$1" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
           echo "${COMPREPLY[*]}"' _ "$prefix/$completion" "$@"
}
[[ $(complete_words "$prefix/bin/talvo-beregn" --ud) == "--ud-terminer --ud-beloeb --udregning" ]] ||
  fail "completion of --ud: $(complete_words "$prefix/bin/talvo-beregn" --ud)"
[[ -z $(complete_words "$prefix/bin/talvo-beregn" --rente "") ]] || fail "completion after --rente"
echo "installed files complete"

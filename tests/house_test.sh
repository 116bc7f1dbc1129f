#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The house as its includes and the ui rooms' links draw it
# (tests/house_check.py): the tree passes, and a copy of it fails with each
# kind of include or link that runs up planted in it, named with its file
# and line. A plant is FILE|TEXT, TEXT appended to FILE, and names the
# header it includes; or FILE|TEXT|NAMED, naming what NAMED says.
#
#   house_test.sh ROOT
set -euo pipefail
root=$1
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/house_check.py" "$root"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
planted=(
  'report/calculation_file.cpp|#include "../ui/main_window.h"'
  'report/report.cpp|#include "ui/main_window.h"'
  'engine/erkl.cpp|#include "../report/report.h"'
  'engine/formula.cpp|#include "report.h"'
  'engine/erkl.h|#include <QString>'
  'report/line_text.cpp|#include <QChar>'
  'web/web_panel.cpp|#include "../ui/main_window.h"'
  'web/json_text.cpp|#include "calculator_panel.h"'
  'ui/base/look.cpp|#include "main_window.h"'
  'ui/base/boxes.cpp|#include "derivation/derivation_window.h"'
  'ui/derivation/balance_model.cpp|#include "print/report_printer.h"'
  'ui/main_window.cpp|#include "../web/web_panel.h"'
  'panel/calculator_commands.cpp|#include "../ui/calculator_panel.h"'
  'panel/calculator_commands.cpp|#include "web_panel.h"'
  'panel/panel_face.h|#include <QWidget>'
  'report/report.cpp|#include "calculator_commands.h"'
  'ui/CMakeLists.txt|target_link_libraries(talvo_ui_base PRIVATE talvo_ui_derivation)|talvo_ui_base links talvo_ui_derivation'
  $'ui/CMakeLists.txt|target_link_libraries(talvo_ui_derivation # the print room\n  PUBLIC Qt6::Widgets\n  PRIVATE $<LINK_ONLY:talvo_ui_print>)|talvo_ui_derivation links talvo_ui_print'
  'ui/CMakeLists.txt|target_link_libraries(talvo_ui_print INTERFACE talvo_ui)|talvo_ui_print links talvo_ui ('
  'ui/CMakeLists.txt|target_link_libraries(talvo_ui_base PUBLIC talvo_beregn)|talvo_ui_base links talvo_beregn'
  'ui/CMakeLists.txt|target_sources(talvo_ui_base PRIVATE print/report_printer.cpp)|talvo_ui_base holds print/report_printer.cpp'
)
for plant in "${planted[@]}"; do
  file=${plant%%|*}
  rest=${plant#*|}
  include=${rest%%|*}
  named=${rest#*|}
  rm -rf "$work/tree"
  mkdir "$work/tree"
  cp -r "$root"/{engine,report,panel,ui,web,app} "$work/tree/"
  printf '%s\n' "$include" >>"$work/tree/$file"
  if python3 "$here/house_check.py" "$work/tree" >/dev/null 2>"$work/err"; then
    echo "the house check passed a planted $include in $file" >&2
    exit 1
  fi
  [[ $named != "$include" ]] || named=$(sed -E 's/#include [<"]([^>"]+)[>"]/\1/' <<<"$include")
  grep -qF "$file:" "$work/err" && grep -qF "$named" "$work/err" || {
    echo "the house check did not name $file and $named:" >&2
    cat "$work/err" >&2
    exit 1
  }
done
echo "each planted upward include or link fails the check (${#planted[@]} kinds)"

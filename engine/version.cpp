// SPDX-License-Identifier: GPL-3.0-or-later
// The version notice of the programs.
#include "version.h"

namespace talvo {

// The pointer goes straight to the caller, so the macro must expand to text that outlives the
// call, as a string literal does.
const char* PackageVersion() { return TALVO_PACKAGE_VERSION; }

std::string VersionNotice(std::string_view program) {
  std::string notice(program);
  notice += " (Talvo) ";
  notice += PackageVersion();
  notice += '\n';
  notice += kVersionText;
  // The leading newline ends the kVersionText line, which has none of its own; the last literal
  // closes the notice with one.
  notice +=
      "\n"
      "Copyright (C) 2026 Talvo-projektet\n"
      "Licens GPLv3+: GNU GPL version 3 eller senere <https://gnu.org/licenses/gpl.html>.\n"
      "Dette er fri software: du må ændre og videregive det.\n"
      "Der er INGEN GARANTI, i det omfang loven tillader det.\n";
  return notice;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's version: the version text that the About box and the main
// window's caption show, the package version that the build sets, and the
// notice that both programs print for --version. It lives beside the core
// because every program links the core, and it needs no Qt.
#pragma once

#include <string>
#include <string_view>

namespace talvo {

// The version text of the About box.
inline constexpr const char* kVersionText = "Version 060212";
// The About box's line below the version.
inline constexpr const char* kAboutComment = "Til brug i undervisningen";

// The version of the package, as the build's project version gives it.
const char* PackageVersion();

// What "--version" prints: the program and package version, the version
// text, the copyright and the licence.
std::string VersionNotice(std::string_view program);

}  // namespace talvo

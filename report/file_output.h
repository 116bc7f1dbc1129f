// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file so that a failure never leaves half of it: the text
// goes to a temporary file beside the target, which replaces the target
// only once all of it is written and on the disk. The reason for a failure
// is told in Danish.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvo {

// Replaces the file's content with data. A regular file (also one reached
// through a symbolic link) is replaced whole, keeping its permissions; an
// existing file of another kind (a pipe, a device) is written directly.
// Returns the reason in Danish when it could not be done; the old file is
// then as it was and no temporary file is left.
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view data);

// The reason for a failed file or stream operation, from its errno value,
// in Danish ("Ingen ledig plads på enheden").
std::string WriteFailureReason(int error);

}  // namespace talvo

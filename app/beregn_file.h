// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn --fil: every calculation of a calculation file, an answer
// key for a whole exercise set.
#pragma once

#include <ostream>

#include "beregn_options.h"

namespace talvo {

// Works every calculation of options.file and writes, for each, its heading
// (or "Beregning N") and its result line, the core's text of a failed
// calculation or the refusal of its file line; with --udregning the
// derivation and with --csv the balance of each. The exit status is the
// worst of them, as for one calculation; a file that cannot be read gives 2.
int RunBeregnFile(const BeregnOptions& options, std::ostream& out, std::ostream& err);

}  // namespace talvo

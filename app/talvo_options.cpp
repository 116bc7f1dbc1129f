// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's command line.
#include "talvo_options.h"

#include <string_view>

#include "version.h"

namespace talvo {
namespace {

// Looks through the arguments for a version or help option, prints the answer to the given stream
// and returns 0, or returns nothing so that the caller goes on to open its window.
constexpr const char* kUsage =
    "Brug: talvo [TILVALG] [FIL]\n"
    "Rentesregning med serier af lige store betalinger (vinduesprogram).\n"
    "FIL er en fil med beregninger (.talvo), som åbnes ved start.\n"
    "\n"
    "  -h, --hjaelp, --help  vis denne hjælp\n"
    "  --version             vis version og licens\n"
    "\n"
    "Qt's egne tilvalg (fx -platform, -display, -style) kan også gives.\n"
    "Samme beregning på kommandolinjen: talvo-beregn --hjaelp\n";

}  // namespace

std::optional<int> AnswerWithoutWindow(int argc, char** argv, std::ostream& out) {
  // Starts at 1 to pass over the program name. The first match decides: "--help --version" prints
  // only the help.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--version") {
      out << VersionNotice("talvo");
      return 0;
    }
    if (arg == "-h" || arg == "--hjaelp" || arg == "--help") {
      out << kUsage;
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace talvo

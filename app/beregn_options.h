// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn's command line: the table of options, the options as parsed,
// and the usage text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace talvo {

// What a command line asks for, once it has been read.
struct BeregnOptions {
  enum class Action { kCalculate, kShowHelp, kShowVersion };
  Action action = Action::kCalculate;
  // The rate mode that the given fields choose (for a calculation).
  int mode = 0;
  // The texts for the entry fields 1..5, at index 0..4; unset when not given.
  std::array<std::optional<std::string>, 5> fields;
  bool twoDecimals = false;
  std::string heading;
  // --udregning: the derivation after the report.
  bool derivation = false;
  // --csv: where the balance goes as CSV; "-" is standard output, which
  // then carries the CSV alone.
  std::optional<std::string> csvFile;
  // --fil: every calculation of a calculation file instead of one given by
  // the field options.
  std::optional<std::string> file;
};

// The text of --csv that means standard output.
inline constexpr const char* kStandardOutput = "-";

// A command line that cannot be run, with the reason.
struct UsageError {
  std::string text;
};

// Reads the arguments (without the program name). A calculation needs either
// the rate (known rate) or the output amount (unknown rate), never both, and
// the two term fields and the input amount.
std::variant<BeregnOptions, UsageError> ParseBeregnOptions(const std::vector<std::string>& args);

// The option that gives the text of entry field 1..5, e.g. "--rente".
const char* FieldOption(int field);

// The option that gives the report's heading.
inline constexpr const char* kHeadingOption = "--overskrift";

// The text of --hjaelp.
const char* BeregnUsage();

}  // namespace talvo

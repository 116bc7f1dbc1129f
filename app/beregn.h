// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn: one calculation from the command line through the same
// core as the desktop program, with the report on standard output.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace talvo {

// Exit statuses.
inline constexpr int kReportPrinted = 0;
inline constexpr int kCalculationFailed = 1;
inline constexpr int kEntryRefused = 2;
// The report, the CSV file or other output could not be written whole.
inline constexpr int kOutputFailed = 3;

// Writes text to standard output and checks that all of it went; when it
// did not, says why on err and gives false.
bool WriteStandardOutput(std::ostream& out, const std::string& text, std::ostream& err);

// Writes the balance as CSV to the file, whole or not at all (the old file
// is then kept); when it cannot, says why on err and gives false.
bool WriteCsvFile(const std::string& csv, const std::string& file, std::ostream& err);

// Runs one calculation for the arguments (without the program name). The
// report goes to out, every message to err as one line each.
int RunBeregn(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace talvo

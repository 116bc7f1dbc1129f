// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn --fil. The file is read by the same strict reader as the
// desktop program's; a calculation that the reader refuses is listed with
// its line and reason, the others are worked one by one on a fresh core.
#include "beregn_file.h"

#include <fstream>
#include <sstream>

#include "balance_csv.h"
#include "beregn.h"
#include "calculation_file.h"
#include "derivation_text.h"
#include "derivation_words.h"
#include "erkl.h"
#include "float_fault.h"

namespace talvo {
namespace {

constexpr const char* kProgram = "talvo-beregn";

class FailureDisplay : public SilentDisplay {
 public:
  std::string problem;
  void ShowProblem(const std::string& text) override {
    if (problem.empty()) problem = text;
  }
};

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// FIL with "-N" before its suffix: saldo.csv becomes saldo-2.csv.
std::string NumberedFile(const std::string& file, size_t number) {
  const size_t slash = file.rfind('/');
  const size_t dot = file.rfind('.');
  const bool hasSuffix =
      dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  std::string suffix = "-";
  suffix += std::to_string(number);
  return hasSuffix ? file.substr(0, dot) + suffix + file.substr(dot) : file + suffix;
}

// Works one calculation that the reader took; gives its exit status.
int WorkOne(const ListedCalculation& listed, size_t number, const BeregnOptions& options,
            std::ostream& out, std::ostream& err) {
  FailureDisplay display;
  Erkl core(&display);
  EnterListed(core, listed);
  core.UpdateReadiness();
  try {
    core.Calculate();
  } catch (const FloatFault& fault) {
    display.problem = fault.what();
  }
  const bool csvAlone = options.csvFile == kStandardOutput;
  if (!display.problem.empty()) {
    (csvAlone ? err : out) << display.problem << '\n';
    return kCalculationFailed;
  }
  if (!csvAlone) out << ResultLine(core) << '\n';
  if (!options.derivation && !options.csvFile) return kReportPrinted;
  const Derivation derivation = BuildDerivation(core.LastCalculation);
  if (options.derivation) {
    for (const std::string& line : DerivationLines(derivation)) out << line << '\n';
  }
  if (!options.csvFile) return kReportPrinted;
  const std::string csv = BalanceCsv(derivation);
  if (csvAlone) {
    out << csv;
    return kReportPrinted;
  }
  const std::string file = NumberedFile(*options.csvFile, number);
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << csv;
  stream.close();
  if (!stream) {
    err << kProgram << ": --csv: \"" << file << "\" kan ikke skrives\n";
    return kEntryRefused;
  }
  return kReportPrinted;
}

}  // namespace

int RunBeregnFile(const BeregnOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& path = *options.file;
  const auto text = ReadWholeFile(path);
  if (!text) {
    err << kProgram << ": --fil: \"" << path << "\" kan ikke læses\n";
    return kEntryRefused;
  }
  const CalculationFileContents contents = ReadCalculationFile(*text);
  if (contents.fileProblem) {
    err << kProgram << ": " << FileProblemText(path, *contents.fileProblem) << '\n';
    return kEntryRefused;
  }
  // With --csv - standard output carries the balances alone, one block per
  // calculation after a blank line; what is not a balance goes to standard
  // error.
  const bool csvAlone = options.csvFile == kStandardOutput;
  int status = kReportPrinted;
  for (size_t i = 0; i < contents.calculations.size(); ++i) {
    const ListedCalculation& c = contents.calculations[i];
    const std::optional<FileProblem>& problem = contents.problems[i];
    const std::string& heading = c.heading;
    std::ostream& listing = csvAlone ? err : out;
    if (i > 0) out << '\n';
    if (heading.empty()) {
      listing << "Beregning " << i + 1 << '\n';
    } else {
      listing << heading << '\n';
    }
    int one = kReportPrinted;
    if (problem) {
      listing << "linje " << problem->line << ": " << problem->text << '\n';
      one = kEntryRefused;
    } else {
      one = WorkOne(c, i + 1, options, out, err);
    }
    // The worst status counts: a refusal over a failed calculation.
    if (one == kEntryRefused || (one == kCalculationFailed && status == kReportPrinted)) {
      status = one;
    }
  }
  return status;
}

}  // namespace talvo

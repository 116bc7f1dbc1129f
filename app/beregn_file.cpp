// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn --fil. The file is read by the same strict reader as the
// desktop program's; a calculation that the reader refuses is listed with
// its line and reason, the others are worked one by one on a fresh core.
#include "beregn_file.h"

#include "balance_csv.h"
#include "beregn.h"
#include "calculation_file.h"
#include "calculation_file_stream.h"
#include "derivation_text.h"
#include "derivation_words.h"
#include "erkl.h"
#include "float_fault.h"
#include "line_text.h"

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

// A path as a terminal may show it: one that holds a control character or
// a direction override is quoted with escapes, so a file's name cannot
// write to the teacher's terminal.
std::string ShownPath(const std::string& path) {
  return CheckLineText(path) == LineTextFault::kNone ? path : QuotedText(path);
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

// What goes to standard output, collected and written a piece at a time, so
// that a full disk or a closed output is found as soon as a piece fails.
class PendingOutput {
 public:
  PendingOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  std::string text;
  // Writes what is collected once it is large enough, or at the end; false
  // once standard output has failed (which is then told on err).
  bool Write(bool atEnd) {
    if (failed_) return false;
    if (!atEnd && text.size() < kPiece) return true;
    failed_ = !WriteStandardOutput(out_, text, err_);
    text.clear();
    return !failed_;
  }

 private:
  static constexpr size_t kPiece = 64 * 1024;
  std::ostream& out_;
  std::ostream& err_;
  bool failed_ = false;
};

// Works one calculation that the reader took into `out` and `err`; gives
// its exit status.
int WorkOne(const ListedCalculation& listed, size_t number, const BeregnOptions& options,
            std::string& out, std::ostream& err) {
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
    if (csvAlone) {
      err << display.problem << '\n';
    } else {
      (out += display.problem) += '\n';
    }
    return kCalculationFailed;
  }
  if (!csvAlone) (out += ResultLine(core)) += '\n';
  if (!options.derivation && !options.csvFile) return kReportPrinted;
  const Derivation derivation = BuildDerivation(core.LastCalculation);
  if (options.derivation) {
    for (const std::string& line : DerivationLines(derivation)) (out += line) += '\n';
  }
  if (!options.csvFile) return kReportPrinted;
  const std::string csv = BalanceCsv(derivation);
  if (csvAlone) {
    out += csv;
    return kReportPrinted;
  }
  // Each balance replaces its file whole, or leaves the old one as it was.
  return WriteCsvFile(csv, NumberedFile(*options.csvFile, number), err) ? kReportPrinted
                                                                        : kOutputFailed;
}

// The worse of two statuses: output that could not be written over a
// refusal, a refusal over a failed calculation.
int Worse(int a, int b) {
  auto rank = [](int status) {
    switch (status) {
      case kOutputFailed:
        return 3;
      case kEntryRefused:
        return 2;
      case kCalculationFailed:
        return 1;
      default:
        return 0;
    }
  };
  return rank(b) > rank(a) ? b : a;
}

}  // namespace

int RunBeregnFile(const BeregnOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& path = *options.file;
  // With --csv - standard output carries the balances alone, one block per
  // calculation after a blank line; what is not a balance goes to standard
  // error.
  const bool csvAlone = options.csvFile == kStandardOutput;
  PendingOutput pending(out, err);
  std::string& text = pending.text;
  int status = kReportPrinted;
  size_t number = 0;
  bool outputFailed = false;
  // The file is streamed: each calculation is worked and written as it is
  // read, and let go.
  const auto problem = StreamCalculationFile(
      path, [&](const ListedCalculation& c, const std::optional<FileProblem>& problem) {
        ++number;
        // A heading in the list has passed the heading rule: one line,
        // without control characters or direction overrides.
        std::string listing = c.heading.empty() ? "Beregning " + std::to_string(number) : c.heading;
        listing += '\n';
        if (number > 1) text += '\n';
        if (problem) {
          listing += "linje " + std::to_string(problem->line) + ": " + problem->text + '\n';
        }
        if (csvAlone) {
          err << listing;
        } else {
          text += listing;
        }
        const int one = problem ? kEntryRefused : WorkOne(c, number, options, text, err);
        status = Worse(status, one);
        outputFailed = !pending.Write(false);
        return !outputFailed;
      });
  if (outputFailed) return kOutputFailed;
  if (problem) {
    // Nothing was written before a problem of the file as a whole, unless
    // the file changed while it was read.
    if (!pending.Write(true)) return kOutputFailed;
    if (problem->line == 0) {
      err << kProgram << ": --fil: " << QuotedText(path) << " kan ikke læses: " << problem->text
          << '\n';
    } else {
      err << kProgram << ": "
          << FileProblemText(ShownPath(path), FileProblem{problem->line, problem->text}) << '\n';
    }
    return kEntryRefused;
  }
  if (!pending.Write(true)) return kOutputFailed;
  return status;
}

}  // namespace talvo

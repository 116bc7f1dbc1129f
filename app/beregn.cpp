// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line calculator. Every value is the text a user would type
// into the matching field; it is handed to entry acceptance unchanged, so
// refusals, limits, formulas, the search and the messages are the desktop
// program's own. Each message of a refusal names the option it concerns.
#include "beregn.h"

#include <cerrno>
#include <variant>

#include "balance_csv.h"
#include "beregn_file.h"
#include "beregn_options.h"
#include "derivation_text.h"
#include "derivation_words.h"
#include "erkl.h"
#include "file_output.h"
#include "float_fault.h"
#include "line_text.h"
#include "report.h"
#include "version.h"

namespace talvo {
namespace {

constexpr const char* kProgram = "talvo-beregn";

// Messages go to standard error, one line each; nothing else is shown. While
// a field's text is entered, its messages are led by the field's option.
class ConsoleDisplay : public SilentDisplay {
 public:
  explicit ConsoleDisplay(std::ostream& err) : err_(err) {}
  int problems = 0;

  // The option that the following messages concern; none for the calculation.
  void ConcernOption(const char* option) { option_ = option; }

  void ShowProblem(const std::string& text) override {
    ++problems;
    if (option_ != nullptr) err_ << kProgram << ": " << option_ << ": ";
    err_ << text << '\n';
  }

 private:
  std::ostream& err_;
  const char* option_ = nullptr;
};

int ReportUsageError(std::ostream& err, const std::string& text) {
  err << kProgram << ": " << text << '\n'
      << "Skriv 'talvo-beregn --hjaelp' for at se tilvalgene.\n";
  return kEntryRefused;
}

// Enters every given field in field order, as the panel's OK button does,
// each text as typing it into the field would leave it (a comma in the rate
// or an amount is the decimal point), and reports each refusal. The desktop
// program answers some refusals of a number by selecting the text, without
// a message; here each of those gets a line of its own, quoting the text as
// it was given. Returns whether every field was accepted.
bool EnterFields(Erkl& core, ConsoleDisplay& display, const BeregnOptions& options,
                 std::ostream& err) {
  bool allAccepted = true;
  for (int f = kRateField; f <= kOutputAmountField; ++f) {
    const auto& text = options.fields[f - 1];
    if (!text || f == core.UnknownField) continue;
    display.ConcernOption(FieldOption(f));
    const int shownBefore = display.problems;
    if (!core.EnterText(f, AsTyped(f, *text))) {
      allAccepted = false;
      if (display.problems == shownBefore) {
        err << kProgram << ": " << FieldOption(f) << ": " << QuotedText(*text)
            << (core.Fields[f].IsAmount ? " kan ikke læses som et tal"
                                        : " kan ikke læses som termin(er)")
            << '\n';
      }
    }
  }
  display.ConcernOption(nullptr);
  return allAccepted;
}

// A heading is one report line, shown left to right as written. A line
// break in it would split that line, a direction override would turn the
// order of what follows, and bytes that are not UTF-8 would reach the
// report raw; such a heading is refused, not mended.
bool AcceptHeading(const std::string& heading, std::ostream& err) {
  const auto refused = HeadingRefusal(heading);
  if (!refused) return true;
  err << kProgram << ": " << kHeadingOption << ": " << QuotedText(heading)
      << (*refused == kHeadingNotUtf8Text
              ? " er ikke gyldig UTF-8-tekst\n"
              : " må ikke indeholde linjeskift eller andre styretegn\n");
  return false;
}

void AppendLines(std::string& text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) (text += line) += '\n';
}

// Calculates with the accepted fields and writes the report, then what the
// options ask for besides: the derivation and the balance as CSV. Where the
// balance cannot be shown, the CSV holds the header and the reason goes to
// standard error.
int CalculateAndReport(Erkl& core, const ConsoleDisplay& display, const BeregnOptions& options,
                       std::ostream& out, std::ostream& err) {
  try {
    core.Calculate();
  } catch (const FloatFault& fault) {
    err << fault.what() << '\n';
    return kCalculationFailed;
  }
  if (display.problems > 0) return kCalculationFailed;

  std::string text;  // for standard output
  const bool csvAlone = options.csvFile == kStandardOutput;
  // CSV on standard output stands alone, so a spreadsheet can read it.
  if (!csvAlone) {
    BuildReport(core, options.heading);
    AppendLines(text, core.ReportLines);
  }
  std::string csv;
  if (options.derivation || options.csvFile) {
    const Derivation derivation = BuildDerivation(core.LastCalculation);
    if (options.derivation) AppendLines(text, DerivationLines(derivation));
    if (options.csvFile) {
      if (derivation.closing.empty()) {
        for (const std::string& note : derivation.notes) err << MarkupToPlain(note) << '\n';
      }
      csv = BalanceCsv(derivation);
      if (csvAlone) text += csv;
    }
  }
  bool written = WriteStandardOutput(out, text, err);
  if (options.csvFile && !csvAlone) written = WriteCsvFile(csv, *options.csvFile, err) && written;
  return written ? kReportPrinted : kOutputFailed;
}

int RunCalculation(const BeregnOptions& options, std::ostream& out, std::ostream& err) {
  ConsoleDisplay display(err);
  Erkl core(&display);
  core.ChooseMode(options.mode);
  core.TwoDecimals = options.twoDecimals;

  const bool fieldsAccepted = EnterFields(core, display, options, err);
  const bool headingAccepted = AcceptHeading(options.heading, err);
  core.UpdateReadiness();
  if (!fieldsAccepted || !headingAccepted || !core.Ready) return kEntryRefused;
  return CalculateAndReport(core, display, options, out, err);
}

}  // namespace

// Standard output is checked once all is written to it: a full disk or a
// closed output must not pass for a report written. Nothing else runs
// between the failed write and the check, so errno still tells why.
bool WriteStandardOutput(std::ostream& out, const std::string& text, std::ostream& err) {
  errno = 0;
  out << text;
  out.flush();
  if (out) return true;
  const int error = errno;
  err << kProgram << ": standardoutput kan ikke skrives";
  if (error != 0) err << ": " << WriteFailureReason(error);
  err << '\n';
  return false;
}

// Writes the balance as CSV to the file, whole or not at all. Returns
// whether it was written.
bool WriteCsvFile(const std::string& csv, const std::string& file, std::ostream& err) {
  if (const auto reason = ReplaceFile(file, csv)) {
    err << kProgram << ": --csv: " << QuotedText(file) << " kan ikke skrives: " << *reason << '\n';
    return false;
  }
  return true;
}

int RunBeregn(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseBeregnOptions(args);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    return ReportUsageError(err, error->text);
  }
  const auto& options = std::get<BeregnOptions>(parsed);
  switch (options.action) {
    case BeregnOptions::Action::kShowHelp:
      return WriteStandardOutput(out, BeregnUsage(), err) ? kReportPrinted : kOutputFailed;
    case BeregnOptions::Action::kShowVersion:
      return WriteStandardOutput(out, VersionNotice(kProgram), err) ? kReportPrinted
                                                                    : kOutputFailed;
    case BeregnOptions::Action::kCalculate:
      break;
  }
  if (options.file) return RunBeregnFile(options, out, err);
  return RunCalculation(options, out, err);
}

}  // namespace talvo

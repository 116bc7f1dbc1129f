// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line calculator. Every value is the text a user would type
// into the matching field; it is handed to entry acceptance unchanged, so
// refusals, limits, formulas, the search and the messages are the desktop
// program's own. Each message of a refusal names the option it concerns.
#include "beregn.h"

#include <cstdio>
#include <fstream>
#include <variant>

#include "balance_csv.h"
#include "beregn_file.h"
#include "beregn_options.h"
#include "derivation.h"
#include "derivation_text.h"
#include "erkl.h"
#include "float_fault.h"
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

bool IsControlCharacter(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Whether a C1 control character (U+0080 to U+009F) starts at byte i of a
// UTF-8 text.
bool IsC1Lead(const std::string& text, size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

std::string HexEscape(unsigned char c) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", c);
  return escape;
}

// The text in quotes as one line: control characters as hexadecimal
// escapes (a line break as \n, a tab as \t), quotes and backslashes led by a
// backslash.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += ch;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (IsControlCharacter(c) || IsC1Lead(text, i) || (i > 0 && IsC1Lead(text, i - 1))) {
      quoted += HexEscape(c);  // both bytes of a C1 character
    } else {
      quoted += ch;
    }
  }
  return quoted + "\"";
}

// Whether the text holds a control character: C0, DEL or C1.
bool HasControlCharacter(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsControlCharacter(static_cast<unsigned char>(text[i])) || IsC1Lead(text, i)) return true;
  }
  return false;
}

// Enters every given field in field order, as the panel's OK button does,
// and reports each refusal. The desktop program answers some refusals of a
// number by selecting the text, without a message; here each of those gets
// a line of its own. Returns whether every field was accepted.
bool EnterFields(Erkl& core, ConsoleDisplay& display, const BeregnOptions& options,
                 std::ostream& err) {
  bool allAccepted = true;
  for (int f = kRateField; f <= kOutputAmountField; ++f) {
    const auto& text = options.fields[f - 1];
    if (!text || f == core.UnknownField) continue;
    display.ConcernOption(FieldOption(f));
    const int shownBefore = display.problems;
    if (!core.EnterText(f, *text)) {
      allAccepted = false;
      if (display.problems == shownBefore) {
        err << kProgram << ": " << FieldOption(f) << ": " << Quoted(*text)
            << (core.Fields[f].IsAmount ? " kan ikke læses som et tal"
                                        : " kan ikke læses som termin(er)")
            << '\n';
      }
    }
  }
  display.ConcernOption(nullptr);
  return allAccepted;
}

// A heading is one report line; a line break in it would split that line,
// so a heading with any control character is refused.
bool AcceptHeading(const std::string& heading, std::ostream& err) {
  if (!HasControlCharacter(heading)) return true;
  err << kProgram << ": " << kHeadingOption << ": " << Quoted(heading)
      << " må ikke indeholde linjeskift eller andre styretegn\n";
  return false;
}

// Writes the balance as CSV to the file or to standard output. Where the
// balance cannot be shown, the file holds the header and the reason goes to
// standard error.
int WriteBalanceCsv(const Derivation& derivation, const std::string& file, std::ostream& out,
                    std::ostream& err) {
  if (derivation.closing.empty()) {
    for (const std::string& note : derivation.notes) err << MarkupToPlain(note) << '\n';
  }
  const std::string csv = BalanceCsv(derivation);
  if (file == kStandardOutput) {
    out << csv;
    return kReportPrinted;
  }
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << csv;
  stream.close();
  if (!stream) {
    err << kProgram << ": --csv: " << Quoted(file) << " kan ikke skrives\n";
    return kEntryRefused;
  }
  return kReportPrinted;
}

// Calculates with the accepted fields and writes the report, then what the
// options ask for besides: the derivation and the balance as CSV.
int CalculateAndReport(Erkl& core, const ConsoleDisplay& display, const BeregnOptions& options,
                       std::ostream& out, std::ostream& err) {
  try {
    core.Calculate();
  } catch (const FloatFault& fault) {
    err << fault.what() << '\n';
    return kCalculationFailed;
  }
  if (display.problems > 0) return kCalculationFailed;

  // CSV on standard output stands alone, so a spreadsheet can read it.
  if (options.csvFile != kStandardOutput) {
    BuildReport(core, options.heading);
    for (const std::string& line : core.ReportLines) out << line << '\n';
  }
  if (!options.derivation && !options.csvFile) return kReportPrinted;
  const Derivation derivation = BuildDerivation(core.LastCalculation);
  if (options.derivation) {
    for (const std::string& line : DerivationLines(derivation)) out << line << '\n';
  }
  if (options.csvFile) return WriteBalanceCsv(derivation, *options.csvFile, out, err);
  return kReportPrinted;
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

int RunBeregn(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseBeregnOptions(args);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    return ReportUsageError(err, error->text);
  }
  const auto& options = std::get<BeregnOptions>(parsed);
  switch (options.action) {
    case BeregnOptions::Action::kShowHelp:
      out << BeregnUsage();
      return kReportPrinted;
    case BeregnOptions::Action::kShowVersion:
      out << VersionNotice(kProgram);
      return kReportPrinted;
    case BeregnOptions::Action::kCalculate:
      break;
  }
  if (options.file) return RunBeregnFile(options, out, err);
  return RunCalculation(options, out, err);
}

}  // namespace talvo

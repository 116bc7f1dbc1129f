// The command-line calculator. Every value is the text a user would type
// into the matching field; it is handed to entry acceptance unchanged, so
// refusals, limits, formulas, the search and the messages are the desktop
// program's own.
#include "beregn.h"

#include <array>
#include <optional>

#include "erkl.h"
#include "float_fault.h"
#include "report.h"

namespace talvo {
namespace {

constexpr const char* kUsage =
    "Brug: talvo-beregn [TILVALG]\n"
    "Beregner rente for serier af lige store betalinger og skriver rapporten.\n"
    "\n"
    "Rentefod kendt (beregner beløb pr. termin for Uddata):\n"
    "  talvo-beregn --rente TEKST --ind-terminer TEKST --ind-beloeb TEKST --ud-terminer TEKST\n"
    "Rentefod ukendt (finder rentefoden):\n"
    "  talvo-beregn --ind-terminer TEKST --ind-beloeb TEKST --ud-terminer TEKST --ud-beloeb TEKST\n"
    "\n"
    "  --rente TEKST         rentefod pr. termin i procent (felt 1)\n"
    "  --ind-terminer TEKST  Inddata: termin eller terminer, fx 1..12 (felt 2)\n"
    "  --ind-beloeb TEKST    Inddata: beløb pr. termin (felt 3)\n"
    "  --ud-terminer TEKST   Uddata: termin eller terminer (felt 4)\n"
    "  --ud-beloeb TEKST     Uddata: beløb pr. termin (felt 5)\n"
    "  --to-decimaler        beregnet beløb med 2 decimaler\n"
    "  --overskrift TEKST    navn eller overskrift øverst i rapporten\n"
    "  -h, --hjaelp, --help  vis denne hjælp\n"
    "\n"
    "Afslutningskode: 0 rapporten er skrevet; 1 beregningen mislykkedes;\n"
    "2 en angivelse blev afvist eller tilvalgene er forkerte.\n";

constexpr const char* kFieldOptions[5] = {"--rente", "--ind-terminer", "--ind-beloeb",
                                          "--ud-terminer", "--ud-beloeb"};

// Messages go to standard error, one line each; nothing else is shown.
class ConsoleDisplay : public SilentDisplay {
 public:
  explicit ConsoleDisplay(std::ostream& err) : err_(err) {}
  int problems = 0;

  void ShowProblem(const std::string& text) override {
    ++problems;
    err_ << text << '\n';
  }

 private:
  std::ostream& err_;
};

struct Options {
  std::array<std::optional<std::string>, 5> fields;
  bool twoDecimals = false;
  std::string heading;
  bool help = false;
};

int UsageError(std::ostream& err, const std::string& text) {
  err << "talvo-beregn: " << text << '\n'
      << "Skriv 'talvo-beregn --hjaelp' for at se tilvalgene.\n";
  return kEntryRefused;
}

}  // namespace

int RunBeregn(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--hjaelp" || arg == "--help") {
      options.help = true;
      continue;
    }
    if (arg == "--to-decimaler") {
      options.twoDecimals = true;
      continue;
    }
    // Options with a value: "--name TEKST" or "--name=TEKST".
    std::string name = arg;
    std::optional<std::string> value;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    int field = 0;
    for (int f = 0; f < 5; ++f) {
      if (name == kFieldOptions[f]) field = f + 1;
    }
    if (field == 0 && name != "--overskrift") {
      return UsageError(err, "ukendt tilvalg: " + arg);
    }
    if (!value) {
      if (i + 1 >= args.size()) return UsageError(err, "tilvalget " + name + " mangler en tekst");
      value = args[++i];
    }
    if (field == 0) {
      options.heading = *value;
    } else {
      options.fields[field - 1] = *value;
    }
  }
  if (options.help) {
    out << kUsage;
    return kReportPrinted;
  }

  const bool known = options.fields[0].has_value();
  const bool unknown = options.fields[4].has_value();
  if (known == unknown) {
    return UsageError(err, "angiv enten --rente (rentefod kendt) eller --ud-beloeb (rentefod ukendt)");
  }
  const int mode = known ? kKnownRate : kUnknownRate;
  for (int f = 2; f <= 4; ++f) {
    if (!options.fields[f - 1]) {
      return UsageError(err, std::string("tilvalget ") + kFieldOptions[f - 1] + " mangler");
    }
  }

  ConsoleDisplay display(err);
  Erkl core(&display);
  core.ChooseMode(mode);
  core.TwoDecimals = options.twoDecimals;

  // As the panel's OK button: every given field in field order, each
  // refusal reported, then one readiness test.
  for (int f = 1; f <= 5; ++f) {
    if (!options.fields[f - 1] || f == core.UnknownField) continue;
    core.EnterText(f, *options.fields[f - 1]);
  }
  core.UpdateReadiness();
  if (!core.Ready) return kEntryRefused;

  try {
    core.Calculate();
  } catch (const FloatFault& fault) {
    err << fault.what() << '\n';
    return kCalculationFailed;
  }
  if (display.problems > 0) return kCalculationFailed;

  BuildReport(core, options.heading);
  for (const std::string& line : core.ReportLines) out << line << '\n';
  return kReportPrinted;
}

}  // namespace talvo

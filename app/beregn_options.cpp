// SPDX-License-Identifier: GPL-3.0-or-later
// talvo-beregn's options. Each option is one row of the table below: its
// name, whether a text follows it, and what it sets. A new option is a new
// row (and, if it carries something new, a member of BeregnOptions and a
// line in the usage text).
#include "beregn_options.h"

#include <string_view>

#include "erkl.h"

namespace talvo {
namespace {

// Turns the argument list into a BeregnOptions or a UsageError. ParseBeregnOptions goes through
// the arguments from left to right, looks each name up in kOptionTable and lets the row's function
// store into one shared BeregnOptions. Combinations are checked only once the whole line is read,
// by CheckFileOptions when a file is given and otherwise by ChooseMode, which also sets the mode.
// Help and version skip both checks. What a text holds is not judged here.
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
    "  --udregning           skriv udregningen efter rapporten: formel, trin og saldo\n"
    "  --csv FIL             gem saldoen som CSV i FIL; med - skrives kun CSV på\n"
    "                        standardoutput\n"
    "  --fil FIL             beregn hver beregning i beregningsfilen FIL (.talvo) og\n"
    "                        skriv dens overskrift og resultat (med --csv FIL gemmes\n"
    "                        saldoen for beregning N i FIL-N)\n"
    "  -h, --hjaelp, --help  vis denne hjælp\n"
    "  --version             vis version og licens\n"
    "\n"
    "Afslutningskode: 0 rapporten er skrevet; 1 beregningen mislykkedes;\n"
    "2 en angivelse blev afvist eller tilvalgene er forkerte;\n"
    "3 rapporten eller CSV-filen kunne ikke skrives.\n";

// Indexed by field number less one, like BeregnOptions::fields. The option table and FieldOption
// both read it, so parsing and messages use the same names.
constexpr const char* kFieldOptions[5] = {"--rente", "--ind-terminer", "--ind-beloeb",
                                          "--ud-terminer", "--ud-beloeb"};

struct OptionRow {
  std::string_view name;
  // When false, apply gets an empty string, and a text given with "=" is refused.
  bool takesText;
  // Stores the option (and its text, if it takes one).
  void (*apply)(BeregnOptions& options, const std::string& text);
};

// The field is a template argument because a plain function pointer cannot carry it. An empty text
// still sets the optional, so "--rente=" counts as given.
template <int field>
void SetField(BeregnOptions& options, const std::string& text) {
  options.fields[field - 1] = text;
}

// Unlike a field, the heading has no unset state: an empty text is the same as none.
void SetHeading(BeregnOptions& options, const std::string& text) { options.heading = text; }
void SetTwoDecimals(BeregnOptions& options, const std::string&) { options.twoDecimals = true; }
void SetDerivation(BeregnOptions& options, const std::string&) { options.derivation = true; }
void SetCsvFile(BeregnOptions& options, const std::string& text) { options.csvFile = text; }
void SetFile(BeregnOptions& options, const std::string& text) { options.file = text; }
// Help and version share one member, so the later of the two on the line wins.
void ShowHelp(BeregnOptions& options, const std::string&) {
  options.action = BeregnOptions::Action::kShowHelp;
}
void ShowVersion(BeregnOptions& options, const std::string&) {
  options.action = BeregnOptions::Action::kShowVersion;
}

// In the field rows the name's index is one less than the field constant: index 2 belongs to field
// 3.
constexpr OptionRow kOptionTable[] = {
    {kFieldOptions[0], true, SetField<kRateField>},
    {kFieldOptions[1], true, SetField<kInputTermsField>},
    {kFieldOptions[2], true, SetField<kInputAmountField>},
    {kFieldOptions[3], true, SetField<kOutputTermsField>},
    {kFieldOptions[4], true, SetField<kOutputAmountField>},
    {kHeadingOption, true, SetHeading},
    {"--to-decimaler", false, SetTwoDecimals},
    {"--udregning", false, SetDerivation},
    {"--csv", true, SetCsvFile},
    {"--fil", true, SetFile},
    {"-h", false, ShowHelp},
    {"--hjaelp", false, ShowHelp},
    {"--help", false, ShowHelp},
    {"--version", false, ShowVersion},
};

// Only a whole name matches, so abbreviations and stray words give null. The pointer is into the
// static table and stays valid.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptionTable) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The mode that the given fields choose, or why they choose none.
std::optional<UsageError> ChooseMode(BeregnOptions& options) {
  const bool known = options.fields[kRateField - 1].has_value();
  const bool unknown = options.fields[kOutputAmountField - 1].has_value();
  // Equal flags cover both refusals at once: neither field given, or both.
  if (known == unknown) {
    return UsageError{"angiv enten --rente (rentefod kendt) eller --ud-beloeb (rentefod ukendt)"};
  }
  // Counts on the two term fields and the input amount having consecutive numbers, 2 to 4; the
  // first one missing is reported.
  for (int f = kInputTermsField; f <= kOutputTermsField; ++f) {
    if (!options.fields[f - 1]) {
      return UsageError{std::string("tilvalget ") + FieldOption(f) + " mangler"};
    }
  }
  options.mode = known ? kKnownRate : kUnknownRate;
  // An unset csvFile compares unequal to any text, so no separate test is needed.
  if (options.derivation && options.csvFile == kStandardOutput) {
    return UsageError{"--udregning og --csv - kan ikke begge skrive på standardoutput"};
  }
  return std::nullopt;
}

// A calculation file gives the fields, the heading and the decimals of
// each of its calculations; the command line may not give them as well.
std::optional<UsageError> CheckFileOptions(const BeregnOptions& options) {
  // ChooseMode does not run for a file, so options.mode keeps its default here.
  for (int f = kRateField; f <= kOutputAmountField; ++f) {
    if (options.fields[f - 1]) {
      return UsageError{std::string("--fil kan ikke bruges sammen med ") + FieldOption(f)};
    }
  }
  if (!options.heading.empty()) return UsageError{"--fil kan ikke bruges sammen med --overskrift"};
  if (options.twoDecimals) return UsageError{"--fil kan ikke bruges sammen med --to-decimaler"};
  if (options.derivation && options.csvFile == kStandardOutput) {
    return UsageError{"--udregning og --csv - kan ikke begge skrive på standardoutput"};
  }
  return std::nullopt;
}

}  // namespace

// The field must be 1..5; the index is not checked.
const char* FieldOption(int field) { return kFieldOptions[field - 1]; }

const char* BeregnUsage() { return kUsage; }

std::variant<BeregnOptions, UsageError> ParseBeregnOptions(const std::vector<std::string>& args) {
  BeregnOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option with a text is written "--name TEKST" or "--name=TEKST".
    std::string name = arg;
    // Unset means that no text has been found yet, which differs from the empty text of "--csv=".
    std::optional<std::string> text;
    // The first "=" splits, so "--overskrift=a=b" gives the text "a=b". Without the leading "--"
    // nothing is split, and "-h=x" is refused as unknown.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      text = arg.substr(eq + 1);
    }
    const OptionRow* row = FindOption(name);
    if (row == nullptr || (text && !row->takesText)) {
      return UsageError{"ukendt tilvalg: " + arg};
    }
    if (row->takesText && !text) {
      if (i + 1 >= args.size()) return UsageError{"tilvalget " + name + " mangler en tekst"};
      // The next argument is taken whatever it looks like, which lets "--csv -" work; it also
      // makes "--rente --udregning" give the rate the text "--udregning". Advancing i keeps the
      // text from being read as an option.
      text = args[++i];
    }
    // A repeated option overwrites its earlier text.
    row->apply(options, text.value_or(""));
  }
  // The file case comes first because ChooseMode would refuse a line without field options.
  if (options.action == BeregnOptions::Action::kCalculate && options.file) {
    if (auto error = CheckFileOptions(options)) return *error;
  } else if (options.action == BeregnOptions::Action::kCalculate) {
    if (auto error = ChooseMode(options)) return *error;
  }
  return options;
}

}  // namespace talvo

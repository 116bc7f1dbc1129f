// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the calculations of a calculation file on a scratch core that
// builds no term tables: the entries through entry acceptance, the result
// line against the core's own calculation.
#include "calculation_file_check.h"

#include <charconv>
#include <string>
#include <unordered_map>

#include "erkl.h"
#include "float_fault.h"

namespace talvo {
namespace {

using namespace file_lines;

// Records what the scratch core would show, instead of showing it.
class CheckingDisplay : public SilentDisplay {
 public:
  std::vector<std::string> problems;
  void ShowProblem(const std::string& text) override { problems.push_back(text); }
};

// The rate of a result line "Rentefod pr. termin: 0.699 %", 0 when it is
// not one.
long double ClaimedRate(std::string_view line) {
  const std::string_view caption = kRateCaption;
  if (line.substr(0, caption.size()) != caption) return 0;
  line.remove_prefix(caption.size());
  long double rate = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), rate);
  return error == std::errc() && std::string_view(end, line.data() + line.size() - end) == " %"
             ? rate
             : 0;
}

class Checker {
 public:
  Checker() : core_(&display_) { core_.TermTableWanted = false; }

  FileCalculation Check(const RawCalculation& raw) {
    FileCalculation result;
    result.line = raw.line;
    ListedCalculation& c = result.calculation;
    auto fail = [&](int line, std::string text) {
      result.problem = FileProblem{line, std::move(text)};
      return result;
    };
    if (raw.mode == kKnownRateMode) {
      c.rateMode = kKnownRate;
    } else if (raw.mode == kUnknownRateMode) {
      c.rateMode = kUnknownRate;
    } else {
      return fail(raw.line, std::string(kModeKey) + ": skal være \"" + kKnownRateMode +
                                "\" eller \"" + kUnknownRateMode + "\", ikke " + Quoted(raw.mode));
    }
    const int computed = ComputedField(c.rateMode);
    const char* modeName = c.rateMode == kKnownRate ? kKnownRateMode : kUnknownRateMode;
    for (int field = 1; field <= 5; ++field) {
      const auto found = raw.Find(kFieldKeys[field - 1]);
      if (field == computed) {
        if (found != nullptr) {
          return fail(found->line, std::string(kFieldKeys[field - 1]) + " hører ikke til " +
                                       modeName +
                                       (field == kRateField ? ": rentefoden findes ved beregningen"
                                                            : ": beløbet beregnes"));
        }
        continue;
      }
      if (found == nullptr) {
        return fail(raw.line, std::string("beregningen mangler linjen \"") + kFieldKeys[field - 1] +
                                  ": ...\"");
      }
      c.entries[field - 1] = std::string(found->text);
    }
    if (const auto found = raw.Find(kTwoDecimalsKey); found != nullptr) {
      const std::string_view text = found->text;
      if (text != "ja" && text != "nej") {
        return fail(found->line, std::string(kTwoDecimalsKey) + ": skal være ja eller nej, ikke " +
                                     Quoted(text));
      }
      if (text == "ja" && c.rateMode != kKnownRate) {
        return fail(found->line, std::string(kTwoDecimalsKey) + " hører kun til " + kKnownRateMode);
      }
      c.twoDecimals = text == "ja";
    }
    if (const auto found = raw.Find(kHeadingKey); found != nullptr) {
      const auto heading = UnescapedHeading(found->text);
      if (!heading) {
        return fail(found->line,
                    std::string(kHeadingKey) +
                        ": ukendt brug af \\ (skriv \\\\ for \\, \\n for linjeskift, \\t for "
                        "tabulator, \\xHH for andre styretegn)");
      }
      c.heading = *heading;
    }
    // Each entry as if typed into its field and ended with Enter.
    display_.problems.clear();
    const int refused = EnterListed(core_, c);
    if (refused != 0) {
      const RawValue& value = *raw.Find(kFieldKeys[refused - 1]);
      std::string why;
      for (const std::string& p : display_.problems) why += (why.empty() ? "" : "; ") + p;
      if (why.empty()) {
        why = Quoted(value.text) + (core_.Fields[refused].IsAmount
                                        ? " kan ikke læses som et tal"
                                        : " kan ikke læses som termin(er)");
      }
      return fail(value.line, std::string(kFieldKeys[refused - 1]) + ": " + why);
    }
    if (const auto found = raw.Find(kResultKey); found != nullptr) {
      const std::string claimed(found->text);
      // A found rate that the settling of the search proves as the file
      // gives it needs no search; any other result line is calculated.
      if (c.rateMode == kUnknownRate) {
        const std::optional<std::string> rate = core_.SettledRateText(ClaimedRate(claimed));
        if (rate && claimed == kRateCaption + *rate + " %") {
          c.resultLine = claimed;
          return result;
        }
      }
      core_.UpdateReadiness();
      std::string failure;
      try {
        core_.Calculate();
        if (!display_.problems.empty()) failure = display_.problems.front();
      } catch (const FloatFault& fault) {
        failure = fault.what();
      }
      if (!failure.empty()) {
        return fail(found->line,
                    "resultatet passer ikke til indtastningerne: Talvo kan ikke beregne dem (" +
                        failure + ")");
      }
      const std::string calculated = ResultLine(core_);
      if (claimed != calculated) {
        return fail(found->line, "resultatet passer ikke til indtastningerne: filen siger " +
                                     Quoted(claimed) + ", Talvo beregner " + Quoted(calculated));
      }
      c.resultLine = claimed;
    }
    return result;
  }

 private:
  CheckingDisplay display_;
  Erkl core_;
};

// The key that tells two calculations apart, as SameCalculation does.
std::string IdentityKey(const ListedCalculation& c) {
  std::string key;
  key += static_cast<char>('0' + c.rateMode);
  key += c.twoDecimals ? '1' : '0';
  for (const std::string& entry : c.entries) {
    key += '\n';
    key += entry;
  }
  key += '\n';
  key += c.heading;
  return key;
}

}  // namespace

std::vector<FileCalculation> CheckCalculations(const std::vector<RawCalculation>& raws) {
  std::vector<FileCalculation> calculations;
  Checker checker;
  std::unordered_map<std::string, int> seen;
  calculations.reserve(raws.size());
  for (const RawCalculation& raw : raws) {
    FileCalculation checked = checker.Check(raw);
    if (!checked.problem) {
      const auto [it, inserted] = seen.try_emplace(IdentityKey(checked.calculation), raw.line);
      if (!inserted) {
        checked.problem =
            FileProblem{raw.line, "samme beregning som linje " + std::to_string(it->second) +
                                      " (samme indtastninger og overskrift)"};
      }
    }
    calculations.push_back(std::move(checked));
  }
  return calculations;
}

}  // namespace talvo

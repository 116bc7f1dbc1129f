// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing calculation files. The reader takes a file line by
// line into raw calculations (a key and its text per line), then checks
// each calculation on a scratch core that builds no term tables: its
// entries through entry acceptance, its result line against the core's own
// calculation.
#include "calculation_file.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <unordered_map>

#include "erkl.h"
#include "float_fault.h"

namespace talvo {
namespace {

constexpr const char* kModeKey = "beregning";
constexpr const char* kHeadingKey = "overskrift";
constexpr const char* kTwoDecimalsKey = "to-decimaler";
constexpr const char* kResultKey = "resultat";
constexpr const char* kEndLine = "slut";
constexpr const char* kKnownRateMode = "rentefod kendt";
constexpr const char* kUnknownRateMode = "rentefod ukendt";
constexpr std::array<const char*, 5> kFieldKeys = {"rente", "ind-terminer", "ind-beloeb",
                                                   "ud-terminer", "ud-beloeb"};

// --- Texts ------------------------------------------------------------------------

// The text in quotes as one line: a quote or backslash led by a backslash,
// a control character as a hexadecimal escape.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += ch;
    } else if (c < 0x20 || c == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      quoted += escape;
    } else {
      quoted += ch;
    }
  }
  return quoted + "\"";
}

// A heading is one line of the file: a backslash and the control
// characters that a heading may hold are written as escapes.
std::string EscapedHeading(std::string_view heading) {
  std::string text;
  for (const char ch : heading) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      text += escape;
    } else {
      text += ch;
    }
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The heading a written one stands for; nothing when an escape is unknown.
std::optional<std::string> UnescapedHeading(std::string_view text) {
  std::string heading;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      heading += text[i];
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        heading += '\\';
        break;
      case 'n':
        heading += '\n';
        break;
      case 't':
        heading += '\t';
        break;
      case 'x': {
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        // Only a character of its own: a byte of a longer UTF-8 sequence
        // would make a heading that is not text.
        if (high < 0 || low < 0 || high > 7) return std::nullopt;
        heading += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return heading;
}

// --- Lines ------------------------------------------------------------------------

// Length of the valid UTF-8 sequence at the start of text, 0 if none.
size_t Utf8SequenceLength(std::string_view text) {
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return 1;
  size_t length = 0;
  unsigned min = 0;
  unsigned code = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, code = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, code = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[k]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Why a line cannot be text of the format, if it cannot.
std::optional<std::string> LineTextProblem(std::string_view line) {
  for (size_t i = 0; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      return std::string("linjen indeholder et styretegn (") + code + ")";
    }
    const size_t length = Utf8SequenceLength(line.substr(i));
    if (length == 0) return "linjen er ikke gyldig UTF-8-tekst";
    i += length;
  }
  return std::nullopt;
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// A line "key: text" or "key:" (an empty text).
struct KeyLine {
  std::string_view key;
  std::string_view text;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view key = line.substr(0, colon);
  for (const char c : key) {
    if (!((c >= 'a' && c <= 'z') || c == '-')) return std::nullopt;
  }
  std::string_view rest = line.substr(colon + 1);
  if (!rest.empty()) {
    if (rest[0] != ' ') return std::nullopt;
    rest.remove_prefix(1);
  }
  return KeyLine{key, rest};
}

// --- Raw calculations ---------------------------------------------------------

// The keys of a calculation's lines after its mode line.
constexpr std::array<const char*, 8> kValueKeys = {kFieldKeys[0],   kFieldKeys[1], kFieldKeys[2],
                                                   kFieldKeys[3],   kFieldKeys[4], kHeadingKey,
                                                   kTwoDecimalsKey, kResultKey};

int KeyIndex(std::string_view key) {
  for (size_t k = 0; k < kValueKeys.size(); ++k) {
    if (key == kValueKeys[k]) return static_cast<int>(k);
  }
  return -1;
}

// A line's text, viewed in the file's text while it is read.
struct RawValue {
  int line = 0;  // 0: the calculation has no such line
  std::string_view text;
};

struct RawCalculation {
  int line = 0;
  std::string_view mode;
  std::array<RawValue, kValueKeys.size()> values{};

  const RawValue* Find(std::string_view key) const {
    const RawValue& value = values[static_cast<size_t>(KeyIndex(key))];
    return value.line != 0 ? &value : nullptr;
  }
};

// --- Checking one calculation ------------------------------------------------------

// Records what the scratch core would show, instead of showing it.
class CheckingDisplay : public SilentDisplay {
 public:
  std::vector<std::string> problems;
  void ShowProblem(const std::string& text) override { problems.push_back(text); }
};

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

const char* FileFieldKey(int field) { return kFieldKeys[static_cast<size_t>(field - 1)]; }

int EnterListed(Erkl& core, const ListedCalculation& calculation) {
  core.ChooseMode(calculation.rateMode);
  core.TwoDecimals = calculation.twoDecimals;
  int refused = 0;
  for (int field = kRateField; field <= kOutputAmountField; ++field) {
    if (field == core.UnknownField) continue;
    if (!core.EnterText(field, calculation.entries[static_cast<size_t>(field - 1)]) &&
        refused == 0) {
      refused = field;
    }
  }
  return refused;
}

std::optional<FileProblem> CalculationFileContents::FirstProblem() const {
  if (fileProblem) return fileProblem;
  std::optional<FileProblem> first;
  for (const FileCalculation& c : calculations) {
    if (c.problem && (!first || c.problem->line < first->line)) first = c.problem;
  }
  return first;
}

std::vector<ListedCalculation> CalculationFileContents::Listed() const {
  std::vector<ListedCalculation> listed;
  if (FirstProblem()) return listed;
  listed.reserve(calculations.size());
  for (const FileCalculation& c : calculations) listed.push_back(c.calculation);
  return listed;
}

CalculationFileContents ReadCalculationFile(std::string_view text) {
  CalculationFileContents contents;
  auto fileProblem = [&](int line, std::string why) {
    contents.fileProblem = FileProblem{line, std::move(why)};
  };
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark

  std::vector<RawCalculation> raws;
  int lineNumber = 0;
  bool ended = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CRLF
    if (const auto why = LineTextProblem(line)) {
      fileProblem(lineNumber, lineNumber == 1 ? "er ikke en fil med Talvo-beregninger" : *why);
      break;
    }
    if (lineNumber == 1) {
      const std::string_view header = kCalculationFileHeader;
      int version = 0;
      const std::string_view number = line.substr(std::min(line.size(), header.size()));
      const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), version);
      if (line.substr(0, header.size()) != header || ec != std::errc() ||
          end != number.data() + number.size() || number[0] == '0' || version < 1) {
        fileProblem(1, "er ikke en fil med Talvo-beregninger (første linje skal være \"" +
                           std::string(header) + std::to_string(kCalculationFileVersion) + "\")");
        break;
      }
      if (version > kCalculationFileVersion) {
        fileProblem(1, "er skrevet af en nyere Talvo (version " + std::to_string(version) +
                           "); denne Talvo læser version " +
                           std::to_string(kCalculationFileVersion));
        break;
      }
      continue;
    }
    if (IsBlankLine(line) || line[0] == '#') continue;
    if (ended) {
      fileProblem(lineNumber, "tekst efter linjen \"slut\": " + Quoted(line));
      break;
    }
    if (line == kEndLine) {
      ended = true;
      continue;
    }
    const auto keyLine = SplitKeyLine(line);
    if (!keyLine || (keyLine->key != kModeKey && KeyIndex(keyLine->key) < 0)) {
      fileProblem(lineNumber, "ukendt linje: " + Quoted(line));
      break;
    }
    if (keyLine->key == kModeKey) {
      raws.push_back(RawCalculation{lineNumber, keyLine->text, {}});
      continue;
    }
    if (raws.empty()) {
      fileProblem(lineNumber, "\"" + std::string(keyLine->key) +
                                  "\" står før den første linje \"beregning: ...\"");
      break;
    }
    RawValue& value = raws.back().values[static_cast<size_t>(KeyIndex(keyLine->key))];
    if (value.line != 0) {
      fileProblem(lineNumber, "\"" + std::string(keyLine->key) +
                                  "\" står to gange i samme beregning (også linje " +
                                  std::to_string(value.line) + ")");
      break;
    }
    value = RawValue{lineNumber, keyLine->text};
  }
  if (lineNumber == 0)
    fileProblem(1, "er tom: ingen linje \"" + std::string(kCalculationFileHeader) +
                       std::to_string(kCalculationFileVersion) + "\"");
  if (!contents.fileProblem && !ended) {
    fileProblem(lineNumber + 1, "filen slutter uden linjen \"slut\"; den er måske afkortet");
  }

  // A file that cannot be read as a whole says so alone: a calculation cut
  // short by its problem would only add problems of its own making.
  if (contents.fileProblem) return contents;
  Checker checker;
  std::unordered_map<std::string, int> seen;
  contents.calculations.reserve(raws.size());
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
    contents.calculations.push_back(std::move(checked));
  }
  return contents;
}

std::string WriteCalculationFile(const std::vector<ListedCalculation>& calculations) {
  std::string text = kCalculationFileHeader + std::to_string(kCalculationFileVersion) + "\n";
  for (const ListedCalculation& c : calculations) {
    text += '\n';
    text += std::string(kModeKey) + ": " +
            (c.rateMode == kKnownRate ? kKnownRateMode : kUnknownRateMode) + "\n";
    if (!c.heading.empty())
      text += std::string(kHeadingKey) + ": " + EscapedHeading(c.heading) + "\n";
    const int computed = ComputedField(c.rateMode);
    for (int field = 1; field <= 5; ++field) {
      if (field == computed) continue;
      text += std::string(kFieldKeys[field - 1]) + ": " + c.entries[field - 1] + "\n";
    }
    if (c.twoDecimals) text += std::string(kTwoDecimalsKey) + ": ja\n";
    if (!c.resultLine.empty()) text += std::string(kResultKey) + ": " + c.resultLine + "\n";
  }
  text += "\n";
  text += kEndLine;
  text += "\n";
  return text;
}

std::string FileProblemText(std::string_view fileName, const FileProblem& problem) {
  return std::string(fileName) + ", linje " + std::to_string(problem.line) + ": " + problem.text;
}

}  // namespace talvo

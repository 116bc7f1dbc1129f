// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's panel: the desktop panel's commands over the same core,
// with every display operation recorded for the page, and the report, the
// derivation and the time line handed over as JSON.
#include "web_panel.h"

#include <utility>

#include "balance_csv.h"
#include "derivation_text.h"
#include "float_fault.h"
#include "json_text.h"
#include "report.h"
#include "text_layout.h"
#include "timeline_json.h"

namespace talvo::web {
namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

std::string HtmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string EventJson(const PanelEvent& e) {
  std::string out = "{\"op\":" + JsonString(e.op);
  if (e.field != 0) out += ",\"field\":" + std::to_string(e.field);
  if (!e.text.empty()) out += ",\"text\":" + JsonString(e.text);
  if (!e.spoken.empty()) out += ",\"spoken\":" + JsonString(e.spoken);
  if (e.op == "table") out += ",\"lines\":" + e.linesJson;
  return out + "}";
}

// The field that takes the focus after an accepted entry in field N while
// something is still missing: with a known rate 1, 2, 3, 4 and back to the
// rate; with an unknown rate 2, 3, 4, 5 and back to 2.
constexpr int kNextKnown[6] = {0, 2, 3, 4, 1, 1};
constexpr int kNextUnknown[6] = {0, 2, 3, 4, 5, 2};

}  // namespace

std::string SpokenNumbers(const std::string& text) {
  std::string out = text;
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    if (out[i] == '.' && IsDigitChar(out[i - 1]) && IsDigitChar(out[i + 1])) out[i] = ',';
  }
  return out;
}

WebPanel::WebPanel() : core_(this) {}

template <typename Command>
std::string WebPanel::Run(Command command) {
  events_.clear();
  try {
    command();
  } catch (const FloatFault& fault) {
    // The desktop's top-level handler: the fault's text in a box of its own.
    PanelEvent e;
    e.op = "fault";
    e.text = fault.what();
    events_.push_back(e);
  }
  std::string out = "{\"events\":[";
  for (size_t i = 0; i < events_.size(); ++i) {
    if (i > 0) out += ',';
    out += EventJson(events_[i]);
  }
  events_.clear();
  return out + "]}";
}

std::string WebPanel::ChooseMode(int mode) {
  return Run([&] {
    const int other = mode == kKnownRate ? kUnknownRate : kKnownRate;
    if (core_.RateMode == other) core_.ClearEntries();
    events_.push_back({"setup", mode, {}, {}, {}});
    core_.ChooseMode(mode);
    FocusEdit(mode == kKnownRate ? kRateField : kInputTermsField);
  });
}

std::string WebPanel::Enter(int field, const std::string& text) {
  return Run([&] {
    core_.SelectField(field);
    if (IsPresent(text)) EnterInField(field, text);
  });
}

void WebPanel::EnterInField(int field, const std::string& text) {
  const bool accepted = core_.EnterText(field, text);
  core_.UpdateReadiness();
  if (!accepted) {
    events_.push_back({"select", field, {}, {}, {}});  // ready to be typed over
  } else if (core_.Ready) {
    RunCalculation();
  } else {
    FocusEdit(core_.RateMode == kKnownRate ? kNextKnown[field] : kNextUnknown[field]);
  }
}

std::string WebPanel::Ok(const std::vector<std::string>& texts) {
  return Run([&] {
    if (core_.UnknownField == kRateField || core_.UnknownField == kOutputAmountField) {
      EmptyEdit(core_.UnknownField);
    }
    for (int field = 1; field <= 5; ++field) {
      if (field == core_.UnknownField || static_cast<size_t>(field) > texts.size()) continue;
      const std::string& text = texts[static_cast<size_t>(field - 1)];
      if (IsPresent(text)) core_.EnterText(field, text);
    }
    core_.UpdateReadiness();
    if (core_.Ready) RunCalculation();
  });
}

std::string WebPanel::SetTwoDecimals(bool on) {
  return Run([&] {
    core_.TwoDecimals = on;
    core_.UpdateReadiness();
    if (core_.Ready) {
      // The result area and a rebuilt table show even when the calculation
      // failed (an arithmetic fault ends the command before), from the
      // fields as they stand.
      RunCalculation();
      ShowPanel3();
      core_.ShowTermTable();
    } else {
      FocusEdit(core_.RateMode == kKnownRate ? kRateField : kInputTermsField);
    }
  });
}

std::string WebPanel::Clear() {
  return Run([&] { core_.ClearEntries(); });
}

void WebPanel::RunCalculation() {
  result_.clear();
  calculating_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{calculating_};
  core_.Calculate();
  if (!result_.empty()) {
    events_.push_back({"announce", 0, result_, SpokenNumbers(result_), {}});
    result_.clear();
  }
}

void WebPanel::SetLabel2Caption(const std::string& caption) {
  events_.push_back({"label2", 0, caption, SpokenNumbers(caption), {}});
  if (calculating_) {
    result_ = caption;
  } else {
    events_.push_back({"withdraw", 0, {}, {}, {}});
  }
}

void WebPanel::SetLabel8Caption(const std::string& caption) {
  events_.push_back({"label8", 0, caption, SpokenNumbers(caption), {}});
  if (calculating_) {
    result_ = caption;
  } else {
    events_.push_back({"withdraw", 0, {}, {}, {}});
  }
}

void WebPanel::ShowPanel3() { events_.push_back({"showPanel3", 0, {}, {}, {}}); }
void WebPanel::ClearMemo1() { events_.push_back({"clearMemo", 0, {}, {}, {}}); }

void WebPanel::ShowTermTable(const std::vector<std::string>& lines) {
  PanelEvent e;
  e.op = "table";
  AppendJsonStrings(e.linesJson, lines, " ");  // each behind one blank, as the memo shows it
  events_.push_back(std::move(e));
}

void WebPanel::EmptyEdit(int field) { events_.push_back({"empty", field, {}, {}, {}}); }
void WebPanel::FocusEdit(int field) { events_.push_back({"focus", field, {}, {}, {}}); }
void WebPanel::ShowProblem(const std::string& text) {
  events_.push_back({"problem", 0, text, SpokenNumbers(text), {}});
}

void WebPanel::CalculationDone() {
  derivationFresh_ = false;
  events_.push_back({"done", 0, {}, {}, {}});
}

// --- Report, derivation, time line ---------------------------------------------

std::string WebPanel::Report(const std::string& heading, bool print) {
  const std::string why =
      NoReportText(core_.CheckReportBasis(), print ? ReportUse::kPrint : ReportUse::kCopy);
  if (!why.empty()) return "{\"problem\":" + JsonString(why) + "}";
  BuildReport(core_, heading);
  // The rich form as the desktop's copy gives it: the lines in Courier New.
  std::string html = "<pre style=\"font-family:'Courier New',monospace;font-size:13px\">";
  html += " \n";
  for (const std::string& line : core_.ReportLines) html += HtmlEscaped(line) + "\n";
  html += "</pre>";
  return "{\"lines\":" + JsonStrings(core_.ReportLines) +
         ",\"clipboard\":" + JsonString(ClipboardText(core_.ReportLines)) +
         ",\"html\":" + JsonString(html) + "}";
}

const Derivation& WebPanel::CurrentDerivation() {
  if (!derivationFresh_) {
    derivation_ = BuildDerivation(core_.LastCalculation);
    derivationFresh_ = true;
  }
  return derivation_;
}

std::string WebPanel::DerivationPage() {
  const Derivation& d = CurrentDerivation();
  if (!d.valid) return "{\"problem\":\"Der er endnu ingen beregning at vise.\"}";
  return "{\"formula\":" + JsonString(FormulaHtml(d)) +
         ",\"html\":" + JsonString(DerivationHtml(d)) +
         ",\"hasBalance\":" + (d.closing.empty() ? "false" : "true") + "}";
}

std::string WebPanel::BalanceCsvText() { return BalanceCsv(CurrentDerivation()); }

std::string WebPanel::Timeline(int width, int height, double charWidth, int lineHeight) {
  return TimelineJson(CurrentDerivation(), width, height, charWidth, lineHeight);
}

}  // namespace talvo::web

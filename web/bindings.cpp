// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly module's interface to JavaScript: the web panel's
// commands, each answering with JSON text, the panel's names and keys, and
// the heading rule.
#include <emscripten/bind.h>

#include <string>
#include <vector>

// The desktop panel's accessible names and shortcut keys, so the page's
// fields are named exactly as the desktop's.
#include "json_text.h"
#include "line_text.h"
#include "panel_names.h"
#include "spoken_text.h"
#include "version.h"
#include "web_panel.h"

namespace {

using talvo::web::WebPanel;

// The five edits' texts arrive as one string, separated by a line feed,
// which no edit can hold.
std::vector<std::string> FieldTexts(const std::string& joined) {
  std::vector<std::string> texts;
  size_t start = 0;
  for (;;) {
    const size_t end = joined.find('\n', start);
    texts.push_back(
        joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return texts;
}

std::string Ok(WebPanel& panel, const std::string& joined) { return panel.Ok(FieldTexts(joined)); }

std::string Report(WebPanel& panel, const std::string& heading, bool print,
                   const std::string& joined) {
  return panel.Report(heading, print, FieldTexts(joined));
}

std::string Spoken(const std::string& text) { return talvo::SpokenNumbers(text); }

std::string Text(const char* text) { return talvo::web::JsonString(text); }

// Why a heading cannot be a line of the report, the same rule as the
// desktop dialog's and the command line's; empty when it can.
std::string HeadingRefusal(const std::string& heading) {
  const auto refused = talvo::HeadingRefusal(heading);
  return refused ? std::string(*refused) : std::string();
}

// {"edits":[{"name":..,"description":..} x5], "label2":.., "label8":..,
//  "memo1":.., "memo1Name":.., "title":.., "inputHeading":.., "outputHeading":..,
//  "hints":{...}, "keys":{...}} for a mode (1 or 2): the panel's words, as
//  the desktop shows and names them.
std::string PanelNamesJson(int mode) {
  const talvo::PanelNames& names = mode == 1 ? talvo::kKnownRateNames : talvo::kUnknownRateNames;
  std::string out = "{\"edits\":[";
  for (int i = 0; i < 5; ++i) {
    if (i > 0) out += ',';
    out += "{\"name\":" + Text(names.edits[i].name) +
           ",\"description\":" + Text(names.edits[i].description) + "}";
  }
  out += "],\"label2\":" + Text(names.label2) + ",\"label8\":" + Text(names.label8) +
         ",\"memo1\":" + Text(names.memo1) + ",\"memo1Name\":" + Text(talvo::kTermTableName) +
         ",\"title\":" + Text(names.title) + ",\"inputHeading\":" + Text(names.inputHeading) +
         ",\"outputHeading\":" + Text(names.outputHeading) +
         ",\"hints\":{\"print\":" + Text(talvo::kPrintHint) +
         ",\"heading\":" + Text(talvo::kHeadingHint) + ",\"copy\":" + Text(talvo::kCopyHint) +
         ",\"ok\":" + Text(talvo::kOkHint) + ",\"clear\":" + Text(talvo::kClearHint) +
         ",\"twoDecimals\":" + Text(talvo::kTwoDecimalsHint) +
         ",\"twoDecimalsCaption\":" + Text(talvo::kTwoDecimalsCaption) + "}" +
         ",\"keys\":{\"print\":" + Text(talvo::kPrintKeys) +
         ",\"heading\":" + Text(talvo::kHeadingKeys) + ",\"copy\":" + Text(talvo::kCopyKeys) +
         ",\"ok\":" + Text(talvo::kOkKeys) + ",\"clear\":" + Text(talvo::kClearKeys) +
         ",\"twoDecimals\":" + Text(talvo::kTwoDecimalsKeys) +
         ",\"lead\":" + Text(talvo::kShortcutLead) + "}}";
  return out;
}

// The derivation's copy and print, and the About box's texts.
std::string DerivationOutput(WebPanel& panel, const std::string& heading, bool print,
                             const std::string& joined) {
  return panel.DerivationOutput(heading, print, FieldTexts(joined));
}

std::string AboutJson() {
  return "{\"name\":\"Talvo\",\"version\":" + Text(talvo::kVersionText) +
         ",\"comment\":" + Text(talvo::kAboutComment) + "}";
}

}  // namespace

EMSCRIPTEN_BINDINGS(talvo) {
  emscripten::class_<WebPanel>("Panel")
      .constructor<>()
      .function("chooseMode", &WebPanel::ChooseMode)
      .function("typed", &WebPanel::Typed)
      .function("enter", &WebPanel::Enter)
      .function("ok", &Ok)
      .function("setTwoDecimals", &WebPanel::SetTwoDecimals)
      .function("clear", &WebPanel::Clear)
      .function("copied", &WebPanel::Copied)
      .function("report", &Report)
      .function("derivation", &WebPanel::DerivationPage)
      .function("balanceCsv", &WebPanel::BalanceCsvText)
      .function("balanceRows", &WebPanel::BalanceRows)
      .function("listView", &WebPanel::ListView)
      .function("noteCalculation", &WebPanel::NoteCalculation)
      .function("showListed", &WebPanel::ShowListed)
      .function("openFile", &WebPanel::OpenFile)
      .function("saveFile", &WebPanel::SaveFile)
      .function("timeline", &WebPanel::Timeline)
      .function("derivationOutput", &DerivationOutput);
  emscripten::function("spokenNumbers", &Spoken);
  emscripten::function("panelNames", &PanelNamesJson);
  emscripten::function("headingRefusal", &HeadingRefusal);
  emscripten::function("about", &AboutJson);
}

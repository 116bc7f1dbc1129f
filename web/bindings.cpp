// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly module's interface to JavaScript: the web panel's
// commands, each answering with JSON text, and the core's version.
#include <emscripten/bind.h>

#include <string>
#include <vector>

#include "web_panel.h"

namespace {

using talvo::web::WebPanel;

// The five edits' texts arrive as one string, separated by a line feed,
// which no edit can hold.
std::string Ok(WebPanel& panel, const std::string& joined) {
  std::vector<std::string> texts;
  size_t start = 0;
  for (;;) {
    const size_t end = joined.find('\n', start);
    texts.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return panel.Ok(texts);
}

std::string Spoken(const std::string& text) { return talvo::web::SpokenNumbers(text); }

}  // namespace

EMSCRIPTEN_BINDINGS(talvo) {
  emscripten::class_<WebPanel>("Panel")
      .constructor<>()
      .function("chooseMode", &WebPanel::ChooseMode)
      .function("enter", &WebPanel::Enter)
      .function("ok", &Ok)
      .function("setTwoDecimals", &WebPanel::SetTwoDecimals)
      .function("clear", &WebPanel::Clear)
      .function("report", &WebPanel::Report)
      .function("derivation", &WebPanel::DerivationPage)
      .function("balanceCsv", &WebPanel::BalanceCsvText)
      .function("timeline", &WebPanel::Timeline);
  emscripten::function("spokenNumbers", &Spoken);
}

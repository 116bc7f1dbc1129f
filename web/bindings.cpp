// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly module's interface to JavaScript: the web panel's
// commands, each answering with JSON text, the panel's names and keys, and
// the heading rule, as plain C functions over numbers and UTF-8 texts. A
// text comes in as its address and length in the module's memory (the
// worker writes it into memory it takes with malloc and frees afterwards);
// an answer is a NUL-terminated text that stays in the module until the
// next call, its length from talvo_answer_size. A plain interface keeps
// the module's JavaScript small: no run-time type registry, no generated
// glue per function.
//
// These are the calculator's commands, all a page needs until a student
// asks for more; the module built from them alone is the one a first visit
// loads. The whole core adds the derivation, its balance and time line,
// and the calculation files (bindings_derivation.cpp).
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

// The desktop panel's accessible names and shortcut keys, so the page's
// fields are named exactly as the desktop's.
#include "json_text.h"
#include "line_text.h"
#include "module_calls.h"
#include "panel_names.h"
#include "spoken_text.h"
#include "version.h"
#include "web_panel.h"

namespace talvo::web::module {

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

WebPanel& ThePanel() {
  static WebPanel panel;
  return panel;
}

namespace {

std::string answer;

}  // namespace

const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

size_t AnswerSize() { return answer.size(); }

std::string In(const char* text, size_t size) { return std::string(text, size); }

}  // namespace talvo::web::module

namespace {

using namespace talvo::web::module;
using talvo::web::WebPanel;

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

// The About box's texts.
std::string AboutJson() {
  return "{\"name\":\"Talvo\",\"version\":" + Text(talvo::kVersionText) +
         ",\"comment\":" + Text(talvo::kAboutComment) + "}";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE size_t talvo_answer_size() { return AnswerSize(); }

EMSCRIPTEN_KEEPALIVE const char* talvo_chooseMode(int mode) {
  return Answer(ThePanel().ChooseMode(mode));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_typed(int field, const char* text, size_t size) {
  return Answer(ThePanel().Typed(field, In(text, size)));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_enter(int field, const char* text, size_t size) {
  return Answer(ThePanel().Enter(field, In(text, size)));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_ok(const char* texts, size_t size) {
  return Answer(Ok(ThePanel(), In(texts, size)));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_setTwoDecimals(int on) {
  return Answer(ThePanel().SetTwoDecimals(on != 0));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_clear() { return Answer(ThePanel().Clear()); }
EMSCRIPTEN_KEEPALIVE const char* talvo_copied() { return Answer(ThePanel().Copied()); }
EMSCRIPTEN_KEEPALIVE const char* talvo_report(const char* heading, size_t headingSize, int print,
                                              const char* texts, size_t size) {
  return Answer(Report(ThePanel(), In(heading, headingSize), print != 0, In(texts, size)));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_listView() { return Answer(ThePanel().ListView()); }
EMSCRIPTEN_KEEPALIVE const char* talvo_noteCalculation(const char* heading, size_t size) {
  return Answer(ThePanel().NoteCalculation(In(heading, size)));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_showListed(int index, int modeShown) {
  return Answer(ThePanel().ShowListed(index, modeShown));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_spokenNumbers(const char* text, size_t size) {
  return Answer(Spoken(In(text, size)));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_panelNames(int mode) { return Answer(PanelNamesJson(mode)); }
EMSCRIPTEN_KEEPALIVE const char* talvo_headingRefusal(const char* heading, size_t size) {
  return Answer(HeadingRefusal(In(heading, size)));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_about() { return Answer(AboutJson()); }

}  // extern "C"

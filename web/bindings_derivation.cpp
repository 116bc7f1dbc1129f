// SPDX-License-Identifier: GPL-3.0-or-later
// The whole core's further functions, beside the calculator's
// (bindings.cpp): the derivation with its balance, CSV, time line, copy and
// print, and the calculation files. A page loads the module that has them
// the first time a student asks for one of them.
#include <emscripten/emscripten.h>

#include <string>

#include "module_calls.h"

using namespace talvo::web::module;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* talvo_derivation() { return Answer(ThePanel().DerivationPage()); }
EMSCRIPTEN_KEEPALIVE const char* talvo_balanceCsv() { return Answer(ThePanel().BalanceCsvText()); }
EMSCRIPTEN_KEEPALIVE const char* talvo_balanceRows(int first, int count) {
  return Answer(ThePanel().BalanceRows(first, count));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_openFile(const char* name, size_t nameSize, const char* text,
                                                size_t size, int replace) {
  return Answer(ThePanel().OpenFile(In(name, nameSize), In(text, size), replace != 0));
}
EMSCRIPTEN_KEEPALIVE const char* talvo_saveFile() { return Answer(ThePanel().SaveFile()); }
EMSCRIPTEN_KEEPALIVE const char* talvo_timeline(int width, int height, double charWidth,
                                                int lineHeight) {
  return Answer(ThePanel().Timeline(width, height, charWidth, lineHeight));
}
// The derivation's copy and print, refused as the report's are.
EMSCRIPTEN_KEEPALIVE const char* talvo_derivationOutput(const char* heading, size_t headingSize,
                                                        int print, const char* texts, size_t size,
                                                        const char* picture, size_t pictureSize) {
  return Answer(ThePanel().DerivationOutput(In(heading, headingSize), print != 0,
                                            FieldTexts(In(texts, size)), In(picture, pictureSize)));
}

}  // extern "C"

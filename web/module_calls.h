// SPDX-License-Identifier: GPL-3.0-or-later
// What the module's C functions share (bindings.cpp and
// bindings_derivation.cpp): the worker's one panel, the texts coming in and
// the answer going out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "web_panel.h"

namespace talvo::web::module {

// The worker's one panel, made on its first command.
WebPanel& ThePanel();

// Keeps `text` as the answer until the next call; its address for the
// caller, its length from AnswerSize().
const char* Answer(std::string text);
size_t AnswerSize();

// A text the worker wrote into the module's memory.
std::string In(const char* text, size_t size);

// The five edits' texts arrive as one string, separated by a line feed,
// which no edit can hold.
std::vector<std::string> FieldTexts(const std::string& joined);

}  // namespace talvo::web::module

// SPDX-License-Identifier: GPL-3.0-or-later
// JSON text for the web page: strings, arrays of strings and numbers,
// written straight into the answer that goes to the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvo::web {

// Appends the text as a JSON string literal, behind `prefix`.
void AppendJsonString(std::string& out, std::string_view text, std::string_view prefix = {});
// Appends the texts as a JSON array of strings, each behind `prefix`.
void AppendJsonStrings(std::string& out, const std::vector<std::string>& texts,
                       std::string_view prefix = {});
// The text as a JSON string literal.
std::string JsonString(const std::string& text);
// The texts as a JSON array of strings.
std::string JsonStrings(const std::vector<std::string>& texts);
// A coordinate with two decimals; 0 where it is not finite.
std::string JsonNumber(double v);

}  // namespace talvo::web

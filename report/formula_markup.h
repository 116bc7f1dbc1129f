// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation's formula markup: "^{...}" a power and "_{...}" an index,
// nested as the formula needs. In plain text they become "^(...)" and "_"
// (a digit index as the digits themselves), in HTML <sup> and <sub> (a
// digit index as subscript digits), and in speech words.
#pragma once

#include <string>
#include <string_view>

namespace talvo {

std::string MarkupToPlain(std::string_view markup);
std::string MarkupToHtml(std::string_view markup);
// As a screen reader speaks it: powers in words ("(1 + r) opløftet i
// (o 2 - i 1)"), an index behind a blank ("n ind"), the operators in
// words where a voice would skip them, numbers with a decimal comma.
std::string MarkupToSpoken(std::string_view markup);

// Text for HTML: the characters that HTML reserves as entities.
std::string HtmlEscaped(std::string_view text);

}  // namespace talvo

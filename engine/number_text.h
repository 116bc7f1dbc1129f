// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers to text: the three forms that every result text follows
// (integer, fixed point, exponent), the removal of leading blanks, and the
// text of a computed amount. Texts are right-aligned with blanks up to a
// width and never cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace talvo {

// Decimal digits with a minus in front of a negative value, blanks in front
// up to width.
std::string IntegerText(int64_t value, int width);

// The value rounded (halves away from zero) to `decimals` places from its
// first 18 significant digits; a magnitude of 1e36 or more goes to the
// exponent form.
std::string FixedText(Extended value, int width, int decimals);

// Sign character (blank or minus), width - 8 significant digits (2 to 18),
// "E", exponent sign and four exponent digits.
std::string ExponentText(Extended value, int width);

// Removes every blank at the start of the text.
void StripLeadingBlanks(std::string& text);

// The text of a computed amount: two decimals only when asked and the value
// is below 1e10, no decimals below 1e13, the exponent form above. Width 0
// means the default width 14 with the leading blanks removed.
std::string FormatAmount(int width, bool twoDecimals, Extended value);

// Whether FixedText(value, 0, decimals) is the text, decided from the
// text's digits where the value lies clearly on one side of a rounding
// point, and by formatting the value where it lies close to one. For a
// reader that checks many results against their texts.
bool FixedTextIs(std::string_view text, Extended value, int decimals);
// The same for FormatAmount(0, twoDecimals, value).
bool AmountTextIs(std::string_view text, bool twoDecimals, Extended value);

// Texts of the derivation view, built from the forms above. A value of a
// formula step: 12 significant digits without trailing zeros (exponent form
// from 1e13 and below 1e-6).
std::string StepValueText(Extended value);

// An amount of the balance table: FormatAmount(0, true, value), except that
// a value that rounds to zero carries no minus.
std::string BalanceAmountText(Extended value);

// A remainder of the balance: up to six decimals, at least two, without
// trailing zeros; as FormatAmount from 1e10.
std::string RemainderText(Extended value);

// The larger and the smaller of two whole numbers.
inline int64_t MaxInt(int64_t a, int64_t b) { return a > b ? a : b; }
inline int64_t MinInt(int64_t a, int64_t b) { return a < b ? a : b; }

}  // namespace talvo

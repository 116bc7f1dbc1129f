// SPDX-License-Identifier: GPL-3.0-or-later
// Text to number: the readings behind every entry. Code 0 means the whole
// text was read; a positive code (the 1-based position where the reading
// stopped) means it was not, and the value is then what the digits before
// that position make. Any text of any length is read without overflow.
#pragma once

#include <cstdint>
#include <string_view>

#include "extended.h"

namespace talvo {

struct IntegerReading {
  int32_t value = 0;
  int code = 0;
};

// A range of terms "n", "..n" or "a..b". Code 0: read; -1: the end term is
// missing ("a.."); positive: a number was not read (as above).
struct TermRangeReading {
  int32_t first = -1;
  int32_t last = -1;
  int code = 0;
};

struct DecimalReading {
  Extended value = 0;
  int code = 0;
};

// A whole number: leading blanks, an optional sign and decimal digits, or a
// hexadecimal number after "$", "x", "X", "0x" or "0X" (at most eight digits
// after leading zeros, read as 32-bit two's complement).
IntegerReading ReadInteger(std::string_view text);

// A decimal number: leading blanks, an optional sign, digits, an optional
// point with digits, an optional exponent. A value beyond the extended range
// is not read.
DecimalReading ReadDecimal(std::string_view text);

}  // namespace talvo

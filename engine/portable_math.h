// SPDX-License-Identifier: GPL-3.0-or-later
// The logarithms and exponentials of the growth factor and the derivation,
// in one place and the same on every machine (extended_math.cpp): the
// C libraries' extended-precision functions differ from machine to machine
// in the last bit, and some compute only in double precision.
#pragma once

#include "extended.h"

namespace talvo::math {

Extended Log(Extended x);
Extended Exp(Extended x);
Extended Log1p(Extended x);
Extended Expm1(Extended x);
Extended Log10(Extended x);

}  // namespace talvo::math

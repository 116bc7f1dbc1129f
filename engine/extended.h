// SPDX-License-Identifier: GPL-3.0-or-later
// The core's number: extended precision with a 64-bit significand, rounded
// to nearest. Where long double is that format (x86-64) it is the
// hardware's; elsewhere (WebAssembly, 64-bit ARM, whose long double is
// binary128) it is SoftExtended, which gives the same bits. A build may
// also ask for the software type on x86-64 (TALVO_SOFT_EXTENDED), to
// measure it and compare it with the hardware.
#pragma once

#include <cfloat>

#include "soft_extended.h"

namespace talvo {

#if LDBL_MANT_DIG == 64 && !defined(TALVO_SOFT_EXTENDED)
#define TALVO_HARDWARE_EXTENDED_TYPE 1
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

}  // namespace talvo

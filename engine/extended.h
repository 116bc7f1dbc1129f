// SPDX-License-Identifier: GPL-3.0-or-later
// The core's number: extended precision with a 64-bit significand, rounded
// to nearest. Where long double is that format (x86-64) it is the
// hardware's; elsewhere (WebAssembly, 64-bit ARM, whose long double is
// binary128) it is SoftExtended, which gives the same bits. A build may
// also ask for the software type on x86-64 (TALVO_SOFT_EXTENDED), to
// measure it and compare it with the hardware.
#pragma once

#include <cfloat>
#include <cmath>

#include "soft_extended.h"

namespace talvo {

#if LDBL_MANT_DIG == 64 && !defined(TALVO_SOFT_EXTENDED)
#define TALVO_HARDWARE_EXTENDED_TYPE 1
using Extended = long double;
// Constants of the extended type: compile-time ones on the hardware.
#define TALVO_EXTENDED_CONSTEXPR constexpr

inline constexpr Extended kExtendedMax = LDBL_MAX;
inline constexpr Extended kExtendedEpsilon = LDBL_EPSILON;  // 2^-63

inline bool IsNan(Extended x) { return std::isnan(x); }
inline bool IsInf(Extended x) { return std::isinf(x); }
inline bool IsFinite(Extended x) { return std::isfinite(x); }
inline bool SignBit(Extended x) { return std::signbit(x); }
inline Extended Abs(Extended x) { return std::fabs(x); }
inline Extended Floor(Extended x) { return std::floor(x); }
// Halves away from zero.
inline Extended Round(Extended x) { return std::round(x); }
inline Extended NextAfter(Extended x, Extended y) { return std::nextafter(x, y); }
inline long double ToLongDouble(Extended x) { return x; }
#else
using Extended = SoftExtended;
#define TALVO_EXTENDED_CONSTEXPR const

inline constexpr Extended kExtendedMax = SoftExtended::FromBits(0x7FFE, ~uint64_t{0});
inline constexpr Extended kExtendedEpsilon = SoftExtended::FromBits(16383 - 63, uint64_t{1} << 63);

inline bool IsNan(const Extended& x) { return x.IsNan(); }
inline bool IsInf(const Extended& x) { return x.IsInf(); }
inline bool IsFinite(const Extended& x) { return x.IsFinite(); }
inline bool SignBit(const Extended& x) { return x.SignBit(); }
inline Extended Abs(const Extended& x) { return fabs(x); }
inline Extended Floor(const Extended& x) { return floor(x); }
inline Extended Round(const Extended& x) { return round(x); }
inline Extended NextAfter(const Extended& x, const Extended& y) { return nextafter(x, y); }
inline long double ToLongDouble(const Extended& x) { return static_cast<long double>(x); }
#endif

}  // namespace talvo

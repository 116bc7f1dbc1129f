// SPDX-License-Identifier: GPL-3.0-or-later
// The logarithms and exponentials of the growth factor and the derivation,
// in one place. On the desktop they are the C library's extended-precision
// functions. In the WebAssembly build long double is IEEE binary128 in
// software, and that C library's logl/expl/log1pl/expm1l/log10l only compute
// in double precision (expl(711) is already infinite there), so that build
// brings its own binary128 functions (binary128_math.cpp).
#pragma once

#include <cmath>

namespace talvo::math {

#if defined(__EMSCRIPTEN__)

long double Log(long double x);
long double Exp(long double x);
long double Log1p(long double x);
long double Expm1(long double x);
long double Log10(long double x);

#else

inline long double Log(long double x) { return std::log(x); }
inline long double Exp(long double x) { return std::exp(x); }
inline long double Log1p(long double x) { return std::log1p(x); }
inline long double Expm1(long double x) { return std::expm1(x); }
inline long double Log10(long double x) { return std::log10(x); }

#endif

}  // namespace talvo::math

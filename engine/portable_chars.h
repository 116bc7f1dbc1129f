// SPDX-License-Identifier: GPL-3.0-or-later
// Extended numbers written as characters, correctly rounded and never in
// the process locale. The desktop uses std::to_chars. The WebAssembly
// build's C++ library has no floating-point to_chars; there printf's "%Le"
// and "%Lg" serve (that build has no locale but "C", and it is linked with
// full long double printf, which otherwise rounds through double).
#pragma once

#include <charconv>
#include <cstddef>

#if defined(__EMSCRIPTEN__)
#include <cstdio>
#endif

namespace talvo {

// "d.ddd...e+XX" with `decimals` digits after the point; returns the end.
inline char* ScientificChars(char* first, char* last, long double value, int decimals) {
#if defined(__EMSCRIPTEN__)
  const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*Le", decimals, value);
  return n < 0 || first + n >= last ? first : first + n;
#else
  return std::to_chars(first, last, value, std::chars_format::scientific, decimals).ptr;
#endif
}

// The shortest of the fixed and the scientific form with `significant`
// digits, as printf's "%.*g" writes it; returns the end, or first when
// the buffer is too small.
inline char* GeneralChars(char* first, char* last, long double value, int significant) {
#if defined(__EMSCRIPTEN__)
  const int n =
      std::snprintf(first, static_cast<size_t>(last - first), "%.*Lg", significant, value);
  return n < 0 || first + n >= last ? first : first + n;
#else
  const auto [end, error] =
      std::to_chars(first, last, value, std::chars_format::general, significant);
  return error == std::errc() ? end : first;
#endif
}

}  // namespace talvo

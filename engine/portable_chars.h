// SPDX-License-Identifier: GPL-3.0-or-later
// Extended numbers written as characters, correctly rounded and never in
// the process locale. The hardware type uses std::to_chars; the software
// type its own exact conversion (soft_extended.h), which writes the same
// characters.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>

#include "extended.h"

namespace talvo {

#if !defined(TALVO_HARDWARE_EXTENDED_TYPE)
namespace detail {
inline char* CopyChars(char* first, char* last, const std::string& text) {
  if (text.size() >= static_cast<size_t>(last - first)) return first;
  std::memcpy(first, text.data(), text.size());
  return first + text.size();
}
}  // namespace detail
#endif

// "d.ddd...e+XX" with `decimals` digits after the point; returns the end.
inline char* ScientificChars(char* first, char* last, Extended value, int decimals) {
#if defined(TALVO_HARDWARE_EXTENDED_TYPE)
  return std::to_chars(first, last, value, std::chars_format::scientific, decimals).ptr;
#else
  return detail::CopyChars(first, last, ScientificText(value, decimals));
#endif
}

// The shortest of the fixed and the scientific form with `significant`
// digits, as printf's "%.*g" writes it; returns the end, or first when
// the buffer is too small.
inline char* GeneralChars(char* first, char* last, Extended value, int significant) {
#if defined(TALVO_HARDWARE_EXTENDED_TYPE)
  const auto [end, error] =
      std::to_chars(first, last, value, std::chars_format::general, significant);
  return error == std::errc() ? end : first;
#else
  return detail::CopyChars(first, last, GeneralText(value, significant));
#endif
}

}  // namespace talvo

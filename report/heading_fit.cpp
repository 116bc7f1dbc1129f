// SPDX-License-Identifier: GPL-3.0-or-later
// The heading's fit on a printed line.
#include "heading_fit.h"

#include <string_view>

#include "text_layout.h"

namespace talvo {

std::string HeadingFitNote(const std::string& heading, int lineCharacters) {
  std::string_view shown = heading;
  while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
  const size_t count = CharCount(shown);
  // A negative width would turn into a huge size_t in the cast and let every heading fit. Counted
  // as 0, it gives a note for any heading that is not blank.
  const size_t fits = lineCharacters > 0 ? static_cast<size_t>(lineCharacters) : 0;
  if (count <= fits) return {};
  return "Udskriften viser kun de første " + std::to_string(fits) + " af " + std::to_string(count) +
         " tegn";
}

}  // namespace talvo

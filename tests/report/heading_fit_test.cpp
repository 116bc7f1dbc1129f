// SPDX-License-Identifier: GPL-3.0-or-later
// How many characters of a printed line reach the paper, and the heading
// dialog's note for a heading longer than that.
#include "heading_fit.h"

#include <gtest/gtest.h>

#include "page_layout.h"

namespace talvo {
namespace {

TEST(HeadingFit, CharactersOfAPrintedLine) {
  // 1200 dpi: the left margin is 600 pixels.
  const PageLayout a4 = ComputePageLayout(189, 1200, 13699, 0);
  struct Case {
    const char* name;
    int pageWidth, sampleWidth, sampleCharacters, expected;
  } cases[] = {
      {"whole characters", 9600, 1000, 10, 90},
      {"the fraction of a pixel counts over the line", 9583, 10020, 100, 89},
      {"a part of a character is cut off", 9599, 1000, 10, 89},
      {"a page narrower than the margin", 500, 1000, 10, 0},
      {"no width measured", 9600, 0, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineCharacters(a4, c.pageWidth, c.sampleWidth, c.sampleCharacters), c.expected);
  }
}

TEST(HeadingFit, NoteOnlyForAHeadingLongerThanTheLine) {
  struct Case {
    const char* name;
    std::string heading;
    int lineCharacters;
    std::string note;
  } cases[] = {
      {"fits", std::string(89, 'x'), 89, ""},
      {"one character too many", std::string(90, 'x'), 89,
       "Udskriften viser kun de første 89 af 90 tegn"},
      {"blanks at the end show nothing", std::string(89, 'x') + "     ", 89, ""},
      {"Danish letters count once each", "Lån på " + std::string(83, 'x'), 89,
       "Udskriften viser kun de første 89 af 90 tegn"},
      {"an empty heading", "", 89, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HeadingFitNote(c.heading, c.lineCharacters), c.note);
  }
}

}  // namespace
}  // namespace talvo

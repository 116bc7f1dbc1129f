// SPDX-License-Identifier: GPL-3.0-or-later
// Counting the characters of UTF-8 texts, as columns are measured by them.
#include "text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace talvo::test {
namespace {

TEST(CharCount, CountsCharactersNotBytes) {
  const struct {
    std::string text;
    size_t characters;
  } rows[] = {
      {"", 0},
      {"Opgave 1", 8},
      {"Beløb pr. termin: 1.015,09", 26},
      {"1..3 à 100", 10},
      {"ÆØÅæøåÆØÅæøå", 12},       // two bytes each, across the eight-byte steps
      {"€ 5 €", 5},               // three bytes
      {"\xF0\x9F\x93\x88 x", 3},  // four bytes
      {std::string(17, 'a') + "ø", 18},
      {"ø" + std::string(15, 'a'), 16},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(CharCount(row.text), row.characters);
  }
}

}  // namespace
}  // namespace talvo::test

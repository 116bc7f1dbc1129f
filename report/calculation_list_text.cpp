// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the list of calculations.
#include "calculation_list_text.h"

#include "erkl.h"
#include "text_layout.h"

namespace talvo {
namespace {

// A heading is shown on one line: its control characters become blanks.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

std::string Series(const std::string& terms, const std::string& amount) {
  return amount.empty() ? terms : terms + " à " + amount;
}

}  // namespace

std::array<std::string, 5> ListCells(const ListedCalculation& c) {
  const bool known = c.rateMode == kKnownRate;
  return {OneLine(c.heading), known ? c.entries[0] + " %" : std::string("ukendt"),
          Series(c.entries[1], c.entries[2]), Series(c.entries[3], known ? "" : c.entries[4]),
          c.resultLine.empty() ? std::string(kNotCalculatedText) : c.resultLine};
}

std::array<size_t, 5> ListCellWidths(const ListedCalculation& c) {
  const bool known = c.rateMode == kKnownRate;
  // A heading's control characters are one byte each, as their blanks.
  auto series = [](const std::string& terms, const std::string& amount) {
    return amount.empty() ? CharCount(terms)
                          : CharCount(terms) + CharCount(" à ") + CharCount(amount);
  };
  return {CharCount(c.heading), known ? CharCount(c.entries[0]) + 2 : CharCount("ukendt"),
          series(c.entries[1], c.entries[2]), series(c.entries[3], known ? "" : c.entries[4]),
          CharCount(c.resultLine.empty() ? std::string_view(kNotCalculatedText)
                                         : std::string_view(c.resultLine))};
}

std::array<size_t, 5> ListCellBytes(const ListedCalculation& c) {
  const bool known = c.rateMode == kKnownRate;
  auto series = [](const std::string& terms, const std::string& amount) {
    return amount.empty() ? terms.size()
                          : terms.size() + std::string_view(" à ").size() + amount.size();
  };
  return {c.heading.size(), known ? c.entries[0].size() + 2 : std::string_view("ukendt").size(),
          series(c.entries[1], c.entries[2]), series(c.entries[3], known ? "" : c.entries[4]),
          c.resultLine.empty() ? std::string_view(kNotCalculatedText).size() : c.resultLine.size()};
}

std::string ListSummary(size_t count) {
  if (count == 0) {
    return "Ingen beregninger endnu. Hver beregning, der lykkes, kommer på listen.";
  }
  const std::string what = count == 1 ? "1 beregning" : std::to_string(count) + " beregninger";
  return what +
         ", nyeste først. Enter eller dobbeltklik sætter en beregning i felterne og "
         "beregner den.";
}

std::string ListCaption(std::string_view fileName) {
  std::string caption = "Beregninger";
  if (!fileName.empty()) caption += " - " + std::string(fileName);
  return caption;
}

std::string ReplaceUnsavedQuestion(std::string_view fileName) {
  return "Listen har beregninger, der ikke er gemt. Vil du erstatte dem med beregningerne i " +
         std::string(fileName) + "?";
}

std::string OpenProblemText(std::string_view fileName, const FileProblem& problem) {
  return "Beregningerne kan ikke åbnes:\n" + FileProblemText(fileName, problem) +
         "\n\nListen er uændret.";
}

std::string OpenFailedText(std::string_view fileName, std::string_view reason) {
  return "Beregningerne kan ikke åbnes: " + std::string(fileName) + "\n" + std::string(reason) +
         "\n\nListen er uændret.";
}

}  // namespace talvo

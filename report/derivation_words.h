// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation in words: the formula of the calculation's kind in words
// and in symbols, the same with the user's numbers, each step with its
// value, for an unknown rate the equation solved and how the search ended,
// and the sentences below the balance. The numbers come from the core.
//
// Formula texts use a small markup: "^{...}" raises a power and "_{...}"
// lowers an index, and both nest; derivation_text writes them as plain text
// or as HTML.
#pragma once

#include <string>
#include <vector>

#include "derivation.h"
#include "extended.h"

namespace talvo {

struct DerivationStep {
  std::string symbols;  // the operation in symbols, e.g. "t = t · r"
  std::string numbers;  // the operation with the numbers and the factors' values
  Extended value = 0;
  std::string valueText;
};

struct Derivation : DerivationNumbers {
  std::string title;                 // the mode
  std::string kindLine;              // the kind and its term shapes
  std::vector<std::string> words;    // the formula in words (markup)
  std::vector<std::string> symbols;  // each symbol with its value and meaning (markup)
  std::string formula;               // in symbols (markup)
  std::string formulaWithNumbers;    // with the user's numbers (markup)
  std::vector<DerivationStep> steps;
  std::vector<std::string> search;  // unknown rate: the equation and the search's end (markup)
  std::vector<std::string> result;  // the result at full precision and as shown
  std::vector<std::string> notes;   // the balance's verdict (markup)
};

// The derivation of a successful calculation; an invalid record gives an
// invalid derivation.
Derivation BuildDerivation(const CalculationRecord& record);

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation of a calculation: how the shown result was reached. It
// holds the formula of the calculation's kind in words and in symbols, the
// same with the user's numbers, the value of each step in the order the
// formula computes it, for an unknown rate the equation solved and how the
// search ended, and the balance term by term with the sentences below it.
//
// Formula texts use a small markup: "^{...}" raises a power and "_{...}"
// lowers an index, and both nest; the report code writes them as plain text
// or as HTML. The balance keeps one closing balance per term; a whole row is
// made from it on demand, so a table of 10001 terms costs one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calculation_record.h"

namespace talvo {

// The balance is shown for at most this many terms (0 to 10000).
inline constexpr size_t kMaxBalanceRows = 10001;

struct DerivationStep {
  std::string symbols;  // the operation in symbols, e.g. "t = t · r"
  std::string numbers;  // the operation with the numbers and the factors' values
  long double value = 0;
  std::string valueText;
};

// One term of the balance: closing = opening · (1 + r) + paid in − paid out.
struct BalanceRow {
  int64_t term = 0;
  long double opening = 0;
  long double interest = 0;  // opening · r
  bool paysIn = false;
  long double paidIn = 0;
  bool paysOut = false;
  long double paidOut = 0;
  long double closing = 0;
};

// The balance as its table shows it: in whole øre, each term's interest
// rounded to the øre, the amounts paid with two decimals. Rounding leaves a
// small difference at the end; the last term's payment takes it (Uddata, or
// Inddata where nothing is paid out then), so the balance ends at 0 and
// every row adds up in the digits it shows. A difference larger than the
// roundings can make is left standing in the last closing balance. Not used
// when a balance or an amount reaches 1e10, which the table shows without
// decimals.
struct CentBalance {
  bool used = false;
  std::vector<int64_t> closing;  // øre, one per term
  int64_t paidIn = 0;            // øre per input term
  int64_t paidOut = 0;           // øre per output term
  int64_t lastPaidIn = 0;        // øre at the last term, after taking the difference
  int64_t lastPaidOut = 0;
  int64_t difference = 0;  // øre: the last term's payment (in or out) less the regular one
  int64_t remainder = 0;   // øre: a closing balance left after the last term when not taken
};

struct Derivation {
  bool valid = false;  // false until a calculation has succeeded
  CalculationRecord record;
  bool zeroRateForm = false;  // the formula used its form without interest

  std::string title;                 // the mode
  std::string kindLine;              // the kind and its term shapes
  std::vector<std::string> words;    // the formula in words (markup)
  std::vector<std::string> symbols;  // each symbol with its value and meaning (markup)
  std::string formula;               // in symbols (markup)
  std::string formulaWithNumbers;    // with the user's numbers (markup)
  std::vector<DerivationStep> steps;
  std::vector<std::string> search;   // unknown rate: the equation and the search's end (markup)
  std::vector<std::string> result;   // the result at full precision and as shown

  // The balance: the rate it runs at (r, not percent), its first term, the
  // opening balance of that term (0 up to rounding) and one closing balance
  // per term. Empty when it cannot be shown; the notes then say why.
  long double balanceRate = 0;
  int64_t firstTerm = 0;
  long double startBalance = 0;
  std::vector<long double> closing;
  CentBalance cents;               // the balance as the table shows it
  bool noRateFits = false;         // unknown rate: no rate makes the two series equal
  std::vector<std::string> notes;  // sentences below the balance (markup)
};

// The derivation of a successful calculation; an invalid record gives an
// invalid derivation.
Derivation BuildDerivation(const CalculationRecord& record);

// Row i (from 0) of the balance, i below closing.size(): the øre balance
// where it is used, otherwise the balance at full precision.
BalanceRow BalanceRowAt(const Derivation& derivation, size_t i);

}  // namespace talvo

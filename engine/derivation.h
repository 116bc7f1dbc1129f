// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of a derivation: how the shown result was reached. The
// formula of the calculation's kind is evaluated once more with a trace, so
// every step's value is the very value the calculation computed; the
// balance runs term by term; a verdict says what the balance shows and
// holds the numbers its sentences need. The words are the report's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calculation_record.h"
#include "extended.h"
#include "formula.h"

namespace talvo {

// The balance is shown for at most this many terms (0 to 10000).
inline constexpr size_t kMaxBalanceRows = 10001;

// One term of the balance: closing = opening + interest + paid in − paid out.
struct BalanceRow {
  int64_t term = 0;
  Extended opening = 0;
  Extended interest = 0;
  bool paysIn = false;
  Extended paidIn = 0;
  bool paysOut = false;
  Extended paidOut = 0;
  Extended closing = 0;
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

// What the balance shows, or why it cannot, with the numbers its sentences
// print.
struct BalanceVerdict {
  // A range written backwards: the formula counts n of zero or below.
  bool inputReversed = false;
  bool outputReversed = false;
  int64_t inputCount = 0;  // n_ind as the formula counts it
  int64_t outputCount = 0;
  // More terms than the balance shows.
  bool tooManyTerms = false;
  int64_t firstTerm = 0;
  int64_t lastTerm = 0;
  // Known rate: the exact balance, computed back from 0 after the last term.
  bool precisionNote = false;    // the amount's own rounding could grow beyond half an øre
  bool shownIsComputed = false;  // the amount as shown is the computed one within the precision
  Extended shownAmount = 0;
  Extended shownRemainder = 0;  // left after the last term when the shown amount is paid
  bool otherDiffers = false;  // the other rounding (with or without decimals) leaves something else
  std::string otherText;      // that amount as the other rounding shows it
  Extended otherRemainder = 0;
  // Unknown rate: the balance forward from 0 at the rate found.
  Extended endAtFoundRate = 0;
  Extended endAtShownRate = 0;
  bool noRateFits = false;      // the formula cannot reach the given amount at any rate
  Extended valueAtBracket = 0;  // the formula at the search's last bracket
  // The rate is below the zero-rate limit, and the balance runs without interest.
  bool withoutInterest = false;
};

struct DerivationNumbers {
  bool valid = false;  // false until a calculation has succeeded
  CalculationRecord record;
  FormulaTrace trace;         // the formula evaluated at the record's rate
  bool zeroRateForm = false;  // the formula used its form without interest

  // The balance: the rate it runs at (r, not percent), its first term, the
  // opening balance of that term (0 up to rounding) and one closing balance
  // per term at full precision. Empty when it cannot be shown.
  Extended balanceRate = 0;
  int64_t firstTerm = 0;
  Extended startBalance = 0;
  std::vector<Extended> closing;
  CentBalance cents;  // the balance as the table shows it
  BalanceVerdict verdict;
};

// The numbers of a successful calculation's derivation; an invalid record
// gives invalid numbers.
DerivationNumbers ComputeDerivation(const CalculationRecord& record);

// The formula of the record's kind evaluated at a rate (percent), traced.
FormulaTrace TraceFormula(const CalculationRecord& record, Extended ratePercent);

// Row i (from 0) of the balance, i below closing.size(): the øre balance
// where it is used, otherwise the balance at full precision.
BalanceRow BalanceRowAt(const DerivationNumbers& derivation, size_t i);

// The closing balance of every row as the table shows it: in øre where the
// øre balance is used, so a picture of the balance ends where the table
// ends (0.00), not at the full-precision remainder.
std::vector<Extended> ShownClosing(const DerivationNumbers& derivation);

}  // namespace talvo

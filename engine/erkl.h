// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation core: the table of entry fields, the flags around a
// calculation, entry acceptance, the annuity formulas with their driver,
// the rate search and the term table. One object holds all of it; the
// program creates it before its windows and hands it to them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculation_record.h"
#include "extended.h"
#include "formula.h"
#include "panel_display.h"
#include "rate_settling.h"
#include "text_reading.h"

namespace talvo {

namespace search {
struct Bracket;
}

// One entry field: a decimal number (the rate or an amount) or a range of
// terms, with its limits and the accepted text.
struct Felter {
  bool Valid = false;
  bool IsAmount = false;
  Extended Value = 0;
  Extended MinValue = 0;
  Extended MaxValue = 0;
  int32_t FirstTerm = 0;
  int32_t LastTerm = 0;
  int32_t TermLimit = 0;
  std::string LimitsText;
  std::string Text;
};

// Field numbers, in the panel's order.
inline constexpr int kRateField = 1;
inline constexpr int kInputTermsField = 2;
inline constexpr int kInputAmountField = 3;
inline constexpr int kOutputTermsField = 4;
inline constexpr int kOutputAmountField = 5;

// Typing a comma into the rate or an amount field gives the decimal point;
// the term fields keep the comma, which their reading then refuses.
bool TakesDecimalComma(int field);
// The text as typing it into the field would leave it. Pasted text is not
// typed, so the panel enters it as it stands.
std::string AsTyped(int field, std::string text);

// Rate modes.
inline constexpr int kNoMode = 0;
inline constexpr int kKnownRate = 1;
inline constexpr int kUnknownRate = 2;

// The rate search, in percent per term: it tries kTrialRate and
// kLowestTrialRate, steps by kRateStep up to kRateLimit until the formula
// passes the target, then halves the bracket until its width is below
// kRelativePrecision of its upper end (or, from 0, that end is below
// kZeroLimit).
inline TALVO_EXTENDED_CONSTEXPR Extended kTrialRate = 5;
inline TALVO_EXTENDED_CONSTEXPR Extended kLowestTrialRate = 0.01L;
inline TALVO_EXTENDED_CONSTEXPR Extended kRateStep = 10;
inline TALVO_EXTENDED_CONSTEXPR Extended kRateLimit = 10000;
inline TALVO_EXTENDED_CONSTEXPR Extended kZeroLimit = 1e-10L;
inline TALVO_EXTENDED_CONSTEXPR Extended kRelativePrecision = 1e-5L;

// Calculation kinds 1..4 follow the shapes of the two term ranges; kind 5
// is the rate search.
inline constexpr int kRateSearchKind = 5;

// Texts the core shows or writes.
inline constexpr const char* kAmountCaption = "Beløb pr. termin: ";
inline constexpr const char* kRateCaption = "Rentefod pr. termin: ";
inline constexpr const char* kEndTermMissingText = "Angiv slut-termin";
inline constexpr const char* kTermErrorText = "Fejl i angivelse af termin";
inline constexpr const char* kRateLimitText = "Rentefoden er udenfor grænserne (";
inline constexpr const char* kTermLimitText = "Grænsen for antal terminer er ";
inline constexpr const char* kAmountLimitText = "Beløbsgrænserne er sat til ";
inline constexpr const char* kTooLargeNumbersText = "Renteberegningen giver alt for store tal";
inline constexpr const char* kEarliestPayoutText = "Udbetaling kan tidligst begynde ved termin ";
inline constexpr const char* kLeastFinalAmountText = "Slutbeløbet skal være mindst ";
inline constexpr const char* kRateAboveLimitText = "Renten bliver større end 10000 %";

// Whether a report may be made from the fields as they stand: only when
// they, the mode and the term table belong to one successful calculation.
// Otherwise the reason, the first that applies in this order.
enum class ReportBasis {
  kReady,           // the fields hold the last successful calculation's entries and result
  kNoCalculation,   // nothing has been calculated yet
  kFailed,          // the last calculation failed
  kModeChanged,     // the other mode has been chosen since
  kCleared,         // the clear command emptied the fields since
  kEntriesChanged,  // a given field's text differs from what was calculated
  kNotEntered,      // a field shows a text typed since, not yet entered
};

// The column header of the term table.
inline constexpr const char* kTermTableHeader =
    "   Inddata  Termin       Uddata            Inddata  Termin       Uddata";

class Erkl {
 public:
  // Core start: the three string lists exist, every other value is zero,
  // false or empty. The display is the panel the core writes into; without
  // one, nothing is shown.
  explicit Erkl(PanelDisplay* display = nullptr);
  Erkl(const Erkl&) = delete;
  Erkl& operator=(const Erkl&) = delete;

  void SetDisplay(PanelDisplay* display) { display_ = display != nullptr ? display : &silent_; }
  const PanelDisplay* Display() const { return display_; }

  // --- Field table and calculation state ---------------------------------
  std::array<Felter, 11> Fields{};
  int32_t RateMode = kNoMode;
  int32_t FieldCount = 0;
  int32_t CurrentField = 0;
  int32_t UnknownField = 0;
  int32_t CalcKind = 0;
  bool Ready = false;
  bool CalcFailed = false;
  std::string ProblemText;
  std::string EntryText;
  bool TwoDecimals = false;
  bool NoPanelFit = false;
  std::vector<std::string> TermTableLines;
  std::vector<std::string> ReportLines;
  std::vector<std::string> GuideLines;

  // The one way callers choose a mode and enter a text: a mode brings the
  // field table of that mode with nothing accepted; a text is handed to entry
  // acceptance as the panel does for an Enter in that field (readiness is
  // left to the caller, which may enter several fields first). EnterText
  // returns whether the field now holds an accepted entry.
  void ChooseMode(int mode);
  bool EnterText(int field, const std::string& text);
  // The field the user is typing in (a key press in its edit).
  void SelectField(int field) { CurrentField = field; }

  void InitFieldTable(int mode);
  void ResetValidFlags();
  void ClearEntries();
  void UpdateReadiness();
  void ShowProblem(const std::string& text);

  // --- Entry acceptance ----------------------------------------------------
  // Reads a term range; shows its own problem message when it is not read.
  TermRangeReading ParseTermRange(const std::string& text);
  bool CheckLimits();
  void AcceptEntry();

  // --- Annuity formulas and calculation driver -----------------------------
  Extended GrowthFactor(int64_t n, Extended x);
  // Growth factors computed since the core started (for measurements).
  uint64_t GrowthFactorCount = 0;
  int32_t TermShape(int i) const;
  // The known-rate formula kind that fits the shapes of the two term ranges
  // (1..4); the rate search evaluates the same kind.
  int32_t ShapeKind() const {
    return TermShape(kInputTermsField) + 2 * TermShape(kOutputTermsField) - 2;
  }
  void ChooseCalcKind();
  // The accepted range of a term field (2 or 4).
  TermRange Terms(int field) const { return {Fields[field].FirstTerm, Fields[field].LastTerm}; }
  // The formula's inputs as the field table holds them, for CalcKind.
  FormulaInput CurrentFormulaInput() const;
  // With a trace, every growth factor and step result is noted in it.
  Extended EvaluateKind(FormulaTrace* trace = nullptr);
  // Formula evaluations since the core started.
  uint64_t EvaluationCount = 0;
  // For a reader that checks results: the amount a known-rate calculation
  // of the entries as they stand gives, when it succeeds; nothing when it
  // would fail or fault. Changes nothing and shows nothing.
  std::optional<Extended> KnownRateAmount() const;
  // Quicker: bounds of that amount, proven without evaluating the formula
  // (rate_settling.h); where both show the same text, the amount shows it.
  std::optional<ValueBounds> KnownRateAmountBounds() const;
  void Calculate();
  // What the last successful calculation worked with and gave; a failed
  // calculation leaves it as it was.
  CalculationRecord LastCalculation;
  // Whether the report's texts and table belong to that calculation. A
  // text typed but not accepted (or refused) leaves the field table, and so
  // the report, as calculated; where the panel tells what its given fields
  // show (`shown[i - 1]` for field i), one that shows another text than
  // was calculated stops the report too, so the paper never disagrees with
  // the screen.
  ReportBasis CheckReportBasis(const std::vector<std::string>& shown = {}) const;
  // Whether the entries have been cleared since the last successful
  // calculation, which the term table and the derivation still show.
  bool ClearedSinceCalculation() const { return LastCalculation.valid && clearedSinceCalculation_; }

  // --- Rate search -------------------------------------------------------------
  void SearchRate();
  // The bracket (percent) when the last halving stopped.
  Extended SearchLow = 0;
  Extended SearchHigh = 0;
  // For a reader that checks found rates: the rate the search would find
  // for the entries as they stand (shown as FixedText(rate, 10, 3) without
  // its blanks), when that is settled without running the search
  // (rate_settling.h); nothing otherwise. Changes nothing and shows
  // nothing. An estimate of the rate (percent) only makes it quicker.
  std::optional<Extended> SettledRate(Extended estimate = 0) const;
  // Quicker still: bounds of that rate, proven without the search's steps
  // (rate_settling.h); where both show the same text, the rate shows it.
  std::optional<FoundRateBounds> SettledRateBounds(Extended estimate = 0) const;
  // The formula the search tries rates in, for the entries as they stand.
  FormulaInput SearchShape() const;

  // --- Term table ---------------------------------------------------------------
  void BuildTermTable();
  // Builds the term table and has the panel show it.
  void ShowTermTable();
  // A core that only checks entries and results (a calculation file's
  // reader) needs no table: ShowTermTable then does nothing.
  bool TermTableWanted = true;

 private:
  void RecordCalculation(uint64_t evaluations);
  // The rate search around its steps (rate_search_steps.h).
  bool SearchPreconditionsHold();
  void ShowSearchResult(const search::Bracket& bracket);

  bool lastCalculationFailed_ = false;  // set while a calculation runs; a fault leaves it set
  bool clearedSinceCalculation_ = false;

  SilentDisplay silent_;
  PanelDisplay* display_;
};

}  // namespace talvo

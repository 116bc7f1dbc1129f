// SPDX-License-Identifier: GPL-3.0-or-later
// The exponents of the annuity formulas' growth factors (1 + r)^e: one row
// per formula kind, one entry per growth factor by its part in the formula.
// The formula evaluation takes its factors' exponents from here, the rate
// search's settling bounds and approximates the same factors from here, and
// the derivation writes them in symbols and with the user's terms from here,
// so an exponent changed here changes all three alike.
//
// Kinds 1..4 follow the shapes of the two term ranges; the rate search
// (kind 5) evaluates the kind of its ranges' shapes and has no row of its
// own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "calculation_record.h"

namespace talvo {

// The quantities an exponent is written with: the first and last input and
// output terms, and the two counts n_ind = i2 - i1 + 1 and n_ud = o2 - o1 +
// 1 as the formulas count them (zero or below for a range written
// backwards).
enum class TermSymbol : uint8_t { kI1, kI2, kO1, kO2, kNIn, kNOut };

// A growth factor's part in its formula; the trace notes each factor under
// its part.
enum class GrowthRole : uint8_t {
  kMove,      // moves A (kinds 1..3) or the input series' value (kind 4) in time
  kSeries,    // the input series' (1 + r)^e - 1 (kinds 2 and 4)
  kToSpread,  // kind 4: from term 0 to the term before o1
  kAnnuity,   // the annuity's 1 - (1 + r)^e (kinds 3 and 4)
};
inline constexpr std::array<GrowthRole, 4> kGrowthRoles = {
    GrowthRole::kMove, GrowthRole::kSeries, GrowthRole::kToSpread, GrowthRole::kAnnuity};

// A quantity's value at the two ranges, as the derivation names it.
constexpr int64_t TermValue(TermSymbol symbol, const TermRange& input, const TermRange& output) {
  switch (symbol) {
    case TermSymbol::kI1:
      return input.first;
    case TermSymbol::kI2:
      return input.last;
    case TermSymbol::kO1:
      return output.first;
    case TermSymbol::kO2:
      return output.last;
    case TermSymbol::kNIn:
      return input.Count();
    case TermSymbol::kNOut:
      return output.Count();
  }
  return 0;
}

// One exponent, kept two ways. As the derivation writes it: signed
// quantities in order, then a whole constant ("o2 - i1 - 1", "-n_ud"). As
// it is evaluated: a multiple of each of the terms i1, i2, o1 and o2 (the
// counts taken apart) and a whole offset, so that its value is four
// products in 64-bit integers, exact for any term of the 32-bit entry
// range. The operators below, with which the table is written, keep the
// two in step (and the table's check below holds them to it). One that is
// not used belongs to a factor its kind does not have. An exponent of
// more than kMaxTerms quantities does not compile.
struct FormulaExponent {
  struct Term {
    bool negative = false;
    TermSymbol symbol = TermSymbol::kI1;
  };
  static constexpr size_t kMaxTerms = 3;

  bool used = false;
  std::array<Term, kMaxTerms> terms{};
  size_t termCount = 0;
  int32_t constant = 0;
  std::array<int32_t, 4> multiples{};  // of i1, i2, o1, o2
  int32_t offset = 0;

  constexpr int64_t Value(const TermRange& input, const TermRange& output) const {
    return multiples[0] * input.first + multiples[1] * input.last + multiples[2] * output.first +
           multiples[3] * output.last + offset;
  }

  // How the table below is written: o2 - i1 - 1, -n_ud.
  static constexpr FormulaExponent Of(TermSymbol symbol) {
    FormulaExponent e;
    e.used = true;
    e.terms[0] = {false, symbol};
    e.termCount = 1;
    switch (symbol) {
      case TermSymbol::kI1:
      case TermSymbol::kI2:
      case TermSymbol::kO1:
      case TermSymbol::kO2:  // in the order of the multiples
        e.multiples[static_cast<size_t>(symbol)] = 1;
        break;
      case TermSymbol::kNIn:  // i2 - i1 + 1
        e.multiples = {-1, 1, 0, 0};
        e.offset = 1;
        break;
      case TermSymbol::kNOut:  // o2 - o1 + 1
        e.multiples = {0, 0, -1, 1};
        e.offset = 1;
        break;
    }
    return e;
  }
  constexpr FormulaExponent operator-() const {
    FormulaExponent e = *this;
    for (size_t k = 0; k < termCount; ++k) e.terms[k].negative = !terms[k].negative;
    e.constant = -constant;
    for (int32_t& m : e.multiples) m = -m;
    e.offset = -offset;
    return e;
  }
  constexpr FormulaExponent operator-(const FormulaExponent& quantity) const {
    FormulaExponent e = *this;
    for (size_t k = 0; k < quantity.termCount; ++k) {
      e.terms[e.termCount] = quantity.terms[k];
      e.terms[e.termCount++].negative = !quantity.terms[k].negative;
    }
    e.constant -= quantity.constant;
    for (size_t k = 0; k < multiples.size(); ++k) e.multiples[k] -= quantity.multiples[k];
    e.offset -= quantity.offset;
    return e;
  }
  constexpr FormulaExponent operator-(int32_t c) const {
    FormulaExponent e = *this;
    e.constant -= c;
    e.offset -= c;
    return e;
  }
};

// The growth factors of one kind, by their part; a part the kind lacks is
// not used.
struct KindExponents {
  FormulaExponent move{}, series{}, toSpread{}, annuity{};

  constexpr const FormulaExponent& Of(GrowthRole role) const {
    switch (role) {
      case GrowthRole::kMove:
        return move;
      case GrowthRole::kSeries:
        return series;
      case GrowthRole::kToSpread:
        return toSpread;
      case GrowthRole::kAnnuity:
        return annuity;
    }
    return annuity;
  }
};

// The table, kinds 1..4. Each formula moves the input amounts to the output
// terms at rate r, x = 1 + r:
//   1  one term to one term: A x^move;
//   2  a series to one term: A x^move (x^series - 1) / r;
//   3  one term to a series: A x^move r / (1 - x^annuity);
//   4  a series to a series: A x^move (x^series - 1) / r, times
//      x^toSpread r / (1 - x^annuity).
inline constexpr std::array<KindExponents, 4> kFormulaExponents = [] {
  constexpr FormulaExponent i1 = FormulaExponent::Of(TermSymbol::kI1);
  constexpr FormulaExponent i2 = FormulaExponent::Of(TermSymbol::kI2);
  constexpr FormulaExponent o1 = FormulaExponent::Of(TermSymbol::kO1);
  constexpr FormulaExponent o2 = FormulaExponent::Of(TermSymbol::kO2);
  constexpr FormulaExponent nIn = FormulaExponent::Of(TermSymbol::kNIn);
  constexpr FormulaExponent nOut = FormulaExponent::Of(TermSymbol::kNOut);
  return std::array<KindExponents, 4>{{
      // 1: A over the terms from i1 to o2.
      {.move = o2 - i1},
      // 2: the series' end value at i2, moved on to o2.
      {.move = o2 - i2, .series = nIn},
      // 3: A moved to the term before o1, spread over the n_ud output terms.
      {.move = o1 - i1 - 1, .annuity = o1 - o2 - 1},
      // 4: the series' value at term 0, moved to the term before o1, spread.
      {.move = -i2, .series = nIn, .toSpread = o1 - 1, .annuity = -nOut},
  }};
}();

// The table's check: each exponent's value, taken quantity by quantity as
// written, is the value of its multiples, at ranges of every shape.
constexpr bool ExponentsAsWritten() {
  constexpr std::array<std::array<TermRange, 2>, 4> kRanges = {{
      {{{3, 3}, {10, 10}}},
      {{{-7, 12}, {5, 5}}},
      {{{20, 20}, {-4, 31}}},
      {{{9, 2}, {100, 57}}},
  }};
  for (const KindExponents& kind : kFormulaExponents) {
    for (const GrowthRole role : kGrowthRoles) {
      const FormulaExponent& e = kind.Of(role);
      for (const auto& [input, output] : kRanges) {
        int64_t written = e.constant;
        for (size_t k = 0; k < e.termCount; ++k) {
          const int64_t v = TermValue(e.terms[k].symbol, input, output);
          written += e.terms[k].negative ? -v : v;
        }
        if (written != e.Value(input, output)) return false;
      }
    }
  }
  return true;
}
static_assert(ExponentsAsWritten());

// The row of a formula kind, 1..4.
constexpr const KindExponents& FormulaExponentsOf(int32_t kind) {
  return kFormulaExponents.at(static_cast<size_t>(kind - 1));
}

// How many growth factors the four kinds have, and their exponents one
// after another: for a bound over every kind.
inline constexpr size_t kGrowthFactorCount = [] {
  size_t n = 0;
  for (const KindExponents& kind : kFormulaExponents) {
    for (const GrowthRole role : kGrowthRoles) n += kind.Of(role).used ? 1 : 0;
  }
  return n;
}();
inline constexpr std::array<FormulaExponent, kGrowthFactorCount> kAllGrowthExponents = [] {
  std::array<FormulaExponent, kGrowthFactorCount> all{};
  size_t n = 0;
  for (const KindExponents& kind : kFormulaExponents) {
    for (const GrowthRole role : kGrowthRoles) {
      if (kind.Of(role).used) all[n++] = kind.Of(role);
    }
  }
  return all;
}();

// The largest |exponent| of any growth factor of any kind at these ranges:
// a bound on the factors of whichever kind the ranges' shapes choose.
constexpr int64_t LargestGrowthExponent(const TermRange& input, const TermRange& output) {
  int64_t largest = 0;
  for (const FormulaExponent& e : kAllGrowthExponents) {
    const int64_t n = e.Value(input, output);
    largest = std::max(largest, n < 0 ? -n : n);
  }
  return largest;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// Settling the end of the rate search. The search (rate_search_steps.h)
// is deterministic: its bracket follows from the answers "is the target
// reached at this trial rate?", one per trial rate. Settling runs the very
// same steps, but answers without evaluating the formula wherever the
// answer is proven:
//
//  1. For the entries settled here (both ranges forwards, the repayment
//     after the payout, the repayment's total at least the payout's), the
//     exact value of every formula kind, G(rate), never falls as the rate
//     grows. With x = 1 + r and the terms i1..i2 and o1..o2:
//       kind 1  A x^(o1-i2)
//       kind 2  A x^(o2-i2) (1 + x + ... + x^(nIn-1))
//       kind 3  A x^(o1-i1) / (1 + x^-1 + ... + x^-(nOut-1))
//       kind 4  A x^(o1-i2) (1 + ... + x^(nIn-1)) / (1 + ... + x^-(nOut-1))
//     with o1 >= i2 and o1 >= i1: numerators that grow, denominators that
//     fall (the formulas of kFormulaExponents, formula_exponents.h, with
//     their powers of x gathered). The forms without interest below
//     kZeroRate give G(0), the least value.
//  2. The computed value f(rate) is within a relative kErrorBound of
//     G(rate) on every rate up to `top`, where |n ln(1 + r)| <= kLogBound
//     for every growth factor's exponent n (so no factor is too large and
//     no product overflows; LargestGrowthExponent bounds the n). Each
//     growth factor is within about (|n| + |n ln(1 + r)|) ulp of its exact
//     value; a factor's difference from 1 loses at most 1/ln(1 + r) <= 1e7
//     ulp above kZeroRate; with two such differences in kind 4 and the
//     other operations that is below 2e-11 while the C library's logl and
//     expl are within a few ulp (they are within one or two), and below
//     kErrorBound while they are within some hundreds.
//  3. So where one evaluation gives f(high) >= target (1 + 4 kErrorBound),
//     every rate from high to top gives f >= target: the target is reached
//     there. Where f(low) <= target (1 - 4 kErrorBound), no rate up to low
//     reaches it.
//
//  4. A side is proven without evaluating f as well: ln G in double
//     precision (ApproxLogRepayment) is within kApproxLogError of the
//     exact ln G at every rate up to top. Each of its terms is a product
//     of at most kLogBound in magnitude, or the logarithm of one, rounded
//     to 2^-52 after log1p, expm1 and log within a few ulp, and the series
//     and annuity terms go through expm1, so nothing is lost to
//     cancellation. Where ln G - ln target in double is kLogMargin or more,
//     G >= target (1 + 4 kErrorBound), so f >= target as in 3; where it is
//     -kLogMargin or less, f < target. Only the rates where neither holds
//     are evaluated.
//
// A double-precision root of the closed forms aims low and high closely
// around the crossing, so the steps of the search meet trial rates between
// them seldom; those are evaluated exactly, as the search evaluates them.
// A repayment that falls with the rate, a proof that fails, or an
// evaluation that fails or faults leaves the search to run itself.
#include "rate_settling.h"

#include <algorithm>
#include <cmath>

#include "float_fault.h"
#include "formula_exponents.h"
#include "rate_search_steps.h"

namespace talvo {
namespace {

TALVO_EXTENDED_CONSTEXPR Extended kErrorBound = 1e-9L;
TALVO_EXTENDED_CONSTEXPR Extended kLogBound = 2900;
// How far ln G in double precision may be from the exact ln G (point 4):
// the terms' rounding comes to some 1e-12; this leaves room for a C
// library whose functions are off by tens of ulp.
constexpr double kApproxLogError = 1e-10;
// ln G - ln target beyond which a side is proven: ln(1 + 4 kErrorBound),
// which is below 4 kErrorBound, and the double's error.
TALVO_EXTENDED_CONSTEXPR double kLogMargin = 4 * static_cast<double>(kErrorBound) + kApproxLogError;
// Below this rate (percent) ln G in double may take the other side of the
// zero-rate forms' boundary than f does: only f tells there.
TALVO_EXTENDED_CONSTEXPR Extended kLowestApproxRate = 2 * kZeroRate * 100;

// An evaluation on the way failed or faulted, or the proof does not hold:
// only the search itself can tell how it ends.
struct Unsettled {};

Extended Repayment(FormulaInput in, Extended rate) {
  in.ratePercent = rate;
  const FormulaValue value = EvaluateFormula(in);
  if (value.tooLarge) throw Unsettled{};
  return value.value;
}

// ln G at a rate and its slope by ln rate, in double precision: only to aim
// the proof, never a part of it.
struct LogValue {
  double value = 0;
  double slope = 0;  // d ln G / d ln rate
};

LogValue ApproxLogRepayment(const FormulaInput& in, double lnA, double rate) {
  const double r = rate / 100;
  if (in.kind != 1 && r < static_cast<double>(kZeroRate)) {
    const auto nIn = static_cast<double>(in.input.Count());
    const auto nOut = static_cast<double>(in.output.Count());
    const double zero[] = {0, 0, nIn, 1 / nOut, nIn / nOut};
    return {lnA + std::log(zero[in.kind]), 0};
  }
  const double lr = std::log1p(r);
  const double perLr = r / (1 + r);  // d lr / d ln rate
  LogValue v{lnA, 0};
  // x^e, with x = 1 + r.
  auto power = [&](double e) {
    v.value += e * lr;
    v.slope += e * perLr;
  };
  // x^n - 1 = E, E = expm1(n lr): ln E, with the slope n (E + 1) / E by lr.
  auto series = [&](double n) {
    const double t = n * lr;
    if (t > 40) return power(n);  // E + 1 and E agree to 1e-17
    const double E = std::expm1(t);
    v.value += std::log(E);
    v.slope += n * (E + 1) / E * perLr;
  };
  // 1 / (1 - x^-m) = (M + 1) / M, M = expm1(m lr): m lr - ln M, with the
  // slope -m / M by lr.
  auto annuity = [&](double m) {
    const double t = m * lr;
    if (t > 40) return;  // 1 to 1e-17
    const double M = std::expm1(t);
    v.value += t - std::log(M);
    v.slope -= m / M * perLr;
  };
  auto rate1 = [&](double sign) {
    v.value += sign * std::log(r);
    v.slope += sign;
  };
  // The kind's growth factors, their exponents from its row of
  // kFormulaExponents: the plain powers as one (kind 4's x^move x^toSpread
  // is x^(move + toSpread), its sum taken exactly), the series' x^n - 1,
  // the r that the series divides by and the annuity multiplies by (they
  // cancel in kind 4), and the annuity's 1 / (1 - x^-m) with m = -e.
  auto factors = [&](const KindExponents& kind) {
    auto exponent = [&in](const FormulaExponent& e) { return e.Value(in.input, in.output); };
    power(static_cast<double>(exponent(kind.move) + exponent(kind.toSpread)));
    if (kind.series.used) series(static_cast<double>(exponent(kind.series)));
    const int rPower = (kind.annuity.used ? 1 : 0) - (kind.series.used ? 1 : 0);
    if (rPower != 0) rate1(static_cast<double>(rPower));
    if (kind.annuity.used) annuity(static_cast<double>(-exponent(kind.annuity)));
  };
  // Each kind's row as a constant, which the compiler folds into the sums.
  switch (in.kind) {
    case 1:
      factors(kFormulaExponents[0]);
      break;
    case 2:
      factors(kFormulaExponents[1]);
      break;
    case 3:
      factors(kFormulaExponents[2]);
      break;
    default:
      factors(kFormulaExponents[3]);
      break;
  }
  return v;
}

// Which side of the target the search's value is on at a rate up to top,
// by ln G in double precision (point 4): 1 at or above, -1 below, 0 where
// only f can tell.
class ApproxSides {
 public:
  ApproxSides(const FormulaInput& in, Extended target)
      : in_(in),
        lnA_(std::log(static_cast<double>(in.inputAmount))),
        logTarget_(std::log(static_cast<double>(target))) {}

  // ln G - ln target at the rate, in double precision.
  double LogRatio(Extended rate) const {
    return ApproxLogRepayment(in_, lnA_, static_cast<double>(rate)).value - logTarget_;
  }
  int Side(Extended rate) const {
    if (rate < kLowestApproxRate) return 0;
    const double h = LogRatio(rate);
    return h >= kLogMargin ? 1 : h <= -kLogMargin ? -1 : 0;
  }

 private:
  const FormulaInput& in_;
  double lnA_;
  double logTarget_;
};

// The rate (percent) where G reaches the target, roughly, and how steeply
// ln G rises with ln rate there; nothing when no rate up to the limit
// reaches it or G does not rise there.
struct Crossing {
  double rate = 0;
  double elasticity = 0;
};

std::optional<Crossing> ApproxCrossing(const FormulaInput& in, Extended target, double estimate) {
  const double lnA = std::log(static_cast<double>(in.inputAmount));
  const double logTarget = std::log(static_cast<double>(target));
  auto h = [&](double rate) {
    LogValue v = ApproxLogRepayment(in, lnA, rate);
    v.value -= logTarget;
    return v;
  };
  if (!(h(0).value < -1e-12)) return std::nullopt;  // reached at no interest at all
  // Newton's steps in ln rate from the estimate (or 1 %), kept inside the
  // bracket [a, b] of the crossing by halving once b is past it.
  const double limit = 2 * static_cast<double>(kRateLimit);
  double a = 0, b = limit;
  bool past = false;  // whether b is at or past the crossing
  double bSlope = 0;  // the slope at b
  double x = estimate > 0 && estimate < limit ? estimate : 1;
  for (int i = 0; i < 200; ++i) {
    const LogValue hx = h(x);
    if (!std::isfinite(hx.value) || !std::isfinite(hx.slope)) return std::nullopt;
    if (hx.value < 0) {
      a = x;
    } else {
      b = x, past = true, bSlope = hx.slope;
    }
    if (!past && a >= limit) return std::nullopt;
    // Halved to a hair: the crossing is where G jumps (at kZeroRate) or
    // Newton's steps did not come close.
    if (past && b - a <= 1e-12 * b) {
      if (!(bSlope > 0)) return std::nullopt;
      return Crossing{b, bSlope};
    }
    if (hx.slope > 0) {
      const double next = x * std::exp(-hx.value / hx.slope);
      // A Newton step this small leaves an error of its square.
      if (std::fabs(next - x) <= 1e-7 * x) return Crossing{next, hx.slope};
      if (next > a && next < b) {
        x = next;
        continue;
      }
    }
    x = past ? 0.5 * (a + b) : std::min(8 * x, limit);
  }
  return std::nullopt;
}

// Whether every growth factor's |n ln(1 + r)| stays within kLogBound at
// rates up to this one (percent); in double precision, with room for its
// rounding.
bool WithinLogBound(const FormulaInput& in, Extended rate) {
  const auto largest = static_cast<double>(LargestGrowthExponent(in.input, in.output));
  return largest * std::log1p(static_cast<double>(rate) / 100) <=
         static_cast<double>(kLogBound) * (1 - 1e-12);
}

// Rates settled without evaluation: up to low the target is not reached,
// from high to top it is. A repayment at or above `above` at a rate up to
// top proves its side from there, as one at or below `below` does.
struct Proven {
  Extended low = 0;
  Extended high = 0;
  Extended top = 0;
  Extended above = 0;
  Extended below = 0;

  // The side of the target proven at a trial rate: 1 reached, -1 not
  // reached, 0 not proven.
  int Side(Extended rate) const {
    if (rate >= high && rate <= top) return 1;
    if (rate > 0 && rate <= low) return -1;
    return 0;
  }
};

std::optional<Proven> Prove(const FormulaInput& in, Extended target, Extended estimate) {
  const std::optional<Crossing> crossing =
      ApproxCrossing(in, target, static_cast<double>(estimate));
  if (!crossing) return std::nullopt;
  // ln G rises by the elasticity times the relative width: 5 kErrorBound
  // at low and high clears the margins of 4 and the double's error.
  double width = 5 * static_cast<double>(kErrorBound) / crossing->elasticity;
  const ApproxSides sides(in, target);
  for (int attempt = 0; attempt < 3 && width < 0.5; ++attempt, width *= 16) {
    Proven p;
    p.above = target * (1 + 4 * kErrorBound);
    p.below = target * (1 - 4 * kErrorBound);
    p.low = static_cast<Extended>(crossing->rate * (1 - width));
    p.high = static_cast<Extended>(crossing->rate * (1 + width));
    // The search's stepping stops at the first step from high on.
    p.top = p.high + kRateStep + 1;
    if (!WithinLogBound(in, p.top)) return std::nullopt;
    // Each side by ln G in double, or by f where that cannot tell.
    const int highSide = sides.Side(p.high), lowSide = sides.Side(p.low);
    const bool high = highSide > 0 || (highSide == 0 && Repayment(in, p.high) >= p.above);
    const bool low = lowSide < 0 || (lowSide == 0 && Repayment(in, p.low) <= p.below);
    if (high && low) return p;
  }
  return std::nullopt;
}

// Stand-ins for the values at the two first trial rates.
struct TrialValues {
  Extended lowest = 0;  // at kLowestTrialRate
  Extended trial = 0;   // at kTrialRate
};

// Where the search's values at the two first trial rates are proven to rise
// from the lowest to the other, values that do, with the lowest on its
// proven side of the target; nothing where f must tell. Both rates are up
// to top, where f is within kErrorBound of G: a rise of G by 4 kErrorBound
// or more is a rise of f.
std::optional<TrialValues> ProvenTrials(const FormulaInput& in, Extended target, const Proven& p) {
  if (kTrialRate > p.top) return std::nullopt;
  int lowest = p.Side(kLowestTrialRate);
  const int trial = p.Side(kTrialRate);
  if (lowest < 0 && trial > 0) return TrialValues{-HUGE_VALL, HUGE_VALL};
  const ApproxSides sides(in, target);
  if (lowest == 0) lowest = sides.Side(kLowestTrialRate);
  if (lowest == 0) return std::nullopt;
  const double rise = sides.LogRatio(kTrialRate) - sides.LogRatio(kLowestTrialRate);
  if (!(rise >= 4 * static_cast<double>(kErrorBound) + 2 * kApproxLogError)) return std::nullopt;
  // Below the target, or at it; the other above both.
  return TrialValues{lowest < 0 ? -HUGE_VALL : target, HUGE_VALL};
}

// Whether the target is reached at a rate between the proven ones, as the
// search evaluates it; a repayment beyond a margin proves more rates. Kept
// apart from the steps, which seldom come here.
[[gnu::noinline]] bool ReachedWhereUnproven(const FormulaInput& shape, Extended target,
                                            Extended rate, Proven& p) {
  if (rate <= p.top) {
    const int side = ApproxSides(shape, target).Side(rate);
    if (side > 0) p.high = std::min(p.high, rate);
    if (side < 0) p.low = std::max(p.low, rate);
    if (side != 0) return side > 0;
  }
  const Extended value = Repayment(shape, rate);
  if (rate <= p.top) {
    if (value >= p.above) p.high = std::min(p.high, rate);
    if (value <= p.below) p.low = std::max(p.low, rate);
  }
  return search::Reached(true, target, value);
}

// What is proven about the search for these entries before its steps:
// the rates on each side of the target, and the first two trial rates
// where they are proven too. Nothing where the search may fail or fault,
// or the proof does not hold.
struct ProvenSearch {
  Proven proven;
  std::optional<TrialValues> trials;
};

std::optional<ProvenSearch> ProveSearch(const FormulaInput& shape, Extended target,
                                        Extended estimate) {
  const TermRange in = shape.input, out = shape.output;
  const int64_t nIn = in.Count(), nOut = out.Count();
  if (shape.kind < 1 || shape.kind > 4 || nIn < 1 || nOut < 1 || out.first < in.last ||
      out.first < in.first || !(shape.inputAmount > 0) || !(target > 0)) {
    return std::nullopt;
  }
  // The search's preconditions, as it computes them.
  if (CheckedMul(shape.inputAmount, static_cast<Extended>(nIn)) >
      CheckedMul(target, static_cast<Extended>(nOut))) {
    return std::nullopt;
  }
  const std::optional<Proven> proven = Prove(shape, target, estimate);
  if (!proven) return std::nullopt;
  return ProvenSearch{*proven, ProvenTrials(shape, target, *proven)};
}

}  // namespace

std::optional<SearchEnd> SettleRateSearch(const FormulaInput& shape, Extended repayment,
                                          Extended estimate) {
  const Extended target = repayment;
  try {
    const std::optional<ProvenSearch> search = ProveSearch(shape, target, estimate);
    if (!search) return std::nullopt;
    Proven p = search->proven;  // kept at hand: the steps consult it at every trial rate
    // The two first trial rates tell the direction by their values' order,
    // and the lower one whether the target is reached already. Where both
    // are proven, values in that order and on the lower one's side stand
    // for them.
    const std::optional<TrialValues>& trials = search->trials;
    auto repaymentAt = [&](Extended rate) {
      if (trials) return rate == kTrialRate ? trials->trial : trials->lowest;
      return Repayment(shape, rate);
    };
    auto reached = [&](bool rising, Extended rate) {
      if (!rising) throw Unsettled{};  // the proof is of a rising repayment
      if (const int side = p.Side(rate); side != 0) return side > 0;
      return ReachedWhereUnproven(shape, target, rate, p);
    };
    auto failed = [] { return false; };  // a failing evaluation throws
    Extended rate = 0;
    search::Bracket bracket;
    if (!search::StepToTarget<search::PlainArithmetic>(target, rate, bracket, repaymentAt, reached,
                                                       failed)) {
      return std::nullopt;
    }
    // The halving starts from [0, hi]: while the lower end is 0, each trial
    // rate is the upper end halved, exactly, and where that is proven to
    // reach the target it becomes the upper end. Those steps are taken
    // here at once, as the halving would take them one by one.
    while (bracket.rising && bracket.lo == 0) {
      const Extended half = bracket.hi / 2;
      if (p.Side(half) <= 0 || half < 2 * kZeroLimit) break;
      bracket.hi = half;
    }
    search::HalveBracket<search::PlainArithmetic>(rate, bracket, reached, failed);
    return SearchEnd{bracket.lo, bracket.hi};
  } catch (const Unsettled&) {
    return std::nullopt;
  } catch (const FloatFault&) {
    return std::nullopt;
  }
}

std::optional<ValueBounds> BoundFormulaValue(const FormulaInput& in) {
  if (in.kind < 1 || in.kind > 4 || in.input.Count() < 1 || in.output.Count() < 1 ||
      !(in.inputAmount > 0) || !(in.ratePercent >= kLowestApproxRate)) {
    return std::nullopt;
  }
  // Points 2 and 4 hold for every shape of the ranges: only the rising of
  // G with the rate needs the repayment after the payout.
  if (!WithinLogBound(in, in.ratePercent)) return std::nullopt;
  const double lnA = std::log(static_cast<double>(in.inputAmount));
  const double logValue = ApproxLogRepayment(in, lnA, static_cast<double>(in.ratePercent)).value;
  if (!(logValue < 690)) return std::nullopt;  // beyond a double; and any amount shown
  // f within kErrorBound of G, G within kApproxLogError (and exp's ulp) of
  // the double's exp: 2 kErrorBound covers both.
  const Extended value = std::exp(logValue);
  return ValueBounds{value * (1 - 2 * kErrorBound), value * (1 + 2 * kErrorBound)};
}

// The search's steps need not be taken to know where the found rate lies.
// With the direction proven rising, every trial rate up to low answers "not
// reached" and every one from high to top "reached"; the stepping stops at
// a reached rate below high + kRateStep < top. The halving keeps a reached
// upper end hi, so hi > low, and a lower end lo that is not reached, so lo
// < high; it stops (never at zero, as hi > low > kZeroLimit) once hi - lo
// < kRelativePrecision hi. The middle of [lo, hi] is then above hi (1 -
// P / 2) > low (1 - P / 2) and below lo + P hi / 2 < high (1 + P / (2 (1 -
// P))), with P = kRelativePrecision; 1e-15 more on each side covers the
// roundings of the steps' arithmetic.
std::optional<FoundRateBounds> BoundFoundRate(const FormulaInput& shape, Extended repayment,
                                              Extended estimate) {
  try {
    const std::optional<ProvenSearch> search = ProveSearch(shape, repayment, estimate);
    if (!search || !search->trials) return std::nullopt;
    const Proven& p = search->proven;
    if (!(p.top < kRateLimit) || !(p.low > 4 * kZeroLimit)) return std::nullopt;
    TALVO_EXTENDED_CONSTEXPR Extended P = kRelativePrecision, kRounding = 1e-15L;
    return FoundRateBounds{p.low * (1 - P / 2) * (1 - kRounding),
                           p.high * (1 + P / (2 * (1 - P))) * (1 + kRounding)};
  } catch (const Unsettled&) {
    return std::nullopt;
  } catch (const FloatFault&) {
    return std::nullopt;
  }
}

}  // namespace talvo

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
//     fall. The forms without interest below kZeroRate give G(0), the
//     least value.
//  2. The computed value f(rate) is within a relative kErrorBound of
//     G(rate) on every rate up to `top`, where |n ln(1 + r)| <= kLogBound
//     for every growth factor's exponent n (so no factor is too large and
//     no product overflows). Each growth factor is within about
//     (|n| + |n ln(1 + r)|) ulp of its exact value; a factor's difference
//     from 1 loses at most 1/ln(1 + r) <= 1e7 ulp above kZeroRate; with two
//     such differences in kind 4 and the other operations that is below
//     2e-11 while the C library's logl and expl are within a few ulp (they
//     are within one or two), and below kErrorBound while they are within
//     some hundreds.
//  3. So where one evaluation gives f(high) >= target (1 + 4 kErrorBound),
//     every rate from high to top gives f >= target: the target is reached
//     there. Where f(low) <= target (1 - 4 kErrorBound), no rate up to low
//     reaches it.
//
// A double-precision root of the closed forms aims low and high closely
// around the crossing, so the steps of the search meet trial rates between
// them seldom; those are evaluated exactly, as the search evaluates them.
// The two trial rates that decide the direction are always evaluated. A
// repayment that falls with the rate, a proof that fails, or an evaluation
// that fails or faults leaves the search to run itself.
#include "rate_settling.h"

#include <algorithm>
#include <cmath>

#include "float_fault.h"
#include "rate_search_steps.h"

namespace talvo {
namespace {

constexpr long double kErrorBound = 1e-9L;
constexpr long double kLogBound = 2900;

// An evaluation on the way failed or faulted, or the proof does not hold:
// only the search itself can tell how it ends.
struct Unsettled {};

long double Repayment(FormulaInput in, long double rate) {
  in.ratePercent = rate;
  const FormulaValue value = EvaluateFormula(in);
  if (value.tooLarge) throw Unsettled{};
  return value.value;
}

// ln(e^x - 1) for x > 0, without overflow.
double LogExpm1(double x) {
  return x > 40 ? x + std::log1p(-std::exp(-x)) : std::log(std::expm1(x));
}

// ln G(rate) in double precision: only to aim the proof, never its part.
double ApproxLogRepayment(const FormulaInput& in, double rate) {
  const double r = rate / 100;
  const double A = static_cast<double>(in.inputAmount);
  const auto i1 = static_cast<double>(in.input.first), i2 = static_cast<double>(in.input.last);
  const auto o1 = static_cast<double>(in.output.first), o2 = static_cast<double>(in.output.last);
  const auto nIn = static_cast<double>(in.input.Count());
  const auto nOut = static_cast<double>(in.output.Count());
  const bool zeroRate = r < static_cast<double>(kZeroRate);
  const double lr = std::log1p(r);
  switch (in.kind) {
    case 1:
      return std::log(A) + (o2 - i1) * lr;
    case 2:
      return zeroRate ? std::log(nIn * A)
                      : std::log(A) + (o2 - i2) * lr + LogExpm1(nIn * lr) - std::log(r);
    case 3:
      return zeroRate ? std::log(A / nOut)
                      : std::log(A) + (o1 - i1 - 1) * lr + std::log(r) -
                            std::log(-std::expm1(-nOut * lr));
    default:
      return zeroRate ? std::log(nIn * A / nOut)
                      : std::log(A) + (o1 - 1 - i2) * lr + LogExpm1(nIn * lr) -
                            std::log(-std::expm1(-nOut * lr));
  }
}

// The rate (percent) where G reaches the target, roughly, and how steeply
// ln G rises with ln rate there; nothing when no rate up to the limit
// reaches it.
struct Crossing {
  double rate = 0;
  double elasticity = 0;
};

std::optional<Crossing> ApproxCrossing(const FormulaInput& in, long double target) {
  const double logTarget = std::log(static_cast<double>(target));
  auto h = [&](double rate) { return ApproxLogRepayment(in, rate) - logTarget; };
  double a = 0, fa = h(a);
  if (!(fa < -1e-12)) return std::nullopt;  // reached at no interest at all
  double b = 1, fb = h(b);
  const double limit = 2 * static_cast<double>(kRateLimit);
  while (fb < 0) {
    if (b >= limit) return std::nullopt;
    b = std::min(8 * b, limit);
    fb = h(b);
  }
  if (!std::isfinite(fa) || !std::isfinite(fb)) return std::nullopt;
  // Regula falsi, Illinois: the end that stays twice has its value halved.
  double c = b;
  int kept = 0;  // -1: a stayed last time, 1: b stayed
  for (int i = 0; i < 200 && b - a > 1e-14 * b; ++i) {
    c = (a * fb - b * fa) / (fb - fa);
    if (!(c > a && c < b)) c = 0.5 * (a + b);
    const double fc = h(c);
    if (!std::isfinite(fc)) return std::nullopt;
    if (fc == 0) break;
    if (fc > 0) {
      b = c, fb = fc;
      if (kept == -1) fa /= 2;
      kept = -1;
    } else {
      a = c, fa = fc;
      if (kept == 1) fb /= 2;
      kept = 1;
    }
  }
  const double step = 1e-4;
  const double elasticity = (h(c * (1 + step)) - h(c * (1 - step))) / (2 * step);
  if (!(c > 0) || !(elasticity > 0) || !std::isfinite(elasticity)) return std::nullopt;
  return Crossing{c, elasticity};
}

// The largest |exponent| of a growth factor of the kind.
int64_t LargestExponent(const FormulaInput& in) {
  const int64_t i1 = in.input.first, i2 = in.input.last, o1 = in.output.first, o2 = in.output.last;
  int64_t n = 0;
  for (const int64_t e : {o2 - i1, o2 - i2, in.input.Count(), o1 - i1 - 1, o1 - o2 - 1, i2, o1 - 1,
                          in.output.Count()}) {
    n = std::max(n, e < 0 ? -e : e);
  }
  return n;
}

// Rates settled without evaluation: up to low the target is not reached,
// from high to top it is.
struct Proven {
  long double low = 0;
  long double high = 0;
  long double top = 0;
};

std::optional<Proven> Prove(const FormulaInput& in, long double target) {
  const std::optional<Crossing> crossing = ApproxCrossing(in, target);
  if (!crossing) return std::nullopt;
  const auto largest = static_cast<long double>(LargestExponent(in));
  const long double above = target * (1 + 4 * kErrorBound);
  const long double below = target * (1 - 4 * kErrorBound);
  double width = 8 * static_cast<double>(kErrorBound) / crossing->elasticity;
  for (int attempt = 0; attempt < 3 && width < 0.5; ++attempt, width *= 16) {
    Proven p;
    p.low = static_cast<long double>(crossing->rate * (1 - width));
    p.high = static_cast<long double>(crossing->rate * (1 + width));
    // The search's stepping stops at the first step from high on.
    p.top = p.high + kRateStep + 1;
    if (largest * std::log1p(p.top / 100) > kLogBound) return std::nullopt;
    if (Repayment(in, p.high) >= above && Repayment(in, p.low) <= below) return p;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SearchEnd> SettleRateSearch(const FormulaInput& shape, long double repayment) {
  const TermRange in = shape.input, out = shape.output;
  const int64_t nIn = in.Count(), nOut = out.Count();
  if (shape.kind < 1 || shape.kind > 4 || nIn < 1 || nOut < 1 || out.first < in.last ||
      out.first < in.first || !(shape.inputAmount > 0) || !(repayment > 0)) {
    return std::nullopt;
  }
  const long double target = repayment;
  try {
    // The search's preconditions, as it computes them.
    if (CheckedMul(shape.inputAmount, static_cast<long double>(nIn)) >
        CheckedMul(target, static_cast<long double>(nOut))) {
      return std::nullopt;
    }
    const std::optional<Proven> proven = Prove(shape, target);
    if (!proven) return std::nullopt;
    auto repaymentAt = [&](long double rate) { return Repayment(shape, rate); };
    auto reached = [&](bool rising, long double rate) {
      if (!rising) throw Unsettled{};  // the proof is of a rising repayment
      if (rate >= proven->high && rate <= proven->top) return true;
      if (rate > 0 && rate <= proven->low) return false;
      return search::Reached(rising, target, Repayment(shape, rate));
    };
    auto failed = [] { return false; };  // a failing evaluation throws
    long double rate = 0;
    search::Bracket bracket;
    if (!search::StepToTarget(target, rate, bracket, repaymentAt, reached, failed)) {
      return std::nullopt;
    }
    search::HalveBracket(rate, bracket, reached, failed);
    return SearchEnd{bracket.lo, bracket.hi};
  } catch (const Unsettled&) {
    return std::nullopt;
  } catch (const FloatFault&) {
    return std::nullopt;
  }
}

}  // namespace talvo

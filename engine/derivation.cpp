// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation of a calculation. The formula is evaluated once more on a
// scratch core, with a trace, so every step's value is the very value the
// calculation computed; the texts only write those values out. The balance
// runs once over the terms; what another amount per output term would leave
// follows from the same pass, because the balance is linear in that amount.
#include "derivation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "erkl.h"
#include "float_fault.h"
#include "number_text.h"
#include "portable_math.h"
#include "text_reading.h"

namespace talvo {
namespace {

std::string Num(long double v) { return StepValueText(v); }
// An operand inside an expression: a negative value goes in brackets.
std::string Operand(long double v) {
  if (!(v < 0)) return Num(v);
  std::string text(1, '(');
  text += Num(v);
  text += ')';
  return text;
}
std::string Int(int64_t v) { return IntegerText(v, 0); }
std::string Pow(const std::string& base, const std::string& exponent) {
  return base + "^{" + exponent + "}";
}

bool Reversed(int64_t first, int64_t last) { return first > last; }

// The pieces that fill a formula: the growth base and the rate (symbols or
// numbers), the input amount, the exponents and the counts.
struct FormulaParts {
  std::string g, r, A;
  std::string e1, e2, e3;  // the exponents, in the order the kind uses them
  std::string nIn, nOut;
};

FormulaParts SymbolParts(int kind) {
  FormulaParts p{"(1 + r)", "r", "A", "", "", "", "n_{ind}", "n_{ud}"};
  switch (kind) {
    case 1:
      p.e1 = "o_{2} - i_{1}";
      break;
    case 2:
      p.e1 = "o_{2} - i_{2}";
      break;
    case 3:
      p.e1 = "o_{1} - i_{1} - 1";
      p.e2 = "o_{1} - o_{2} - 1";
      break;
    default:
      p.e1 = "-i_{2}";
      p.e2 = "o_{1} - 1";
      p.e3 = "-n_{ud}";
      break;
  }
  return p;
}

FormulaParts NumberParts(const CalculationRecord& c, const std::string& g, const std::string& r) {
  const int64_t i1 = c.inputFirst, i2 = c.inputLast, o1 = c.outputFirst, o2 = c.outputLast;
  const int64_t nIn = i2 - i1 + 1, nOut = o2 - o1 + 1;
  FormulaParts p{g, r, Num(c.inputAmount), "", "", "", Int(nIn), Int(nOut)};
  switch (c.kind) {
    case 1:
      p.e1 = Int(o2 - i1);
      break;
    case 2:
      p.e1 = Int(o2 - i2);
      break;
    case 3:
      p.e1 = Int(o1 - i1 - 1);
      p.e2 = Int(o1 - o2 - 1);
      break;
    default:
      p.e1 = Int(-i2);
      p.e2 = Int(o1 - 1);
      p.e3 = Int(-nOut);
      break;
  }
  return p;
}

// The right-hand side of the kind's formula.
std::string FormulaRhs(int kind, bool zeroRate, const FormulaParts& p) {
  if (zeroRate) {
    if (kind == 2) return p.nIn + " · " + p.A;
    if (kind == 3) return p.A + " / " + p.nOut;
    return p.nIn + " · " + p.A + " / " + p.nOut;
  }
  switch (kind) {
    case 1:
      return p.A + " · " + Pow(p.g, p.e1);
    case 2:
      return p.A + " · " + Pow(p.g, p.e1) + " · (" + Pow(p.g, p.nIn) + " - 1) / " + p.r;
    case 3:
      return p.A + " · " + Pow(p.g, p.e1) + " · " + p.r + " / (1 - " + Pow(p.g, p.e2) + ")";
    default:
      return p.A + " · " + Pow(p.g, p.e1) + " · (" + Pow(p.g, p.nIn) + " - 1) / " + p.r + " · " +
             Pow(p.g, p.e2) + " · " + p.r + " / (1 - " + Pow(p.g, p.e3) + ")";
  }
}

const char* KindLine(int kind) {
  switch (kind) {
    case 1:
      return "Beregningsart 1: én termin Inddata til én termin Uddata";
    case 2:
      return "Beregningsart 2: en serie Inddata til én termin Uddata";
    case 3:
      return "Beregningsart 3: én termin Inddata til en serie Uddata";
    default:
      return "Beregningsart 4: en serie Inddata til en serie Uddata";
  }
}

std::vector<std::string> Words(int kind, bool zeroRate, bool unknownRate) {
  std::vector<std::string> w;
  switch (kind) {
    case 1:
      w.emplace_back(
          "Beløbet A ved termin i_{1} flyttes til termin o_{2}: frem med renters rente, eller "
          "tilbage ved diskontering, når o_{2} ligger før i_{1}.");
      break;
    case 2:
      w.emplace_back(
          "Inddata-serien opsamles til sin sidste termin i_{2} som A · ((1 + r)^{n_{ind}} - 1) / r, "
          "og summen flyttes derefter til termin o_{2}.");
      break;
    case 3:
      w.emplace_back(
          "Inddata-beløbet flyttes til termin o_{1} - 1, én termin før den første Uddata-termin, "
          "og deles i n_{ud} lige store beløb i terminerne o_{1} til o_{2} med faktoren "
          "r / (1 - (1 + r)^{-n_{ud}}).");
      break;
    default:
      w.emplace_back(
          "Inddata-seriens værdi ved termin 0 findes, flyttes til termin o_{1} - 1 og deles i "
          "n_{ud} lige store beløb i terminerne o_{1} til o_{2} med faktoren "
          "r / (1 - (1 + r)^{-n_{ud}}).");
      break;
  }
  if (zeroRate) {
    switch (kind) {
      case 2:
        w.emplace_back("Rentefoden er under 0.00001 %, så der regnes uden rente: B er summen n_{ind} · A.");
        break;
      case 3:
        w.emplace_back("Rentefoden er under 0.00001 %, så der regnes uden rente: A deles ligeligt, B = A / n_{ud}.");
        break;
      default:
        w.emplace_back(
            "Rentefoden er under 0.00001 %, så der regnes uden rente: hele Inddata fordeles ligeligt, "
            "B = n_{ind} · A / n_{ud}.");
        break;
    }
  }
  if (unknownRate) {
    w.emplace_back("Rentefoden r er ukendt: den søges, så formlen giver netop det givne Uddata-beløb B.");
  }
  return w;
}

std::vector<std::string> Symbols(const CalculationRecord& c, long double r) {
  const bool known = c.rateMode == kKnownRate;
  const int64_t i1 = c.inputFirst, i2 = c.inputLast, o1 = c.outputFirst, o2 = c.outputLast;
  std::vector<std::string> s;
  s.push_back("r = " + Num(c.rate) + " / 100 = " + Num(r) +
              (known ? " (rentefod pr. termin)" : " (den fundne rentefod pr. termin)"));
  s.push_back("A = " + Num(c.inputAmount) + " (Inddata, beløb pr. termin)");
  if (i1 == i2) {
    s.push_back("i_{1} = " + Int(i1) + " (Inddata, termin)");
  } else {
    s.push_back("i_{1} = " + Int(i1) + ", i_{2} = " + Int(i2) + ", n_{ind} = i_{2} - i_{1} + 1 = " +
                Int(i2 - i1 + 1) + " (Inddata, terminer)");
  }
  if (o1 == o2) {
    s.push_back("o_{1} = o_{2} = " + Int(o2) + " (Uddata, termin)");
  } else {
    s.push_back("o_{1} = " + Int(o1) + ", o_{2} = " + Int(o2) + ", n_{ud} = o_{2} - o_{1} + 1 = " +
                Int(o2 - o1 + 1) + " (Uddata, terminer)");
  }
  s.push_back(known ? std::string("B (Uddata, beløb pr. termin) beregnes")
                    : "B = " + Num(c.outputAmount) + " (Uddata, beløb pr. termin)");
  return s;
}

// The kind's formula evaluated at a rate (percent) on a scratch core, with
// every factor and step noted.
FormulaTrace Evaluate(const CalculationRecord& c, long double ratePercent) {
  Erkl scratch;
  scratch.Fields[kRateField].Value = ratePercent;
  scratch.Fields[kInputTermsField].FirstTerm = c.inputFirst;
  scratch.Fields[kInputTermsField].LastTerm = c.inputLast;
  scratch.Fields[kInputAmountField].Value = c.inputAmount;
  scratch.Fields[kOutputTermsField].FirstTerm = c.outputFirst;
  scratch.Fields[kOutputTermsField].LastTerm = c.outputLast;
  scratch.CalcKind = c.kind;
  FormulaTrace trace;
  scratch.EvaluateKind(&trace);
  return trace;
}

DerivationStep Step(std::string symbols, std::string numbers, long double value) {
  return {std::move(symbols), std::move(numbers), value, Num(value)};
}

// The steps in the order the formula computes them, with the traced values.
std::vector<DerivationStep> Steps(const CalculationRecord& c, const FormulaTrace& t,
                                  const std::string& g, long double r) {
  const FormulaParts p = NumberParts(c, g, Num(r));
  const auto& f = t.factors;
  const auto& s = t.steps;
  const std::string rt = Num(r);
  // The three shapes a step's numbers take: x grown by (1 + r)^e, x times
  // the series factor (1 + r)^n - 1, x divided by 1 - (1 + r)^e; each
  // written out, then with the factor's value.
  const auto Grown = [&](const std::string& e, long double factor, const std::string& x) {
    return Pow(g, e) + " · " + x + " = " + Operand(factor) + " · " + x;
  };
  const auto SeriesFactor = [&](long double x, long double factor) {
    return Operand(x) + " · (" + Pow(g, p.nIn) + " - 1) = " + Operand(x) + " · " +
           Operand(CheckedSub(factor, 1.0L));
  };
  const auto AnnuityDivisor = [&](long double x, const std::string& e, long double factor) {
    return Operand(x) + " / (1 - " + Pow(g, e) + ") = " + Operand(x) + " / " +
           Operand(CheckedSub(1.0L, factor));
  };
  std::vector<DerivationStep> steps;
  if (f.empty()) {  // the forms without interest
    if (c.kind == 2) steps.push_back(Step("B = n_{ind} · A", p.nIn + " · " + p.A, s[0]));
    if (c.kind == 3) steps.push_back(Step("B = A / n_{ud}", p.A + " / " + p.nOut, s[0]));
    if (c.kind == 4) {
      steps.push_back(Step("P = n_{ind} · A", p.nIn + " · " + p.A, s[0]));
      steps.push_back(Step("B = P / n_{ud}", Operand(s[0]) + " / " + p.nOut, s[1]));
    }
    return steps;
  }
  switch (c.kind) {
    case 1:
      steps.push_back(Step("B = (1 + r)^{o_{2} - i_{1}} · A",
                           Grown(p.e1, f[0], p.A), s[0]));
      break;
    case 2:
      steps.push_back(Step("t = (1 + r)^{o_{2} - i_{2}} · A",
                           Grown(p.e1, f[0], p.A), s[0]));
      steps.push_back(Step("t = t · ((1 + r)^{n_{ind}} - 1)",
                           SeriesFactor(s[0], f[1]),
                           s[1]));
      steps.push_back(Step("B = t / r", Operand(s[1]) + " / " + rt, s[2]));
      break;
    case 3:
      steps.push_back(Step("t = (1 + r)^{o_{1} - i_{1} - 1} · A",
                           Grown(p.e1, f[0], p.A), s[0]));
      steps.push_back(Step("t = t · r", Operand(s[0]) + " · " + rt, s[1]));
      steps.push_back(Step("B = t / (1 - (1 + r)^{o_{1} - o_{2} - 1})",
                           AnnuityDivisor(s[1], p.e2, f[1]),
                           s[2]));
      break;
    default:
      steps.push_back(Step("P = (1 + r)^{-i_{2}} · A",
                           Grown(p.e1, f[0], p.A), s[0]));
      steps.push_back(Step("P = P · ((1 + r)^{n_{ind}} - 1)",
                           SeriesFactor(s[0], f[1]),
                           s[1]));
      steps.push_back(Step("P = P / r", Operand(s[1]) + " / " + rt, s[2]));
      steps.push_back(Step("t = (1 + r)^{o_{1} - 1} · P",
                           Grown(p.e2, f[2], Operand(s[2])),
                           s[3]));
      steps.push_back(Step("t = t · r", Operand(s[3]) + " · " + rt, s[4]));
      steps.push_back(Step("B = t / (1 - (1 + r)^{-n_{ud}})",
                           AnnuityDivisor(s[4], p.e3, f[3]),
                           s[5]));
      break;
  }
  return steps;
}

// The rate (r, not percent) that the balance runs at: the formula's own,
// which is zero where the formula used its form without interest.
long double BalanceRate(long double ratePercent, bool zeroRateForm) {
  return zeroRateForm ? 0.0L : ratePercent / 100.0L;
}

// Known rate: the closing balances from the last term back to the first,
// starting from 0 after the last term; each step undoes one term,
// opening = (closing - paid in + paid out) / (1 + r). Run forward from 0,
// the balance would carry every rounding of the amount with compound
// interest to the last term (over 10000 terms at 5 % a factor of 1e212);
// run backward, errors shrink with each term, and the opening balance that
// it reaches before the first term (0 up to rounding) checks the amount.
// unitOut is what one unit per output term amounts to after the last term;
// the balance being linear in the amount paid out, another amount B' ends
// at -(B' - B) * unitOut.
struct BackwardRun {
  long double start = 0;
  long double unitOut = 0;
};

// One stretch of terms high down to low, each paying the same: every
// closing balance is kept, and the opening balance of term low returned.
// (A function of its own, so the balance stays in a register.)
[[gnu::noinline]] long double UndoStretch(long double* at, int64_t high, int64_t low, long double balance,
                        long double undo, long double discount) {
  for (int64_t t = high; t >= low; --t) {
    at[t] = balance;
    balance = (balance + undo) * discount;
  }
  return balance;
}

BackwardRun RunBackward(const CalculationRecord& c, int64_t b, int64_t e, long double r,
                        std::vector<long double>& closing) {
  const int64_t i1 = c.inputFirst, i2 = c.inputLast, o1 = c.outputFirst, o2 = c.outputLast;
  const long double discount = 1.0L / (1.0L + r);
  closing.resize(static_cast<size_t>(e - b + 1));
  long double* const at = closing.data() - b;  // at[t]: the closing balance of term t
  long double balance = 0;
  // Stretches of terms with the same payments, from the last term down, so
  // the loop over the terms only adds and discounts.
  for (int64_t t = e; t >= b;) {
    const bool in = i1 <= t && t <= i2;
    const bool out = o1 <= t && t <= o2;
    const int64_t low = std::max({b, in ? i1 : (t > i2 ? i2 + 1 : b), out ? o1 : (t > o2 ? o2 + 1 : b)});
    const long double undo = (out ? c.outputAmount : 0.0L) - (in ? c.inputAmount : 0.0L);
    balance = UndoStretch(at, t, low, balance, undo, discount);
    t = low - 1;
  }
  // One unit per output term, carried with interest to the last term:
  // (1 + r)^(e - o2) ((1 + r)^n - 1) / r, or n without interest.
  const long double nOut = static_cast<long double>(o2 - o1 + 1);
  const long double unit =
      r == 0 ? nOut
             : math::Exp(static_cast<long double>(e - o2) * math::Log1p(r)) *
                   math::Expm1(nOut * math::Log1p(r)) / r;
  return {balance, unit};
}

// Unknown rate: the balances forward from 0 at the found rate with the
// given amount, as the definition reads; what they leave after the last term
// is the search's own imprecision. The final balance at a second rate r2
// comes from the same pass.
long double RunForward(const CalculationRecord& c, int64_t b, int64_t e, long double r,
                       long double r2, std::vector<long double>& closing) {
  const int64_t i1 = c.inputFirst, i2 = c.inputLast, o1 = c.outputFirst, o2 = c.outputLast;
  const long double A = c.inputAmount;
  const long double B = c.outputAmount;
  const long double g = 1.0L + r, g2 = 1.0L + r2;
  closing.resize(static_cast<size_t>(e - b + 1));
  long double balance = 0, balance2 = 0;
  for (int64_t t = b; t <= e; ++t) {
    const long double in = i1 <= t && t <= i2 ? A : 0.0L;
    const long double out = o1 <= t && t <= o2 ? B : 0.0L;
    balance = balance * g + in - out;
    balance2 = balance2 * g2 + in - out;
    closing[static_cast<size_t>(t - b)] = balance;
  }
  return balance2;
}

// The øre balance, forward from 0 at the balance's rate. Each term's
// interest is rounded to the øre (half away from zero), so a row adds up in
// whole øre. The roundings leave at most half an øre per rounding, carried
// with interest to the end; a difference within that bound (and the exact
// balance's own end, exactEnd) is taken by the last term's payment.
constexpr long double kCentLimit = 1e12L;  // øre: 1e10, from where the table shows no decimals

bool WithinCents(long double v) { return std::fabs(v) < kCentLimit; }

CentBalance RunCents(const CalculationRecord& c, int64_t b, int64_t e, long double r, long double exactEnd) {
  CentBalance cents;
  const long double in = std::round(c.inputAmount * 100.0L);
  const long double out = std::round(c.outputAmount * 100.0L);
  if (!WithinCents(in) || !WithinCents(out) || !std::isfinite(r)) return cents;
  cents.paidIn = static_cast<int64_t>(in);
  cents.paidOut = static_cast<int64_t>(out);
  cents.closing.resize(static_cast<size_t>(e - b + 1));
  int64_t balance = 0;
  long double bound = 0;  // øre
  for (int64_t t = b; t <= e; ++t) {
    const bool paysIn = c.inputFirst <= t && t <= c.inputLast;
    const bool paysOut = c.outputFirst <= t && t <= c.outputLast;
    const long double interest = std::round(static_cast<long double>(balance) * r);
    if (!WithinCents(interest)) return {};
    balance += static_cast<int64_t>(interest) + (paysIn ? cents.paidIn : 0) - (paysOut ? cents.paidOut : 0);
    if (!WithinCents(static_cast<long double>(balance))) return {};
    bound = bound * (1.0L + r) + 0.5L * (1 + (paysIn ? 1 : 0) + (paysOut ? 1 : 0));
    cents.closing[static_cast<size_t>(t - b)] = balance;
  }
  cents.used = true;
  cents.lastPaidIn = cents.paidIn;
  cents.lastPaidOut = cents.paidOut;
  const int64_t left = balance;
  if (left != 0 && static_cast<long double>(std::llabs(left)) <= bound + std::fabs(exactEnd) * 100.0L + 1.0L) {
    // The last term pays out in the balance's closing, or else it pays in.
    if (c.outputFirst <= e && e <= c.outputLast) {
      cents.lastPaidOut += left;
      cents.difference = left;
    } else {
      cents.lastPaidIn -= left;
      cents.difference = -left;
    }
    cents.closing.back() = 0;
  } else {
    cents.remainder = left;
  }
  return cents;
}

long double ValueOfText(const std::string& text) { return ReadDecimal(text).value; }

std::string Remainder(long double value) {
  return std::isfinite(value) ? RemainderText(value) : std::string("et tal for stort til at vises");
}

void AddBalance(Derivation& d) {
  const CalculationRecord& c = d.record;
  const bool known = c.rateMode == kKnownRate;
  d.balanceRate = BalanceRate(c.rate, d.zeroRateForm);

  // Reversed ranges: the formula counts n of zero or below, which no series
  // of payments at given terms can show.
  const bool inReversed = Reversed(c.inputFirst, c.inputLast);
  const bool outReversed = Reversed(c.outputFirst, c.outputLast);
  if (inReversed || outReversed) {
    std::string sentence;
    if (inReversed) {
      sentence += "Inddata er skrevet baglæns (" + c.inputTermsText + "), så formlen regner med n_{ind} = " +
                  Int(static_cast<int64_t>(c.inputLast) - c.inputFirst + 1) + ". ";
    }
    if (outReversed) {
      sentence += "Uddata er skrevet baglæns (" + c.outputTermsText + "), så formlen regner med n_{ud} = " +
                  Int(static_cast<int64_t>(c.outputLast) - c.outputFirst + 1) + ". ";
    }
    sentence +=
        "Det svarer ikke til betalinger i bestemte terminer, så saldoen termin for termin kan ikke "
        "vises. Formlen og trinene ovenfor viser, hvordan resultatet fremkommer.";
    d.notes.push_back(sentence);
    return;
  }

  const int64_t b = std::min<int64_t>(c.inputFirst, c.outputFirst);
  const int64_t e = std::max<int64_t>(c.inputLast, c.outputLast);
  if (static_cast<uint64_t>(e - b + 1) > kMaxBalanceRows) {
    d.notes.push_back("Terminerne går fra " + Int(b) + " til " + Int(e) + ", i alt " + Int(e - b + 1) +
                      " terminer; saldoen vises for højst " + Int(kMaxBalanceRows) +
                      " terminer. Formlen og trinene ovenfor viser, hvordan resultatet fremkommer.");
    return;
  }

  d.firstTerm = b;
  const std::string last = Int(e);
  if (known) {
    const BackwardRun run = RunBackward(c, b, e, d.balanceRate, d.closing);
    d.startBalance = run.start;
    d.cents = RunCents(c, b, e, d.balanceRate, 0.0L);
    d.notes.push_back("Med det beregnede beløb i fuld præcision, " + Num(c.outputAmount) +
                      " pr. termin, starter saldoen i " + BalanceAmountText(run.start) +
                      " før termin " + Int(b) + " og ender i " + BalanceAmountText(d.closing.back()) +
                      " efter termin " + last + ".");
    // How far the computed amount can be from the exact one: its growth
    // factors carry the error of their logarithms, up to (terms) x ln(1 + r)
    // units of the last digit.
    const long double amountError =
        std::numeric_limits<long double>::epsilon() * std::fabs(c.outputAmount) *
        (4.0L + 4.0L * static_cast<long double>(e - b + 1) * math::Log1p(d.balanceRate));
    // Half a cent: beyond it the amount's own error would show at the end.
    if (amountError * run.unitOut > 0.005L) {
      d.notes.push_back(
          "Over så mange terminer vokser selv beløbets afrunding i de sidste cifre med renters rente "
          "til mere end en halv øre, så saldoen er regnet baglæns fra 0 efter termin " + last + ".");
    }
    auto sameAmount = [&](long double amount) {
      return std::fabs(amount - c.outputAmount) <= amountError;
    };
    auto remainder = [&](long double amount) { return -(amount - c.outputAmount) * run.unitOut; };
    const std::string shown = c.outputAmountText;
    const long double shownAmount = ValueOfText(shown);
    if (sameAmount(shownAmount)) {
      d.notes.push_back("Det viste beløb " + shown +
                        " er det beregnede beløb inden for regnenøjagtigheden, så saldoen ender som ovenfor.");
    } else {
      d.notes.push_back("Betales det viste beløb " + shown + " pr. termin i stedet, ender saldoen på " +
                        Remainder(remainder(shownAmount)) + " efter termin " + last + ".");
    }
    const std::string other = FormatAmount(0, !c.twoDecimals, c.outputAmount);
    const long double otherAmount = ValueOfText(other);
    if (otherAmount != shownAmount && !sameAmount(otherAmount)) {
      d.notes.push_back(std::string(c.twoDecimals ? "Uden decimaler, " : "Med to decimaler, ") +
                        other + " pr. termin, ender den på " + Remainder(remainder(otherAmount)) +
                        ".");
    }
  } else {
    const long double shownRate = BalanceRate(ValueOfText(c.rateText), d.zeroRateForm);
    const long double endAtShownRate = RunForward(c, b, e, d.balanceRate, shownRate, d.closing);
    const long double end = d.closing.back();
    // No rate fits when the formula at the two ends of the search's last
    // bracket leaves the given amount outside: the search stopped at its
    // limit, not at a solution.
    const long double low = Evaluate(c, c.searchLow).steps.back();
    const long double high = Evaluate(c, c.searchHigh).steps.back();
    d.noRateFits = c.outputAmount < std::min(low, high) || c.outputAmount > std::max(low, high);
    d.cents = RunCents(c, b, e, d.balanceRate, d.noRateFits ? 0.0L : end);
    std::string sentence = "Ved den fundne rentefod i fuld præcision, " + Num(c.rate) +
                           " %, ender saldoen på " + Remainder(end) + " efter termin " + last + ".";
    if (d.noRateFits) {
      sentence += " Ingen rentefod gør de to rækker lige store: ved søgningens sidste interval giver "
                  "formlen " + Num(low) + ", og det givne beløb er " + c.outputAmountText +
                  ", så saldoen kan ikke ende i 0.";
    } else if (Remainder(end) != "0.00") {
      sentence +=
          " Rentefoden er kun fundet med en relativ nøjagtighed på 0.00001, så saldoen ender ikke "
          "helt i 0.";
    }
    d.notes.push_back(sentence);
    d.notes.push_back("Ved den viste rentefod, " + c.rateText + " %, ender saldoen på " +
                      Remainder(endAtShownRate) + " efter termin " + last + ".");
  }
  if (d.zeroRateForm && c.rate > 0) {
    d.notes.push_back("Rentefoden er under 0.00001 %, så saldoen regnes uden rente, som formlen gør.");
  }
}

}  // namespace

Derivation BuildDerivation(const CalculationRecord& record) {
  Derivation d;
  d.record = record;
  if (!record.valid || record.kind < 1 || record.kind > 4) return d;
  d.valid = true;
  const CalculationRecord& c = record;
  const bool known = c.rateMode == kKnownRate;

  const FormulaTrace trace = Evaluate(c, c.rate);
  d.zeroRateForm = trace.factors.empty();
  const long double r = c.rate / 100.0L;
  const std::string g = Num(1.0L + r);

  d.title = known ? "Rente med kendt rentefod" : "Rente med ukendt rentefod";
  d.kindLine = KindLine(c.kind);
  d.words = Words(c.kind, d.zeroRateForm, !known);
  d.symbols = Symbols(c, r);
  d.formula = "B = " + FormulaRhs(c.kind, d.zeroRateForm, SymbolParts(c.kind));
  d.formulaWithNumbers = "B = " + FormulaRhs(c.kind, d.zeroRateForm, NumberParts(c, g, Num(r)));
  d.steps = Steps(c, trace, g, r);
  const long double value = trace.steps.back();

  if (known) {
    d.result.push_back("Resultat: B = " + Num(value) + ", vist som " + c.outputAmountText + ".");
  } else {
    // The equation keeps r open; every other symbol has its number.
    FormulaParts open = NumberParts(c, "(1 + r)", "r");
    d.search.push_back("Ligningen, der er løst: " + Num(c.outputAmount) + " = " +
                       FormulaRhs(c.kind, false, open));
    d.search.push_back(
        "Søgningen prøver 5 % og 0.01 %, går frem i skridt på 10 %, til formlen når B, og halverer "
        "derefter intervallet, til dets bredde er under 0.00001 af den øvre grænse.");
    d.search.push_back("Sidste interval: " + Num(c.searchLow) + " % til " + Num(c.searchHigh) + " %.");
    d.search.push_back("Antal beregninger af formlen: " + Int(static_cast<int64_t>(c.evaluations)) + ".");
    d.result.push_back("Resultat: r = " + Num(c.rate) + " % (midten af intervallet), vist som " +
                       c.rateText + " %.");
    d.result.push_back("Ved den fundne rentefod giver formlen " + Num(value) + "; det givne beløb er " +
                       c.outputAmountText + ".");
  }
  AddBalance(d);
  return d;
}

BalanceRow BalanceRowAt(const Derivation& d, size_t i) {
  const CalculationRecord& c = d.record;
  BalanceRow row;
  row.term = d.firstTerm + static_cast<int64_t>(i);
  if (d.cents.used) {
    const CentBalance& cents = d.cents;
    const bool last = i + 1 == cents.closing.size();
    const int64_t opening = i == 0 ? 0 : cents.closing[i - 1];
    row.paysIn = c.inputFirst <= row.term && row.term <= c.inputLast;
    row.paysOut = c.outputFirst <= row.term && row.term <= c.outputLast;
    const int64_t in = row.paysIn ? (last ? cents.lastPaidIn : cents.paidIn) : 0;
    const int64_t out = row.paysOut ? (last ? cents.lastPaidOut : cents.paidOut) : 0;
    const int64_t closing = cents.closing[i];
    // The interest is what makes the row add up: the rounded interest the
    // run added, in whole øre.
    const auto kr = [](int64_t ore) { return static_cast<long double>(ore) / 100.0L; };
    row.opening = kr(opening);
    row.interest = kr(closing - opening - in + out);
    row.paidIn = kr(in);
    row.paidOut = kr(out);
    row.closing = kr(closing);
    return row;
  }
  row.opening = i == 0 ? d.startBalance : d.closing[i - 1];
  row.interest = row.opening * d.balanceRate;
  row.paysIn = c.inputFirst <= row.term && row.term <= c.inputLast;
  row.paidIn = row.paysIn ? c.inputAmount : 0.0L;
  row.paysOut = c.outputFirst <= row.term && row.term <= c.outputLast;
  row.paidOut = row.paysOut ? c.outputAmount : 0.0L;
  row.closing = d.closing[i];
  return row;
}

}  // namespace talvo

// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation's words. Each formula kind is one row of a table: its kind
// line, its words, its formula as a template and its steps; the numbers are
// the core's, written as the steps show values. The growth factors'
// exponents, in symbols and with the user's terms, are written from the
// core's table (formula_exponents.h), which the formula evaluates with.
#include "derivation_words.h"

#include <array>
#include <cmath>

#include "erkl.h"
#include "float_fault.h"
#include "formula_exponents.h"
#include "number_text.h"

namespace talvo {
namespace {

// The texts built here take their non-integer values through this one function, so a value
// repeated in the symbols, the steps and the result reads the same in each place.
std::string Num(Extended v) { return StepValueText(v); }
// An operand inside an expression: a negative value goes in brackets.
std::string Operand(Extended v) {
  // Written as a negated comparison so that a NaN, for which v < 0 is false, goes out without
  // brackets, as zero and positive values do.
  if (!(v < 0)) return Num(v);
  // (Built up in place: GCC 12 warns falsely on "(" + text + ")".)
  std::string text(1, '(');
  text += Num(v);
  text += ')';
  return text;
}
std::string Int(int64_t v) { return IntegerText(v, 0); }
// The braces keep a signed or several-digit exponent together: base 1.25 and exponent -2 give
// 1.25^{-2}.
std::string Pow(const std::string& base, const std::string& exponent) {
  return base + "^{" + exponent + "}";
}

// The pieces that fill a formula template: the growth base and the rate
// (symbols or numbers), the input amount, the exponent of each growth
// factor by its role (empty where the kind has no such factor), and the
// two counts.
struct FormulaParts {
  // Finished text, not values: the same template becomes symbols, numbers or a mix of both
  // depending on what is put here.
  std::string g, r, A;
  // Indexed by the role's enum value, so the roles must stay numbered from 0 without gaps as
  // kGrowthRoles grows.
  std::array<std::string, kGrowthRoles.size()> e;
  std::string nIn, nOut;

  const std::string& Exponent(GrowthRole role) const { return e[static_cast<size_t>(role)]; }
};

// How a step's numbers read: the previous step's value (x) or A grown by a
// factor, times the series factor, times or divided by r, divided by the
// annuity's 1 - (1 + r)^e, or the forms without interest.
enum class Shape {
  kGrownA,
  kGrownPrevious,
  kSeries,
  kTimesR,
  kByR,
  kAnnuity,
  kCountTimesA,
  kAByCount,
  kPreviousByCount
};

// A row whose shape has no growth factor keeps the default role. Steps looks up the factor and the
// exponent before it switches on the shape, so the field must hold a valid role even there.
struct StepRow {
  const char* symbols;  // template, as the formula's
  Shape shape;
  GrowthRole factor = GrowthRole::kMove;  // the growth factor a shape with one uses
};

// The step lists are matched by position with the values the core traced, so their order and
// number must follow the core's computation. A row added or moved here alone would put a value
// beside the wrong expression.
struct KindRow {
  const char* kindLine;
  const char* words;
  // Null for kind 1, like zeroRateFormula. Words and Fill read these pointers without a check once
  // the form without interest is asked for, so that form must not be requested for kind 1.
  const char* zeroRateWords;  // the form without interest in words (kinds 2..4)
  // Templates: $A, $g and $r, each growth factor's exponent by its role
  // ($move, $series, $toSpread, $annuity), $nIn and $nOut.
  const char* formula;
  const char* zeroRateFormula;  // the same without interest
  std::vector<StepRow> steps;
  std::vector<StepRow> zeroRateSteps;
};

// An exponent in symbols, as the core's table writes it: "o_{2} - i_{1}",
// "-n_{ud}".
std::string ExponentSymbols(const FormulaExponent& e) {
  // Indexed by the term's symbol, so the order here must be the order of the symbol enum in the
  // core's table.
  static constexpr std::array<const char*, 6> kNames = {"i_{1}", "i_{2}",   "o_{1}",
                                                        "o_{2}", "n_{ind}", "n_{ud}"};
  std::string text;
  for (size_t k = 0; k < e.termCount; ++k) {
    const FormulaExponent::Term& term = e.terms[k];
    // A leading minus is written tight against its symbol, while a later sign gets a space on both
    // sides: -n_{ud}, but o_{2} - i_{1}.
    if (k > 0) {
      text += term.negative ? " - " : " + ";
    } else if (term.negative) {
      text += '-';
    }
    text += kNames[static_cast<size_t>(term.symbol)];
  }
  const int64_t c = e.constant;
  // With no terms the constant stands alone, zero included, so an exponent in use does not come
  // out empty.
  if (e.termCount == 0) return Int(c);
  // The sign becomes the operator and the magnitude follows: terms o_{1} - i_{2} with constant -1
  // give "o_{1} - i_{2} - 1". A zero constant beside terms is left out.
  if (c != 0) text += (c < 0 ? " - " : " + ") + Int(c < 0 ? -c : c);
  return text;
}

// Built on the first call and kept until the program ends, so the references that KindOf hands out
// stay valid. The rows stand in the order of the kind numbers 1 to 4, which KindOf uses as index.
const std::array<KindRow, 4>& Kinds() {
  static const std::array<KindRow, 4> kinds = {{
      {"Beregningsart 1: én termin Inddata til én termin Uddata",
       "Beløbet A ved termin i_{1} flyttes til termin o_{2}: frem med renters rente, eller "
       "tilbage ved diskontering, når o_{2} ligger før i_{1}.",
       nullptr,
       "$A · $g^{$move}",
       nullptr,
       {{"B = $g^{$move} · A", Shape::kGrownA, GrowthRole::kMove}},
       {}},
      {"Beregningsart 2: en serie Inddata til én termin Uddata",
       "Inddata-serien opsamles til sin sidste termin i_{2} som A · ((1 + r)^{n_{ind}} - 1) / r, "
       "og summen flyttes derefter til termin o_{2}.",
       "der regnes uden rente: B er summen n_{ind} · A.",
       "$A · $g^{$move} · ($g^{$series} - 1) / $r",
       "$nIn · $A",
       {{"t = $g^{$move} · A", Shape::kGrownA, GrowthRole::kMove},
        {"t = t · ($g^{$series} - 1)", Shape::kSeries, GrowthRole::kSeries},
        {"B = t / r", Shape::kByR}},
       {{"B = n_{ind} · A", Shape::kCountTimesA}}},
      {"Beregningsart 3: én termin Inddata til en serie Uddata",
       "Inddata-beløbet flyttes til termin o_{1} - 1, én termin før den første Uddata-termin, "
       "og deles i n_{ud} lige store beløb i terminerne o_{1} til o_{2} med faktoren "
       "r / (1 - (1 + r)^{-n_{ud}}).",
       "der regnes uden rente: A deles ligeligt, B = A / n_{ud}.",
       "$A · $g^{$move} · $r / (1 - $g^{$annuity})",
       "$A / $nOut",
       {{"t = $g^{$move} · A", Shape::kGrownA, GrowthRole::kMove},
        {"t = t · r", Shape::kTimesR},
        {"B = t / (1 - $g^{$annuity})", Shape::kAnnuity, GrowthRole::kAnnuity}},
       {{"B = A / n_{ud}", Shape::kAByCount}}},
      {"Beregningsart 4: en serie Inddata til en serie Uddata",
       "Inddata-seriens værdi ved termin 0 findes, flyttes til termin o_{1} - 1 og deles i "
       "n_{ud} lige store beløb i terminerne o_{1} til o_{2} med faktoren "
       "r / (1 - (1 + r)^{-n_{ud}}).",
       "der regnes uden rente: hele Inddata fordeles ligeligt, B = n_{ind} · A / n_{ud}.",
       "$A · $g^{$move} · ($g^{$series} - 1) / $r · $g^{$toSpread} · $r / (1 - $g^{$annuity})",
       "$nIn · $A / $nOut",
       {{"P = $g^{$move} · A", Shape::kGrownA, GrowthRole::kMove},
        {"P = P · ($g^{$series} - 1)", Shape::kSeries, GrowthRole::kSeries},
        {"P = P / r", Shape::kByR},
        {"t = $g^{$toSpread} · P", Shape::kGrownPrevious, GrowthRole::kToSpread},
        {"t = t · r", Shape::kTimesR},
        {"B = t / (1 - $g^{$annuity})", Shape::kAnnuity, GrowthRole::kAnnuity}},
       {{"P = n_{ind} · A", Shape::kCountTimesA}, {"B = P / n_{ud}", Shape::kPreviousByCount}}},
  }};
  return kinds;
}

// The kind must be 1 to 4, since the index is not checked: kind 3 reads row 2. BuildDerivation
// gets here after it has returned for a derivation that is not valid.
const KindRow& KindOf(const CalculationRecord& c) {
  return Kinds()[static_cast<size_t>(c.kind - 1)];
}

// The parts in symbols, the exponents as the core's table writes them.
FormulaParts SymbolParts(int32_t kind) {
  // Aggregate initialisation in member order: g, r, A, the exponents, nIn, nOut. The exponents
  // start empty, and the loop fills those the kind uses.
  FormulaParts p{"(1 + r)", "r", "A", {}, "n_{ind}", "n_{ud}"};
  const KindExponents& exponents = FormulaExponentsOf(kind);
  for (const GrowthRole role : kGrowthRoles) {
    const FormulaExponent& e = exponents.Of(role);
    if (e.used) p.e[static_cast<size_t>(role)] = ExponentSymbols(e);
  }
  return p;
}

// The parts with the record's numbers, each exponent at the record's terms
// as the formula evaluates it.
FormulaParts NumberParts(const CalculationRecord& c, const std::string& g, const std::string& r) {
  // The caller chooses how the rate reads. Steps passes numbers for both g and r, while
  // BuildDerivation also passes "(1 + r)" and "r" to leave the rate open in the equation that was
  // solved.
  FormulaParts p{g, r, Num(c.inputAmount), {}, Int(c.Input().Count()), Int(c.Output().Count())};
  const KindExponents& exponents = FormulaExponentsOf(c.kind);
  for (const GrowthRole role : kGrowthRoles) {
    const FormulaExponent& e = exponents.Of(role);
    // An exponent o_{2} - i_{1} with input at term 2 and output at term 5 becomes 3; with the two
    // terms swapped it becomes -3, which discounts.
    if (e.used) p.e[static_cast<size_t>(role)] = Int(e.Value(c.Input(), c.Output()));
  }
  return p;
}

// The template with its pieces filled in.
std::string Fill(const char* formula, const FormulaParts& p) {
  // The first name that matches wins. None of these is the beginning of another, but a new name
  // that is must stand after the longer one. The pointers refer into p, so no text is copied for
  // the table.
  const auto names = std::to_array<std::pair<const char*, const std::string*>>({
      {"$nOut", &p.nOut},
      {"$nIn", &p.nIn},
      {"$move", &p.Exponent(GrowthRole::kMove)},
      {"$series", &p.Exponent(GrowthRole::kSeries)},
      {"$toSpread", &p.Exponent(GrowthRole::kToSpread)},
      {"$annuity", &p.Exponent(GrowthRole::kAnnuity)},
      {"$A", &p.A},
      {"$g", &p.g},
      {"$r", &p.r},
  });
  std::string out;
  // Inserted text goes straight to the output and is not scanned again, so a piece cannot trigger
  // another replacement.
  for (const char* s = formula; *s != '\0';) {
    bool replaced = false;
    for (const auto& [name, value] : names) {
      const std::string_view n(name);
      if (std::string_view(s).starts_with(n)) {
        out += *value;
        s += n.size();
        replaced = true;
        break;
      }
    }
    // Copies one byte, which keeps multi-byte characters such as the middle dot whole because
    // their bytes follow in order. A $ name missing from the table comes through as written.
    if (!replaced) out += *s++;
  }
  return out;
}

// Gives the right side alone, because the callers put different left sides before it: "B = " for
// the formula, the given amount for the equation solved for r.
std::string FormulaRhs(const KindRow& kind, bool zeroRate, const FormulaParts& p) {
  return Fill(zeroRate ? kind.zeroRateFormula : kind.formula, p);
}

std::vector<std::string> Words(const KindRow& kind, bool zeroRate, bool unknownRate) {
  std::vector<std::string> w{kind.words};
  if (zeroRate) {
    // The row's words continue this sentence, which is why they begin in lower case and carry
    // their own full stop.
    w.push_back("Rentefoden er under " + Num(kZeroRatePercent) + " %, så " + kind.zeroRateWords);
  }
  if (unknownRate) {
    w.emplace_back(
        "Rentefoden r er ukendt: den søges, så formlen giver netop det givne Uddata-beløb B.");
  }
  return w;
}

// Here r is the rate as a fraction while c.rate is in percent: a rate of 5 gives the line r = 5 /
// 100 = 0.05.
std::vector<std::string> Symbols(const CalculationRecord& c, Extended r) {
  const bool known = c.rateMode == kKnownRate;
  const int64_t i1 = c.inputFirst, i2 = c.inputLast, o1 = c.outputFirst, o2 = c.outputLast;
  std::vector<std::string> s;
  s.push_back("r = " + Num(c.rate) + " / 100 = " + Num(r) +
              (known ? " (rentefod pr. termin)" : " (den fundne rentefod pr. termin)"));
  s.push_back("A = " + Num(c.inputAmount) + " (Inddata, beløb pr. termin)");
  // A single input term is listed without a count. For a series the count includes both ends:
  // terms 3 to 7 give 7 - 3 + 1 = 5.
  if (i1 == i2) {
    s.push_back("i_{1} = " + Int(i1) + " (Inddata, termin)");
  } else {
    s.push_back("i_{1} = " + Int(i1) + ", i_{2} = " + Int(i2) + ", n_{ind} = i_{2} - i_{1} + 1 = " +
                Int(c.Input().Count()) + " (Inddata, terminer)");
  }
  if (o1 == o2) {
    // A single output term gets both names, because the words for kinds 1 and 2 speak of o_{2}
    // although there is one term.
    s.push_back("o_{1} = o_{2} = " + Int(o2) + " (Uddata, termin)");
  } else {
    s.push_back("o_{1} = " + Int(o1) + ", o_{2} = " + Int(o2) + ", n_{ud} = o_{2} - o_{1} + 1 = " +
                Int(c.Output().Count()) + " (Uddata, terminer)");
  }
  // With a known rate B is the unknown and is announced without a value; with an unknown rate it
  // is given and belongs among the numbers.
  s.push_back(known ? std::string("B (Uddata, beløb pr. termin) beregnes")
                    : "B = " + Num(c.outputAmount) + " (Uddata, beløb pr. termin)");
  return s;
}

// The steps in the order the formula computes them, with the traced values.
std::vector<DerivationStep> Steps(const CalculationRecord& c, const FormulaTrace& t,
                                  const std::string& g, Extended r) {
  const FormulaParts p = NumberParts(c, g, Num(r));
  const FormulaParts symbols = SymbolParts(c.kind);
  const KindRow& kind = KindOf(c);
  const std::string rt = Num(r);
  std::vector<DerivationStep> steps;
  // The flag comes from the trace itself, so the rows chosen belong to the form the core
  // evaluated.
  const std::vector<StepRow>& rows = t.zeroRateForm ? kind.zeroRateSteps : kind.steps;
  // Stops at the shorter of the two lists, so a step is written when it has both a row and a
  // traced value.
  for (size_t k = 0; k < rows.size() && k < t.steps.size(); ++k) {
    const StepRow& row = rows[k];
    const Extended factor = t.Factor(row.factor);
    // Empty for the first step, so a shape that uses the previous value cannot open a step list. A
    // negative previous value arrives here already bracketed.
    const std::string x = k > 0 ? Operand(t.steps[k - 1]) : std::string();
    const std::string& e = p.Exponent(row.factor);
    std::string numbers;
    switch (row.shape) {
      case Shape::kGrownA:
        // The power is shown first and then its value: with g 1.25, exponent 2 and A 100 the step
        // reads 1.25^{2} · 100 = 1.5625 · 100.
        numbers = Pow(g, e) + " · " + p.A + " = " + Operand(factor) + " · " + p.A;
        break;
      case Shape::kGrownPrevious:
        numbers = Pow(g, e) + " · " + x + " = " + Operand(factor) + " · " + x;
        break;
      case Shape::kSeries:
        // The second half shows the difference already taken: x 200 and factor 1.5625 give 200 ·
        // (1.25^{2} - 1) = 200 · 0.5625.
        numbers =
            x + " · (" + Pow(g, e) + " - 1) = " + x + " · " + Operand(CheckedSub(factor, 1.0L));
        break;
      case Shape::kTimesR:
        numbers = x + " · " + rt;
        break;
      case Shape::kByR:
        numbers = x + " / " + rt;
        break;
      case Shape::kAnnuity:
        // The subtraction runs the other way than in the series step: exponent -2 on 1.25 gives
        // the factor 0.64, so the divisor is shown as 0.36.
        numbers =
            x + " / (1 - " + Pow(g, e) + ") = " + x + " / " + Operand(CheckedSub(1.0L, factor));
        break;
      case Shape::kCountTimesA:
        numbers = p.nIn + " · " + p.A;
        break;
      case Shape::kAByCount:
        numbers = p.A + " / " + p.nOut;
        break;
      case Shape::kPreviousByCount:
        numbers = x + " / " + p.nOut;
        break;
    }
    // The symbols are filled from the symbolic parts and the numbers from the record. The value is
    // kept both as a number and as text.
    steps.push_back({Fill(row.symbols, symbols), numbers, t.steps[k], Num(t.steps[k])});
  }
  return steps;
}

// A balance that has grown past the number range, or is NaN, is put in words that still fit the
// sentence "ender saldoen på ...".
std::string Remainder(Extended value) {
  return IsFinite(value) ? RemainderText(value) : std::string("et tal for stort til at vises");
}

// The sentences below the balance: why it cannot be shown, or what the
// amounts as shown would leave.
std::vector<std::string> Notes(const Derivation& d) {
  const CalculationRecord& c = d.record;
  const BalanceVerdict& v = d.verdict;
  std::vector<std::string> notes;
  const std::string enough = "Formlen og trinene ovenfor viser, hvordan resultatet fremkommer.";
  // Reversed terms and too many terms return early, before the code below reads the closing
  // balances, which it needs at least one of.
  if (v.inputReversed || v.outputReversed) {
    std::string sentence;
    if (v.inputReversed) {
      sentence += "Inddata er skrevet baglæns (" + c.inputTermsText +
                  "), så formlen regner med n_{ind} = " + Int(v.inputCount) + ". ";
    }
    if (v.outputReversed) {
      // Appended to the same sentence text, so when both sides are reversed the reader gets both
      // explanations before the common conclusion.
      sentence += "Uddata er skrevet baglæns (" + c.outputTermsText +
                  "), så formlen regner med n_{ud} = " + Int(v.outputCount) + ". ";
    }
    sentence +=
        "Det svarer ikke til betalinger i bestemte terminer, så saldoen termin for termin kan ikke "
        "vises. " +
        enough;
    notes.push_back(sentence);
    return notes;
  }
  if (v.tooManyTerms) {
    // The count includes both end terms: from -2 to 7 there are 7 - (-2) + 1 = 10.
    notes.push_back("Terminerne går fra " + Int(v.firstTerm) + " til " + Int(v.lastTerm) +
                    ", i alt " + Int(v.lastTerm - v.firstTerm + 1) +
                    " terminer; saldoen vises for højst " +
                    Int(static_cast<int64_t>(kMaxBalanceRows)) + " terminer. " + enough);
    return notes;
  }
  const std::string last = Int(v.lastTerm);
  // A known rate leaves the rounding in the amount, so these notes compare amounts; in the other
  // branch the rate was found, so the notes compare rates.
  if (c.rateMode == kKnownRate) {
    notes.push_back("Med det beregnede beløb i fuld præcision, " + Num(c.outputAmount) +
                    " pr. termin, starter saldoen i " + BalanceAmountText(d.startBalance) +
                    " før termin " + Int(v.firstTerm) + " og ender i " +
                    BalanceAmountText(d.closing.back()) + " efter termin " + last + ".");
    if (v.precisionNote) {
      notes.push_back(
          "Over så mange terminer vokser selv beløbets afrunding i de sidste cifre med renters "
          "rente "
          "til mere end en halv øre, så saldoen er regnet baglæns fra 0 efter termin " +
          last + ".");
    }
    const std::string& shown = c.outputAmountText;
    if (v.shownIsComputed) {
      notes.push_back(
          "Det viste beløb " + shown +
          " er det beregnede beløb inden for regnenøjagtigheden, så saldoen ender som ovenfor.");
    } else {
      notes.push_back("Betales det viste beløb " + shown +
                      " pr. termin i stedet, ender saldoen på " + Remainder(v.shownRemainder) +
                      " efter termin " + last + ".");
    }
    if (v.otherDiffers) {
      // The alternative is the opposite of the record's setting: a result shown with two decimals
      // is compared with whole amounts, and the reverse. "Den" refers to the balance named in the
      // note before, so this one must follow it.
      notes.push_back(std::string(c.twoDecimals ? "Uden decimaler, " : "Med to decimaler, ") +
                      v.otherText + " pr. termin, ender den på " + Remainder(v.otherRemainder) +
                      ".");
    }
  } else {
    std::string sentence = "Ved den fundne rentefod i fuld præcision, " + Num(c.rate) +
                           " %, ender saldoen på " + Remainder(v.endAtFoundRate) +
                           " efter termin " + last + ".";
    // Tested before the precision sentence, because when no rate fits, the limited precision of
    // the search is not what keeps the balance from 0.
    if (v.noRateFits) {
      sentence +=
          " Ingen rentefod gør de to rækker lige store: ved søgningens sidste interval giver "
          "formlen " +
          Num(v.valueAtBracket) + ", og det givne beløb er " + c.outputAmountText +
          ", så saldoen kan ikke ende i 0.";
    } else if (Remainder(v.endAtFoundRate) != "0.00") {
      // Decided on the remainder as text, so a balance that already reads 0.00 gets no
      // explanation. One too large to show differs from 0.00 and does get it.
      sentence += " Rentefoden er kun fundet med en relativ nøjagtighed på " +
                  Num(kRelativePrecision) + ", så saldoen ender ikke helt i 0.";
    }
    notes.push_back(sentence);
    // The rate as displayed can differ from the one found, so its own end balance is given beside
    // the one at full precision.
    notes.push_back("Ved den viste rentefod, " + c.rateText + " %, ender saldoen på " +
                    Remainder(v.endAtShownRate) + " efter termin " + last + ".");
  }
  if (v.withoutInterest) {
    notes.push_back("Rentefoden er under " + Num(kZeroRatePercent) +
                    " %, så saldoen regnes uden rente, som formlen gør.");
  }
  return notes;
}

}  // namespace

// Computes the numbers first and then writes the texts from them. An invalid record returns with
// the texts still empty, so a caller must check valid before it shows them.
Derivation BuildDerivation(const CalculationRecord& record) {
  Derivation d;
  // Assigns the base part of d alone, which holds the record, trace, verdict and balances that the
  // helpers read.
  static_cast<DerivationNumbers&>(d) = ComputeDerivation(record);
  if (!d.valid) return d;
  const CalculationRecord& c = d.record;
  const bool known = c.rateMode == kKnownRate;
  const KindRow& kind = KindOf(c);
  const Extended r = c.rate / 100.0L;
  // The growth base as text, shared by the formula with numbers and the steps so both show the
  // same figure: a rate of 25 % gives r 0.25 and g 1.25.
  const std::string g = Num(1.0L + r);

  d.title = known ? "Rente med kendt rentefod" : "Rente med ukendt rentefod";
  d.kindLine = kind.kindLine;
  d.words = Words(kind, d.zeroRateForm, !known);
  d.symbols = Symbols(c, r);
  d.formula = "B = " + FormulaRhs(kind, d.zeroRateForm, SymbolParts(c.kind));
  d.formulaWithNumbers = "B = " + FormulaRhs(kind, d.zeroRateForm, NumberParts(c, g, Num(r)));
  d.steps = Steps(c, d.trace, g, r);
  // The last step is the formula's value, so a valid derivation must have at least one traced
  // step.
  const Extended value = d.trace.steps.back();

  if (known) {
    d.result.push_back("Resultat: B = " + Num(value) + ", vist som " + c.outputAmountText + ".");
  } else {
    // The equation keeps r open; every other symbol has its number.
    const FormulaParts open = NumberParts(c, "(1 + r)", "r");
    // Written with the interest form whatever the trace used, since r is the unknown here and the
    // form without interest does not contain it.
    d.search.push_back("Ligningen, der er løst: " + Num(c.outputAmount) + " = " +
                       FormulaRhs(kind, false, open));
    // The figures come from the constants rather than being typed into the text, so the
    // description follows when one of them changes.
    d.search.push_back(
        "Søgningen prøver " + Num(kTrialRate) + " % og " + Num(kLowestTrialRate) +
        " %, går frem i skridt på " + Num(kRateStep) +
        " %, til formlen når B, og halverer derefter intervallet, til dets bredde er under " +
        Num(kRelativePrecision) + " af den øvre grænse.");
    d.search.push_back("Sidste interval: " + Num(c.searchLow) + " % til " + Num(c.searchHigh) +
                       " %.");
    d.search.push_back("Antal beregninger af formlen: " + Int(static_cast<int64_t>(c.evaluations)) +
                       ".");
    d.result.push_back("Resultat: r = " + Num(c.rate) + " % (midten af intervallet), vist som " +
                       c.rateText + " %.");
    // Puts the formula's value at the found rate beside the given amount, so the reader can see
    // how closely the search hit it.
    d.result.push_back("Ved den fundne rentefod giver formlen " + Num(value) +
                       "; det givne beløb er " + c.outputAmountText + ".");
  }
  d.notes = Notes(d);
  return d;
}

}  // namespace talvo

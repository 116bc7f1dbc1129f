// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's panel: the desktop panel's commands over the same core,
// with every display operation recorded for the page, and the report, the
// derivation and the time line handed over as JSON.
#include "web_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "balance_csv.h"
#include "derivation_text.h"
#include "float_fault.h"
#include "number_text.h"
#include "report.h"
#include "text_layout.h"
#include "timeline_layout.h"

namespace talvo::web {
namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

std::string HtmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Appends the texts as a JSON array of strings, each behind `prefix`.
// Runs of characters that need no escape go in with one call each: in
// WebAssembly a call that may throw, made where a string must be destroyed
// on the way out, passes through a JavaScript trampoline, so these helpers
// hold no such string of their own, and a 10000-term table is some 375000
// characters.
void AppendJsonString(std::string& out, std::string_view text, std::string_view prefix = {}) {
  out += '"';
  out.append(prefix);
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '"' && c != '\\' && c >= 0x20) continue;
    out.append(text.substr(plain, i - plain));
    if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out.append(escape);
    } else {
      out += '\\';
      out += text[i];
    }
    plain = i + 1;
  }
  out.append(text.substr(plain));
  out += '"';
}

void AppendJsonStrings(std::string& out, const std::vector<std::string>& texts,
                       std::string_view prefix = {}) {
  size_t size = 2;
  for (const std::string& text : texts) size += text.size() + prefix.size() + 3;
  out.reserve(out.size() + size);
  out += '[';
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, texts[i], prefix);
  }
  out += ']';
}

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string out;
  AppendJsonStrings(out, texts);
  return out;
}

std::string Number(double v) {
  if (!std::isfinite(v)) return "0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  return buffer;
}

std::string EventJson(const PanelEvent& e) {
  std::string out = "{\"op\":" + JsonString(e.op);
  if (e.field != 0) out += ",\"field\":" + std::to_string(e.field);
  if (!e.text.empty()) out += ",\"text\":" + JsonString(e.text);
  if (!e.spoken.empty()) out += ",\"spoken\":" + JsonString(e.spoken);
  if (e.op == "table") out += ",\"lines\":" + e.linesJson;
  return out + "}";
}

// The field that takes the focus after an accepted entry in field N while
// something is still missing: with a known rate 1, 2, 3, 4 and back to the
// rate; with an unknown rate 2, 3, 4, 5 and back to 2.
constexpr int kNextKnown[6] = {0, 2, 3, 4, 1, 1};
constexpr int kNextUnknown[6] = {0, 2, 3, 4, 5, 2};

}  // namespace

std::string SpokenNumbers(const std::string& text) {
  std::string out = text;
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    if (out[i] == '.' && IsDigitChar(out[i - 1]) && IsDigitChar(out[i + 1])) out[i] = ',';
  }
  return out;
}

std::string JsonString(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendJsonString(out, text);
  return out;
}

WebPanel::WebPanel() : core_(this) {}

template <typename Command>
std::string WebPanel::Run(Command command) {
  events_.clear();
  try {
    command();
  } catch (const FloatFault& fault) {
    // The desktop's top-level handler: the fault's text in a box of its own.
    PanelEvent e;
    e.op = "fault";
    e.text = fault.what();
    events_.push_back(e);
  }
  std::string out = "{\"events\":[";
  for (size_t i = 0; i < events_.size(); ++i) {
    if (i > 0) out += ',';
    out += EventJson(events_[i]);
  }
  events_.clear();
  return out + "]}";
}

std::string WebPanel::ChooseMode(int mode) {
  return Run([&] {
    const int other = mode == kKnownRate ? kUnknownRate : kKnownRate;
    if (core_.RateMode == other) core_.ClearEntries();
    events_.push_back({"setup", mode, {}, {}, {}});
    core_.ChooseMode(mode);
    FocusEdit(mode == kKnownRate ? kRateField : kInputTermsField);
  });
}

std::string WebPanel::Enter(int field, const std::string& text) {
  return Run([&] {
    core_.SelectField(field);
    if (IsPresent(text)) EnterInField(field, text);
  });
}

void WebPanel::EnterInField(int field, const std::string& text) {
  const bool accepted = core_.EnterText(field, text);
  core_.UpdateReadiness();
  if (!accepted) {
    events_.push_back({"select", field, {}, {}, {}});  // ready to be typed over
  } else if (core_.Ready) {
    RunCalculation();
  } else {
    FocusEdit(core_.RateMode == kKnownRate ? kNextKnown[field] : kNextUnknown[field]);
  }
}

std::string WebPanel::Ok(const std::vector<std::string>& texts) {
  return Run([&] {
    if (core_.UnknownField == kRateField || core_.UnknownField == kOutputAmountField) {
      EmptyEdit(core_.UnknownField);
    }
    for (int field = 1; field <= 5; ++field) {
      if (field == core_.UnknownField || static_cast<size_t>(field) > texts.size()) continue;
      const std::string& text = texts[static_cast<size_t>(field - 1)];
      if (IsPresent(text)) core_.EnterText(field, text);
    }
    core_.UpdateReadiness();
    if (core_.Ready) RunCalculation();
  });
}

std::string WebPanel::SetTwoDecimals(bool on) {
  return Run([&] {
    core_.TwoDecimals = on;
    core_.UpdateReadiness();
    if (core_.Ready) {
      // The result area and a rebuilt table show even when the calculation
      // failed (an arithmetic fault ends the command before), from the
      // fields as they stand.
      RunCalculation();
      ShowPanel3();
      core_.ShowTermTable();
    } else {
      FocusEdit(core_.RateMode == kKnownRate ? kRateField : kInputTermsField);
    }
  });
}

std::string WebPanel::Clear() {
  return Run([&] { core_.ClearEntries(); });
}

void WebPanel::RunCalculation() {
  result_.clear();
  calculating_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{calculating_};
  core_.Calculate();
  if (!result_.empty()) {
    events_.push_back({"announce", 0, result_, SpokenNumbers(result_), {}});
    result_.clear();
  }
}

void WebPanel::SetLabel2Caption(const std::string& caption) {
  events_.push_back({"label2", 0, caption, SpokenNumbers(caption), {}});
  if (calculating_) {
    result_ = caption;
  } else {
    events_.push_back({"withdraw", 0, {}, {}, {}});
  }
}

void WebPanel::SetLabel8Caption(const std::string& caption) {
  events_.push_back({"label8", 0, caption, SpokenNumbers(caption), {}});
  if (calculating_) {
    result_ = caption;
  } else {
    events_.push_back({"withdraw", 0, {}, {}, {}});
  }
}

void WebPanel::ShowPanel3() { events_.push_back({"showPanel3", 0, {}, {}, {}}); }
void WebPanel::ClearMemo1() { events_.push_back({"clearMemo", 0, {}, {}, {}}); }

void WebPanel::ShowTermTable(const std::vector<std::string>& lines) {
  PanelEvent e;
  e.op = "table";
  AppendJsonStrings(e.linesJson, lines, " ");  // each behind one blank, as the memo shows it
  events_.push_back(std::move(e));
}

void WebPanel::EmptyEdit(int field) { events_.push_back({"empty", field, {}, {}, {}}); }
void WebPanel::FocusEdit(int field) { events_.push_back({"focus", field, {}, {}, {}}); }
void WebPanel::ShowProblem(const std::string& text) {
  events_.push_back({"problem", 0, text, SpokenNumbers(text), {}});
}

void WebPanel::CalculationDone() {
  derivationFresh_ = false;
  events_.push_back({"done", 0, {}, {}, {}});
}

// --- Report, derivation, time line ---------------------------------------------

std::string WebPanel::Report(const std::string& heading, bool print) {
  const std::string why =
      NoReportText(core_.CheckReportBasis(), print ? ReportUse::kPrint : ReportUse::kCopy);
  if (!why.empty()) return "{\"problem\":" + JsonString(why) + "}";
  BuildReport(core_, heading);
  // The rich form as the desktop's copy gives it: the lines in Courier New.
  std::string html = "<pre style=\"font-family:'Courier New',monospace;font-size:13px\">";
  html += " \n";
  for (const std::string& line : core_.ReportLines) html += HtmlEscaped(line) + "\n";
  html += "</pre>";
  return "{\"lines\":" + JsonStrings(core_.ReportLines) +
         ",\"clipboard\":" + JsonString(ClipboardText(core_.ReportLines)) +
         ",\"html\":" + JsonString(html) + "}";
}

const Derivation& WebPanel::CurrentDerivation() {
  if (!derivationFresh_) {
    derivation_ = BuildDerivation(core_.LastCalculation);
    derivationFresh_ = true;
  }
  return derivation_;
}

std::string WebPanel::DerivationPage() {
  const Derivation& d = CurrentDerivation();
  if (!d.valid) return "{\"problem\":\"Der er endnu ingen beregning at vise.\"}";
  return "{\"formula\":" + JsonString(FormulaHtml(d)) +
         ",\"html\":" + JsonString(DerivationHtml(d)) +
         ",\"hasBalance\":" + (d.closing.empty() ? "false" : "true") + "}";
}

std::string WebPanel::BalanceCsvText() { return BalanceCsv(CurrentDerivation()); }

std::string WebPanel::Timeline(int width, int height, double charWidth, int lineHeight) {
  const Derivation& d = CurrentDerivation();
  auto textWidth = [&](const std::string& text) {
    return static_cast<double>(CharCount(text)) * charWidth;
  };
  if (!d.valid || d.closing.empty()) {
    std::vector<std::string> lines{"Der er endnu ingen beregning at vise."};
    if (d.valid) {
      lines = {"Tidslinjen kan ikke tegnes."};
      for (const std::string& n : d.notes) lines.push_back(MarkupToPlain(n));
    }
    return "{\"message\":" + JsonStrings(lines) + "}";
  }
  const CalculationRecord& c = d.record;
  const int64_t first = d.firstTerm;
  const int64_t last = d.firstTerm + static_cast<int64_t>(d.closing.size()) - 1;
  const double ascent = std::round(lineHeight * 0.8), descent = lineHeight - ascent;
  long double largest = std::fabs(d.startBalance);
  for (const long double v : d.closing) largest = std::max(largest, std::fabs(v));

  TimelineInput in;
  in.firstTerm = first;
  in.lastTerm = last;
  in.width = width;
  in.height = height;
  in.textHeight = lineHeight;
  in.termLabelWidth = static_cast<int>(
      std::ceil(std::max(textWidth(std::to_string(first)), textWidth(std::to_string(last)))));
  in.inputLabelWidth = static_cast<int>(std::ceil(textWidth(c.inputAmountText)));
  in.outputLabelWidth = static_cast<int>(std::ceil(textWidth(c.outputAmountText)));
  in.captionWidth = static_cast<int>(std::ceil(textWidth("Termin")));
  in.inputAmount = c.inputAmount;
  in.outputAmount = std::fabs(c.outputAmount);
  in.largestBalance = largest;
  const TimelineLayout l = ComputeTimelineLayout(in);

  std::string out = "{\"legend\":[" + JsonString("Inddata " + c.inputAmountText + " pr. termin") +
                    "," + JsonString("Uddata " + c.outputAmountText + " pr. termin") + "," +
                    JsonString("Saldo (ultimo)") + "]";
  out += ",\"legendY\":" + Number(16 + ascent);
  // Axis, grid and term numbers.
  const int64_t step = l.termLabelStep;
  const int64_t firstLabel = first + (((step - first % step) % step) + step) % step;
  out += ",\"axis\":{\"x1\":" + Number(l.left - 10) + ",\"x2\":" + Number(l.right + 10) +
         ",\"y\":" + Number(l.axisY) + ",\"top\":" + Number(l.top) +
         ",\"bottom\":" + Number(l.bottom) + ",\"labelY\":" + Number(l.bottom + ascent + 2) +
         ",\"captionX\":" + Number(l.captionX) + "}";
  out += ",\"terms\":[";
  for (int64_t t = firstLabel; t <= last; t += step) {
    if (t != firstLabel) out += ',';
    const std::string text = std::to_string(t);
    out += "{\"x\":" + Number(l.X(t)) + ",\"text\":" + JsonString(text) +
           ",\"w\":" + Number(textWidth(text)) + "}";
  }
  out += "],\"ticks\":";
  if (l.termSpacing >= 3) {
    out += "[";
    for (int64_t t = first; t <= last; ++t) out += (t != first ? "," : "") + Number(l.X(t));
    out += "]";
  } else {
    out += "[]";
  }
  // The balance line; where several terms share a pixel column only their
  // lowest and highest balance.
  out += ",\"balance\":[";
  const size_t n = d.closing.size();
  bool firstPoint = true;
  auto point = [&](double x, long double b) {
    out +=
        (firstPoint ? "" : ",") + std::string("[") + Number(x) + "," + Number(l.BalanceY(b)) + "]";
    firstPoint = false;
  };
  if (l.termSpacing >= 0.5) {
    for (size_t i = 0; i < n; ++i) point(l.X(first + static_cast<int64_t>(i)), d.closing[i]);
  } else {
    size_t i = 0;
    while (i < n) {
      const double column = std::floor(l.X(first + static_cast<int64_t>(i)));
      long double low = d.closing[i], high = d.closing[i];
      size_t j = i + 1;
      while (j < n && std::floor(l.X(first + static_cast<int64_t>(j))) == column) {
        low = std::min(low, d.closing[j]);
        high = std::max(high, d.closing[j]);
        ++j;
      }
      point(column, d.closing[i]);
      if (high != low) {
        point(column, high);
        point(column, low);
      }
      point(column, d.closing[j - 1]);
      i = j;
    }
  }
  out += std::string("],\"dots\":") + (l.termSpacing >= 8 ? "true" : "false");
  // The two series.
  auto series = [&](int64_t from, int64_t to, int length, const std::string& label, bool up) {
    std::string s = "{\"up\":" + std::string(up ? "true" : "false");
    const double tipY = up ? l.axisY - length : l.axisY + length;
    s += ",\"axisY\":" + Number(l.axisY) + ",\"tipY\":" + Number(tipY);
    if (from > to) return s + ",\"arrows\":[],\"labels\":[]}";
    const double labelY = up ? tipY - descent - 3 : tipY + ascent + 3;
    if (l.bands && to > from) {
      const double x0 = l.X(from), x1 = std::max(l.X(to), x0 + 2);
      const std::string text = label + " pr. termin";
      const double y0 = std::min<double>(l.axisY, tipY), y1 = std::max<double>(l.axisY, tipY);
      s += ",\"band\":{\"x0\":" + Number(x0) + ",\"x1\":" + Number(x1) + ",\"y0\":" + Number(y0) +
           ",\"y1\":" + Number(y1) +
           "},\"arrows\":[],\"labels\":[{\"x\":" + Number((x0 + x1) / 2 - textWidth(text) / 2) +
           ",\"y\":" + Number((y0 + y1) / 2 + (ascent - descent) / 2) +
           ",\"text\":" + JsonString(text) + "}]}";
      return s;
    }
    const bool heads = l.termSpacing >= 12 || from == to;
    s += std::string(",\"heads\":") + (heads ? "true" : "false") + ",\"arrows\":[";
    std::string labels;
    for (int64_t t = from; t <= to; ++t) {
      s += (t != from ? "," : "") + Number(l.X(t));
      if ((t - from) % l.amountLabelStep == 0) {
        labels += (labels.empty() ? "" : ",") + std::string("{\"x\":") +
                  Number(l.X(t) - textWidth(label) / 2) + ",\"y\":" + Number(labelY) +
                  ",\"text\":" + JsonString(label) + "}";
      }
    }
    return s + "],\"labels\":[" + labels + "]}";
  };
  out += ",\"input\":" + series(c.inputFirst, c.inputLast, l.inputLength, c.inputAmountText, true);
  out += ",\"output\":" +
         series(c.outputFirst, c.outputLast, l.outputLength, c.outputAmountText, false);
  // The largest balance and the last one, as the table writes them.
  size_t top = 0;
  for (size_t i = 1; i < n; ++i) {
    if (std::fabs(d.closing[i]) > std::fabs(d.closing[top])) top = i;
  }
  const size_t lastIndex = n - 1;
  const double amountLabelWidth = std::max(in.inputLabelWidth, in.outputLabelWidth);
  std::string notes;
  auto annotate = [&](size_t i, bool leftOfPoint) {
    const int64_t term = first + static_cast<int64_t>(i);
    const std::string text = BalanceAmountText(d.closing[i]);
    const double x = l.X(term), y = l.BalanceY(d.closing[i]), w = textWidth(text);
    const BalanceRow row = BalanceRowAt(d, i);
    const double push = 6 + (row.paysIn || row.paysOut ? amountLabelWidth / 2 : 0);
    const double tx = leftOfPoint ? x - w - push : x + push;
    const size_t next = leftOfPoint ? (i > 0 ? i - 1 : i) : (i < lastIndex ? i + 1 : i);
    const bool lineAbove = l.BalanceY(d.closing[next]) < y;
    const double ty = lineAbove ? y + ascent + 4 : y - 6;
    notes += (notes.empty() ? "" : ",") + std::string("{\"x\":") + Number(tx) +
             ",\"y\":" + Number(ty) + ",\"text\":" + JsonString(text) + "}";
  };
  if (top != lastIndex) annotate(top, top > lastIndex / 2);
  annotate(lastIndex, true);
  out += ",\"balanceLabels\":[" + notes + "]}";
  return out;
}

}  // namespace talvo::web

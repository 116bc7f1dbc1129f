// SPDX-License-Identifier: GPL-3.0-or-later
// The time line's drawing instructions for the web page.
#include "timeline_json.h"

#include <algorithm>
#include <cmath>

#include "derivation_text.h"
#include "json_text.h"
#include "number_text.h"
#include "text_layout.h"
#include "timeline_layout.h"

namespace talvo::web {

std::string TimelineJson(const Derivation& d, int width, int height, double charWidth,
                         int lineHeight) {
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
  // The balance as the Saldo table and the CSV show it.
  const std::vector<long double> closing = ShownClosing(d);
  const int64_t first = d.firstTerm;
  const int64_t last = d.firstTerm + static_cast<int64_t>(closing.size()) - 1;
  const double ascent = std::round(lineHeight * 0.8), descent = lineHeight - ascent;
  long double largest = std::fabs(d.startBalance);
  for (const long double v : closing) largest = std::max(largest, std::fabs(v));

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
  out += ",\"legendY\":" + JsonNumber(16 + ascent);
  // Axis, grid and term numbers.
  const int64_t step = l.termLabelStep;
  const int64_t firstLabel = first + (((step - first % step) % step) + step) % step;
  out += ",\"axis\":{\"x1\":" + JsonNumber(l.left - 10) + ",\"x2\":" + JsonNumber(l.right + 10) +
         ",\"y\":" + JsonNumber(l.axisY) + ",\"top\":" + JsonNumber(l.top) +
         ",\"bottom\":" + JsonNumber(l.bottom) +
         ",\"labelY\":" + JsonNumber(l.bottom + ascent + 2) +
         ",\"captionX\":" + JsonNumber(l.captionX) + "}";
  out += ",\"terms\":[";
  for (int64_t t = firstLabel; t <= last; t += step) {
    if (t != firstLabel) out += ',';
    const std::string text = std::to_string(t);
    out += "{\"x\":" + JsonNumber(l.X(t)) + ",\"text\":" + JsonString(text) +
           ",\"w\":" + JsonNumber(textWidth(text)) + "}";
  }
  out += "],\"ticks\":";
  if (l.termSpacing >= 3) {
    out += "[";
    for (int64_t t = first; t <= last; ++t) out += (t != first ? "," : "") + JsonNumber(l.X(t));
    out += "]";
  } else {
    out += "[]";
  }
  // The balance line; where several terms share a pixel column only their
  // lowest and highest balance.
  out += ",\"balance\":[";
  const size_t n = closing.size();
  bool firstPoint = true;
  auto point = [&](double x, long double b) {
    out += (firstPoint ? "" : ",") + std::string("[") + JsonNumber(x) + "," +
           JsonNumber(l.BalanceY(b)) + "]";
    firstPoint = false;
  };
  if (l.termSpacing >= 0.5) {
    for (size_t i = 0; i < n; ++i) point(l.X(first + static_cast<int64_t>(i)), closing[i]);
  } else {
    size_t i = 0;
    while (i < n) {
      const double column = std::floor(l.X(first + static_cast<int64_t>(i)));
      long double low = closing[i], high = closing[i];
      size_t j = i + 1;
      while (j < n && std::floor(l.X(first + static_cast<int64_t>(j))) == column) {
        low = std::min(low, closing[j]);
        high = std::max(high, closing[j]);
        ++j;
      }
      point(column, closing[i]);
      if (high != low) {
        point(column, high);
        point(column, low);
      }
      point(column, closing[j - 1]);
      i = j;
    }
  }
  out += std::string("],\"dots\":") + (l.termSpacing >= 8 ? "true" : "false");
  // The two series.
  auto series = [&](int64_t from, int64_t to, int length, const std::string& label, bool up) {
    std::string s = "{\"up\":" + std::string(up ? "true" : "false");
    const double tipY = up ? l.axisY - length : l.axisY + length;
    s += ",\"axisY\":" + JsonNumber(l.axisY) + ",\"tipY\":" + JsonNumber(tipY);
    if (from > to) return s + ",\"arrows\":[],\"labels\":[]}";
    const double labelY = up ? tipY - descent - 3 : tipY + ascent + 3;
    if (l.bands && to > from) {
      const double x0 = l.X(from), x1 = std::max(l.X(to), x0 + 2);
      const std::string text = label + " pr. termin";
      const double y0 = std::min<double>(l.axisY, tipY), y1 = std::max<double>(l.axisY, tipY);
      s += ",\"band\":{\"x0\":" + JsonNumber(x0) + ",\"x1\":" + JsonNumber(x1) +
           ",\"y0\":" + JsonNumber(y0) + ",\"y1\":" + JsonNumber(y1) +
           "},\"arrows\":[],\"labels\":[{\"x\":" + JsonNumber((x0 + x1) / 2 - textWidth(text) / 2) +
           ",\"y\":" + JsonNumber((y0 + y1) / 2 + (ascent - descent) / 2) +
           ",\"text\":" + JsonString(text) + "}]}";
      return s;
    }
    const bool heads = l.termSpacing >= 12 || from == to;
    s += std::string(",\"heads\":") + (heads ? "true" : "false") + ",\"arrows\":[";
    std::string labels;
    for (int64_t t = from; t <= to; ++t) {
      s += (t != from ? "," : "") + JsonNumber(l.X(t));
      if ((t - from) % l.amountLabelStep == 0) {
        labels += (labels.empty() ? "" : ",") + std::string("{\"x\":") +
                  JsonNumber(l.X(t) - textWidth(label) / 2) + ",\"y\":" + JsonNumber(labelY) +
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
    if (std::fabs(closing[i]) > std::fabs(closing[top])) top = i;
  }
  const size_t lastIndex = n - 1;
  const double amountLabelWidth = std::max(in.inputLabelWidth, in.outputLabelWidth);
  std::string notes;
  auto annotate = [&](size_t i, bool leftOfPoint) {
    const int64_t term = first + static_cast<int64_t>(i);
    const std::string text = BalanceAmountText(closing[i]);
    const double x = l.X(term), y = l.BalanceY(closing[i]), w = textWidth(text);
    const BalanceRow row = BalanceRowAt(d, i);
    const double push = 6 + (row.paysIn || row.paysOut ? amountLabelWidth / 2 : 0);
    const double tx = leftOfPoint ? x - w - push : x + push;
    const size_t next = leftOfPoint ? (i > 0 ? i - 1 : i) : (i < lastIndex ? i + 1 : i);
    const bool lineAbove = l.BalanceY(closing[next]) < y;
    const double ty = lineAbove ? y + ascent + 4 : y - 6;
    notes += (notes.empty() ? "" : ",") + std::string("{\"x\":") + JsonNumber(tx) +
             ",\"y\":" + JsonNumber(ty) + ",\"text\":" + JsonString(text) + "}";
  };
  if (top != lastIndex) annotate(top, top > lastIndex / 2);
  annotate(lastIndex, true);
  out += ",\"balanceLabels\":[" + notes + "]}";
  return out;
}

}  // namespace talvo::web

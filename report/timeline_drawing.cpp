// SPDX-License-Identifier: GPL-3.0-or-later
// The time line's drawing primitives.
#include "timeline_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "derivation_text.h"
#include "formula_markup.h"
#include "number_text.h"
#include "timeline_layout.h"

namespace talvo {
namespace {

constexpr double kHead = 5;  // half the width of an arrow head, and half its length
constexpr double kLegendArrowHalf = 6;
constexpr double kLegendLine = 14;     // the balance's sample line in the legend
constexpr double kLegendTextGap = 20;  // from an item's mark to its text
constexpr double kLegendItemGap = 24;  // from an item's text to the next item
constexpr double kSeriesStroke = 1.5;
constexpr double kLegendStroke = 2;
constexpr double kBalanceStroke = 2;
constexpr double kDotRadius = 2.5;
constexpr const char* kAxisCaption = "Termin";  // after the term numbers

// Primitives in painting order, with the font that measures their texts.
class Drawing {
 public:
  Drawing(const TimelineFont& font, std::vector<TimelinePrimitive>& out) : font(font), out_(out) {}

  void Line(TimelineRole role, TimelinePoint from, TimelinePoint to, double width,
            bool dotted = false) {
    Add(TimelineLine{role, from, to, width, dotted});
  }
  void Text(TimelineRole role, TimelinePoint at, TimelineAnchor anchor, std::string text,
            bool ground = false) {
    Add(TimelineText{role, at, anchor, std::move(text), ground});
  }
  // An arrow from the axis to the tip, its head at the tip.
  void Arrow(TimelineRole role, double x, double axisY, double tipY, bool head, double width) {
    Line(role, {x, axisY}, {x, tipY}, width);
    if (!head) return;
    const double back = tipY < axisY ? tipY + 2 * kHead : tipY - 2 * kHead;
    Add(TimelinePolygon{role, {{x, tipY}, {x - kHead, back}, {x + kHead, back}}, width});
  }
  // Built in its place in the list (a primitive moved in as a variant
  // trips GCC 12's maybe-uninitialized warning).
  template <typename T>
  void Add(T primitive) {
    out_.emplace_back(std::in_place_type<T>, std::move(primitive));
  }

  const std::vector<TimelinePrimitive>& Primitives() const { return out_; }

  const TimelineFont& font;

 private:
  std::vector<TimelinePrimitive>& out_;
};

// A line of a message broken at its blanks into lines no wider than
// width; a word wider than that stands alone on its line.
std::vector<std::string> Wrapped(const std::string& line, double width, const TimelineFont& font) {
  std::vector<std::string> lines;
  std::string current;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    std::string longer = current.empty() ? word : current + " " + word;
    if (!current.empty() && font.width(longer) > width) {
      lines.push_back(std::move(current));
      longer = word;
    }
    current = std::move(longer);
  }
  lines.push_back(std::move(current));  // an empty line stays one
  return lines;
}

// The message where there is nothing to draw: the lines from the picture's
// top left corner, each broken to the picture's width less the margins,
// each line on a whole pixel.
void DrawMessage(Drawing& draw, const std::vector<std::string>& message, int width) {
  const double room = width - 2 * kTimelineMargin;
  double top = 0;
  bool firstLine = true;
  for (const std::string& line : message) {
    for (std::string& piece : Wrapped(line, room, draw.font)) {
      if (!firstLine) top = std::ceil(top + draw.font.lineHeight);
      firstLine = false;
      draw.Text(TimelineRole::kText, {kTimelineMargin, kTimelineMargin + top + draw.font.ascent},
                TimelineAnchor::kStart, std::move(piece));
    }
  }
}

// The legend along the top: an arrow up for the input, an arrow down for
// the output and a line for the balance, each before its text.
std::vector<std::string> DrawLegend(Drawing& draw, const Derivation& d) {
  const CalculationRecord& c = d.record;
  const double y = kTimelineMargin + draw.font.ascent;
  const double mid = y - draw.font.ascent / 2 + 1;
  double x = kTimelineMargin;
  const std::vector<std::string> texts = {"Inddata " + c.inputAmountText + " pr. termin",
                                          "Uddata " + c.outputAmountText + " pr. termin",
                                          "Saldo (ultimo)"};
  const TimelineRole roles[] = {TimelineRole::kInput, TimelineRole::kOutput,
                                TimelineRole::kBalance};
  for (size_t i = 0; i < texts.size(); ++i) {
    const double arrowX = x + kLegendArrowHalf;
    if (i == 0) {
      draw.Arrow(roles[i], arrowX, mid + kLegendArrowHalf, mid - kLegendArrowHalf, true,
                 kLegendStroke);
    } else if (i == 1) {
      draw.Arrow(roles[i], arrowX, mid - kLegendArrowHalf, mid + kLegendArrowHalf, true,
                 kLegendStroke);
    } else {
      draw.Line(roles[i], {x, mid}, {x + kLegendLine, mid}, kLegendStroke);
    }
    draw.Text(TimelineRole::kText, {x + kLegendTextGap, y}, TimelineAnchor::kStart, texts[i]);
    x += kLegendTextGap + draw.font.width(texts[i]) + kLegendItemGap;
  }
  return texts;
}

// The term axis: a faint line up from each numbered term, the axis with a
// tick at each term where they do not crowd, the numbers and the caption.
void DrawAxis(Drawing& draw, const TimelineLayout& l, int64_t first, int64_t last) {
  const int64_t step = l.termLabelStep;
  // The first multiple of the step at or after the first term.
  const int64_t firstLabel = first + (((step - first % step) % step) + step) % step;
  for (int64_t t = firstLabel; t <= last; t += step) {
    draw.Line(TimelineRole::kGrid, {l.X(t), static_cast<double>(l.top)},
              {l.X(t), static_cast<double>(l.bottom)}, 1, true);
  }
  const double axisY = l.axisY;
  draw.Line(TimelineRole::kText, {static_cast<double>(l.left - 10), axisY},
            {static_cast<double>(l.right + 10), axisY}, 1);
  if (l.termSpacing >= 3) {
    for (int64_t t = first; t <= last; ++t) {
      draw.Line(TimelineRole::kText, {l.X(t), axisY - 2}, {l.X(t), axisY + 2}, 1);
    }
  }
  const double labelY = l.bottom + draw.font.ascent + 2;
  for (int64_t t = firstLabel; t <= last; t += step) {
    draw.Line(TimelineRole::kText, {l.X(t), axisY - 4}, {l.X(t), axisY + 4}, 1);
    draw.Text(TimelineRole::kText, {l.X(t), labelY}, TimelineAnchor::kMiddle, std::to_string(t));
  }
  draw.Text(TimelineRole::kText, {static_cast<double>(l.captionX), labelY}, TimelineAnchor::kStart,
            kAxisCaption);
}

// The balance's points; where several terms share a pixel column, only
// their first, highest, lowest and last balance, so 10001 terms stay a
// light line.
std::vector<TimelinePoint> BalancePoints(const TimelineLayout& l, int64_t first,
                                         const std::vector<Extended>& closing) {
  std::vector<TimelinePoint> line;
  const size_t n = closing.size();
  auto x = [&](size_t i) { return l.X(first + static_cast<int64_t>(i)); };
  if (l.termSpacing >= 0.5) {
    line.reserve(n);
    for (size_t i = 0; i < n; ++i) line.push_back({x(i), l.BalanceY(closing[i])});
    return line;
  }
  size_t i = 0;
  while (i < n) {
    const double column = std::floor(x(i));
    Extended low = closing[i], high = closing[i];
    size_t j = i + 1;
    while (j < n && std::floor(x(j)) == column) {
      low = std::min(low, closing[j]);
      high = std::max(high, closing[j]);
      ++j;
    }
    line.push_back({column, l.BalanceY(closing[i])});
    if (high != low) {
      line.push_back({column, l.BalanceY(high)});
      line.push_back({column, l.BalanceY(low)});
    }
    line.push_back({column, l.BalanceY(closing[j - 1])});
    i = j;
  }
  return line;
}

// The balance line, and a dot at each term where the terms lie apart.
void DrawBalance(Drawing& draw, const TimelineLayout& l, int64_t first,
                 const std::vector<Extended>& closing) {
  draw.Add(
      TimelinePolyline{TimelineRole::kBalance, BalancePoints(l, first, closing), kBalanceStroke});
  if (l.termSpacing < 8) return;
  for (size_t i = 0; i < closing.size(); ++i) {
    draw.Add(TimelineDot{TimelineRole::kBalance,
                         {l.X(first + static_cast<int64_t>(i)), l.BalanceY(closing[i])},
                         kDotRadius,
                         kBalanceStroke});
  }
}

// One series of payments: an arrow per term with the amount at every
// labelled arrow, or one band with the amount in its middle where the
// arrows would merge.
void DrawSeries(Drawing& draw, const TimelineLayout& l, int64_t first, int64_t last, int length,
                const std::string& label, TimelineRole role, bool up) {
  if (first > last) return;
  const TimelineFont& font = draw.font;
  const double axisY = l.axisY;
  const double tipY = up ? axisY - length : axisY + length;
  if (l.bands && last > first) {
    const double x0 = l.X(first), x1 = std::max(l.X(last), x0 + 2);
    const double y0 = std::min(axisY, tipY), y1 = std::max(axisY, tipY);
    draw.Add(TimelineBand{role, x0, y0, x1, y1, kSeriesStroke});
    draw.Text(role, {x0 + (x1 - x0) / 2, y0 + (y1 - y0) / 2 + (font.ascent - font.descent) / 2},
              TimelineAnchor::kMiddle, label + " pr. termin", true);
    return;
  }
  const bool heads = l.termSpacing >= 2 * kHead + 2 || first == last;
  const double labelY = up ? tipY - font.descent - 3 : tipY + font.ascent + 3;
  for (int64_t t = first; t <= last; ++t) {
    draw.Arrow(role, l.X(t), axisY, tipY, heads, kSeriesStroke);
    if ((t - first) % l.amountLabelStep == 0) {
      draw.Text(role, {l.X(t), labelY}, TimelineAnchor::kMiddle, label, true);
    }
  }
}

// A rectangle of the picture, pixels.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Meets(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  double Overlap(const Box& o) const {
    if (!Meets(o)) return 0;
    return (std::min(right, o.right) - std::max(left, o.left)) *
           (std::min(bottom, o.bottom) - std::max(top, o.top));
  }
};

Box TextBox(const TimelineText& t, const TimelineFont& font) {
  const double w = font.width(t.text);
  const double left = TimelineTextLeft(t, w);
  return {left, t.at.y - font.ascent, left + w, t.at.y + font.descent};
}

// What a balance label must keep clear of: every text drawn so far, and
// the payments' arrows, heads and bands.
std::vector<Box> Obstacles(const Drawing& draw) {
  std::vector<Box> boxes;
  for (const TimelinePrimitive& p : draw.Primitives()) {
    if (const auto* text = std::get_if<TimelineText>(&p)) {
      boxes.push_back(TextBox(*text, draw.font));
      continue;
    }
    if (const auto* line = std::get_if<TimelineLine>(&p)) {
      if (line->role != TimelineRole::kInput && line->role != TimelineRole::kOutput) continue;
      const double half = line->width / 2;
      boxes.push_back(
          {std::min(line->from.x, line->to.x) - half, std::min(line->from.y, line->to.y),
           std::max(line->from.x, line->to.x) + half, std::max(line->from.y, line->to.y)});
    } else if (const auto* head = std::get_if<TimelinePolygon>(&p)) {
      Box box{head->points[0].x, head->points[0].y, head->points[0].x, head->points[0].y};
      for (const TimelinePoint& q : head->points) {
        box = {std::min(box.left, q.x), std::min(box.top, q.y), std::max(box.right, q.x),
               std::max(box.bottom, q.y)};
      }
      boxes.push_back(box);
    } else if (const auto* band = std::get_if<TimelineBand>(&p)) {
      boxes.push_back({band->left, band->top, band->right, band->bottom});
    }
  }
  return boxes;
}

// Where a balance label goes: at its usual place beside the point where
// that is clear; otherwise at the clear place nearest the point, trying
// either side and heights up and down the picture in steps of half a line;
// where no place is clear (a picture too small), the one that covers
// least.
TimelinePoint PlaceLabel(const Drawing& draw, const std::vector<Box>& obstacles,
                         TimelinePoint usual, TimelineAnchor anchor, double textWidth,
                         TimelinePoint point, double push, int width, int height) {
  const TimelineFont& font = draw.font;
  auto boxAt = [&](double left, double baseline) {
    return Box{left, baseline - font.ascent, left + textWidth, baseline + font.descent};
  };
  auto cost = [&](const Box& box) {
    if (box.left < 0 || box.right > width || box.top < 0 || box.bottom > height) return 1e300;
    double covered = 0;
    for (const Box& o : obstacles) covered += box.Overlap(o);
    return covered;
  };
  const double usualLeft = anchor == TimelineAnchor::kEnd ? usual.x - textWidth : usual.x;
  const Box usualBox = boxAt(usualLeft, usual.y);
  double bestCost = cost(usualBox);
  if (bestCost == 0) return {usualLeft, usual.y};

  const double lefts[] = {usualLeft,
                          point.x + 6,
                          point.x - 6 - textWidth,
                          point.x + push,
                          point.x - push - textWidth,
                          point.x - textWidth / 2};
  const double step = (font.ascent + font.descent) / 2;
  TimelinePoint best{usualLeft, usual.y};
  double bestDistance = 1e300;
  for (int k = 0; k <= 2 * height / std::max(step, 1.0) + 2; ++k) {
    // Heights alternately above and below the usual one, nearest first.
    const double baseline = usual.y + (k % 2 == 0 ? -1 : 1) * ((k + 1) / 2) * step;
    for (const double left : lefts) {
      const Box box = boxAt(left, baseline);
      const double c = cost(box);
      const double dx = std::max({box.left - point.x, point.x - box.right, 0.0});
      const double dy = std::max({box.top - point.y, point.y - box.bottom, 0.0});
      const double distance = std::hypot(dx, dy);
      if (c < bestCost || (c == bestCost && distance < bestDistance)) {
        bestCost = c;
        bestDistance = distance;
        best = {left, baseline};
      }
    }
  }
  return best;
}

// The largest balance and the last one, as the table writes them: beside
// the point, clear of an amount on the term's arrow, and above the point
// unless the line comes from or goes on above it; moved where that place
// would cover an arrow or another text.
void LabelBalance(Drawing& draw, const TimelineLayout& l, const Derivation& d,
                  const std::vector<Extended>& closing, double amountLabelWidth, int width,
                  int height) {
  size_t top = 0;
  for (size_t i = 1; i < closing.size(); ++i) {
    if (Abs(closing[i]) > Abs(closing[top])) top = i;
  }
  const size_t last = closing.size() - 1;
  std::vector<Box> obstacles = Obstacles(draw);
  auto annotate = [&](size_t i, bool leftOfPoint) {
    const double x = l.X(d.firstTerm + static_cast<int64_t>(i));
    const double y = l.BalanceY(closing[i]);
    const BalanceRow row = BalanceRowAt(d, i);
    const double push = 6 + (row.paysIn || row.paysOut ? amountLabelWidth / 2 : 0);
    const size_t next = leftOfPoint ? (i > 0 ? i - 1 : i) : (i < last ? i + 1 : i);
    const bool lineAbove = l.BalanceY(closing[next]) < y;
    const double ty = lineAbove ? y + draw.font.ascent + 4 : y - 6;
    std::string text = BalanceAmountText(closing[i]);
    const double textWidth = draw.font.width(text);
    const TimelineAnchor anchor = leftOfPoint ? TimelineAnchor::kEnd : TimelineAnchor::kStart;
    const TimelinePoint at = PlaceLabel(draw, obstacles, {leftOfPoint ? x - push : x + push, ty},
                                        anchor, textWidth, {x, y}, push, width, height);
    // Placed by its left end from here on, the same on every face.
    const TimelineText label{TimelineRole::kBalance, at, TimelineAnchor::kStart, std::move(text),
                             true};
    obstacles.push_back(TextBox(label, draw.font));
    draw.Add(label);
  };
  if (top != last) annotate(top, top > last / 2);
  annotate(last, true);
}

int CeilWidth(const TimelineFont& font, std::string_view text) {
  return static_cast<int>(std::ceil(font.width(text)));
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += between;
    out += part;
  }
  return out;
}

}  // namespace

double TimelineTextLeft(const TimelineText& text, double textWidth) {
  switch (text.anchor) {
    case TimelineAnchor::kMiddle:
      return text.at.x - textWidth / 2;
    case TimelineAnchor::kEnd:
      return text.at.x - textWidth;
    case TimelineAnchor::kStart:
      break;
  }
  return text.at.x;
}

TimelineDrawing BuildTimelineDrawing(const Derivation& d, int width, int height,
                                     const TimelineFont& font) {
  TimelineDrawing drawing;
  Drawing draw(font, drawing.primitives);
  if (!d.valid || d.closing.empty()) {
    drawing.message = {kNoCalculationText};
    if (d.valid) {
      drawing.message = {"Tidslinjen kan ikke tegnes.", ""};
      for (const std::string& n : d.notes) drawing.message.push_back(MarkupToPlain(n));
    }
    DrawMessage(draw, drawing.message, width);
    drawing.description = Joined(drawing.message, " ");
    return drawing;
  }

  const CalculationRecord& c = d.record;
  // The balance as the Saldo table and the CSV show it.
  const std::vector<Extended> closing = ShownClosing(d);
  const int64_t first = d.firstTerm;
  const int64_t last = d.firstTerm + static_cast<int64_t>(closing.size()) - 1;
  Extended largest = Abs(d.startBalance);
  for (const Extended v : closing) largest = std::max(largest, Abs(v));

  TimelineInput in;
  in.firstTerm = first;
  in.lastTerm = last;
  in.width = width;
  in.height = height;
  in.textHeight = static_cast<int>(std::ceil(font.lineHeight));
  in.termLabelWidth =
      std::max(CeilWidth(font, std::to_string(first)), CeilWidth(font, std::to_string(last)));
  in.inputLabelWidth = CeilWidth(font, c.inputAmountText);
  in.outputLabelWidth = CeilWidth(font, c.outputAmountText);
  in.captionWidth = CeilWidth(font, kAxisCaption);
  in.inputAmount = c.inputAmount;
  in.outputAmount = Abs(c.outputAmount);
  in.largestBalance = largest;
  const TimelineLayout l = ComputeTimelineLayout(in);

  drawing.description = Joined(DrawLegend(draw, d), ", ");
  DrawAxis(draw, l, first, last);
  // The payments over the balance line, and the balance's labels over all.
  DrawBalance(draw, l, first, closing);
  DrawSeries(draw, l, c.inputFirst, c.inputLast, l.inputLength, c.inputAmountText,
             TimelineRole::kInput, true);
  DrawSeries(draw, l, c.outputFirst, c.outputLast, l.outputLength, c.outputAmountText,
             TimelineRole::kOutput, false);
  LabelBalance(draw, l, d, closing, std::max(in.inputLabelWidth, in.outputLabelWidth), width,
               height);
  return drawing;
}

}  // namespace talvo

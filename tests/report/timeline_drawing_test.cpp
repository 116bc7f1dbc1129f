// SPDX-License-Identifier: GPL-3.0-or-later
// The time line's drawing, read back as a face would see it: the series
// turn into a band where their arrows would merge, with the amount inside
// it; amounts, term numbers and the balance's labels never meet each other
// or an arrow of the worked example; everything stays inside the picture;
// the balance ends where the Saldo table ends; and where there is nothing
// to draw, the message is wrapped to the picture.
#include "timeline_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "derivation_text.h"
#include "erkl.h"
#include "text_layout.h"

namespace talvo {
namespace {

// A monospaced font of 7 pixels a character.
TimelineFont TestFont() {
  TimelineFont font;
  font.width = [](std::string_view text) { return 7.0 * static_cast<double>(CharCount(text)); };
  font.ascent = 12;
  font.descent = 4;
  font.lineHeight = 16;
  return font;
}

Derivation Known(const char* rate, const char* in, const char* amount, const char* out) {
  Erkl core;
  core.ChooseMode(kKnownRate);
  const char* entries[] = {rate, in, amount, out};
  for (int f = 1; f <= 4; ++f) core.EnterText(f, entries[f - 1]);
  core.UpdateReadiness();
  core.Calculate();
  return BuildDerivation(core.LastCalculation);
}

Derivation Unknown(const char* in, const char* amount, const char* out, const char* outAmount) {
  Erkl core;
  core.ChooseMode(kUnknownRate);
  const char* entries[] = {in, amount, out, outAmount};
  for (int f = 2; f <= 5; ++f) core.EnterText(f, entries[f - 2]);
  core.UpdateReadiness();
  core.Calculate();
  return BuildDerivation(core.LastCalculation);
}

struct Box {
  double left, top, right, bottom;
  bool Meets(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

Box TextBox(const TimelineText& t, const TimelineFont& font) {
  const double left = TimelineTextLeft(t, font.width(t.text));
  return {left, t.at.y - font.ascent, left + font.width(t.text), t.at.y + font.descent};
}

template <typename T>
std::vector<T> All(const TimelineDrawing& drawing) {
  std::vector<T> found;
  for (const TimelinePrimitive& p : drawing.primitives) {
    if (const T* item = std::get_if<T>(&p)) found.push_back(*item);
  }
  return found;
}

template <typename T>
std::vector<T> All(const TimelineDrawing& drawing, TimelineRole role) {
  std::vector<T> found = All<T>(drawing);
  std::erase_if(found, [&](const T& item) { return item.role != role; });
  return found;
}

// The term axis: the longest line in the text's colour.
TimelineLine Axis(const TimelineDrawing& drawing) {
  TimelineLine axis;
  for (const TimelineLine& line : All<TimelineLine>(drawing, TimelineRole::kText)) {
    if (line.to.x - line.from.x > axis.to.x - axis.from.x) axis = line;
  }
  return axis;
}

// The corners of every primitive but a text's.
std::vector<TimelinePoint> Corners(const TimelineDrawing& drawing) {
  std::vector<TimelinePoint> points;
  for (const TimelinePrimitive& p : drawing.primitives) {
    if (const auto* line = std::get_if<TimelineLine>(&p)) {
      points.insert(points.end(), {line->from, line->to});
    } else if (const auto* polyline = std::get_if<TimelinePolyline>(&p)) {
      points.insert(points.end(), polyline->points.begin(), polyline->points.end());
    } else if (const auto* polygon = std::get_if<TimelinePolygon>(&p)) {
      points.insert(points.end(), polygon->points.begin(), polygon->points.end());
    } else if (const auto* band = std::get_if<TimelineBand>(&p)) {
      points.insert(points.end(), {{band->left, band->top}, {band->right, band->bottom}});
    } else if (const auto* dot = std::get_if<TimelineDot>(&p)) {
      points.push_back(dot->centre);
    }
  }
  return points;
}

std::vector<std::string> Texts(const std::vector<TimelineText>& texts) {
  std::vector<std::string> words;
  for (const TimelineText& t : texts) words.push_back(t.text);
  return words;
}

// No text meets another, nor an arrow, its head or a band below the legend.
::testing::AssertionResult LabelsClear(const TimelineDrawing& drawing, const TimelineFont& font) {
  const auto texts = All<TimelineText>(drawing);
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (TextBox(texts[i], font).Meets(TextBox(texts[j], font)))
        return ::testing::AssertionFailure() << texts[i].text << " meets " << texts[j].text;
    }
  }
  std::vector<Box> arrows;
  for (const TimelineRole role : {TimelineRole::kInput, TimelineRole::kOutput}) {
    for (const TimelineLine& l : All<TimelineLine>(drawing, role)) {
      arrows.push_back({l.from.x - 0.75, std::min(l.from.y, l.to.y), l.from.x + 0.75,
                        std::max(l.from.y, l.to.y)});
    }
    for (const TimelinePolygon& head : All<TimelinePolygon>(drawing, role)) {
      Box box{head.points[1].x, head.points[0].y, head.points[2].x, head.points[1].y};
      if (box.top > box.bottom) std::swap(box.top, box.bottom);
      arrows.push_back(box);
    }
  }
  const double legendBottom = texts.front().at.y + font.descent;
  for (const TimelineText& t : texts) {
    for (const Box& arrow : arrows) {
      if (arrow.top < legendBottom) continue;  // the legend's own marks
      if (TextBox(t, font).Meets(arrow))
        return ::testing::AssertionFailure()
               << t.text << " covers an arrow at x " << (arrow.left + arrow.right) / 2;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(TimelineDrawing, WorkedExampleArrowsAndLabelsNeverMeet) {
  const TimelineFont font = TestFont();
  const Derivation d = Known("5", "1..3", "100", "5");
  for (const auto& [width, height] : {std::pair{1000, 500}, {760, 380}, {500, 300}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const TimelineDrawing drawing = BuildTimelineDrawing(d, width, height, font);
    EXPECT_TRUE(drawing.message.empty());
    // The amounts as the record shows them (no decimals chosen).
    EXPECT_EQ(drawing.description, "Inddata 100 pr. termin, Uddata 348 pr. termin, Saldo (ultimo)");
    const double axisY = Axis(drawing).from.y;

    // Three arrows up, one down, each with its head and its amount.
    const auto inputs = All<TimelinePolygon>(drawing, TimelineRole::kInput);
    const auto outputs = All<TimelinePolygon>(drawing, TimelineRole::kOutput);
    EXPECT_EQ(inputs.size(), 1u + 3u);  // the legend's arrow too
    EXPECT_EQ(outputs.size(), 1u + 1u);
    EXPECT_TRUE(All<TimelineBand>(drawing).empty());
    EXPECT_EQ(Texts(All<TimelineText>(drawing, TimelineRole::kInput)),
              (std::vector<std::string>{"100", "100", "100"}));
    EXPECT_EQ(Texts(All<TimelineText>(drawing, TimelineRole::kOutput)),
              std::vector<std::string>{"348"});
    for (size_t i = 1; i < inputs.size(); ++i) EXPECT_LT(inputs[i].points[0].y, axisY);
    EXPECT_GT(outputs[1].points[0].y, axisY);

    EXPECT_TRUE(LabelsClear(drawing, font));
  }
}

// Dense series, where the balance's labels would fall on the arrows of
// the terms next to their points: every series length up to 60 terms,
// saved up, paid off and with an unknown rate, in pictures from wide to
// narrow.
TEST(TimelineDrawing, LabelsNeverCoverAnArrowOrEachOther) {
  const TimelineFont font = TestFont();
  std::vector<Derivation> cases = {Unknown("0", "50000", "1..24", "2300"),
                                   Known("5", "1..3", "100", "5"), Known("5", "10", "1000", "1")};
  for (int n = 1; n <= 60; ++n) {
    const std::string terms = "1.." + std::to_string(n);
    cases.push_back(Known("5", terms.c_str(), "100", std::to_string(n + 1).c_str()));
    cases.push_back(Known("0.5", "0", "100000", terms.c_str()));
    const std::string paid = std::to_string(60000 / n);
    cases.push_back(Unknown("0", "50000", terms.c_str(), paid.c_str()));
  }
  for (const Derivation& d : cases) {
    ASSERT_TRUE(d.valid);
    for (const auto& [width, height] : {std::pair{1000, 500}, {760, 380}, {500, 300}}) {
      SCOPED_TRACE(d.record.inputTermsText + " at " + d.record.inputAmountText + " / " +
                   d.record.outputTermsText + " at " + d.record.outputAmountText + " in " +
                   std::to_string(width) + "x" + std::to_string(height));
      EXPECT_TRUE(LabelsClear(BuildTimelineDrawing(d, width, height, font), font));
    }
  }
}

TEST(TimelineDrawing, MergingArrowsBecomeABandWithItsAmountInside) {
  const TimelineFont font = TestFont();
  // A loan of 10000 terms: the payments out would be 0.1 pixel apart.
  const Derivation d = Known("0.1", "0", "100000", "1..10000");
  const TimelineDrawing drawing = BuildTimelineDrawing(d, 1000, 500, font);
  const TimelineLine axis = Axis(drawing);

  const auto bands = All<TimelineBand>(drawing);
  ASSERT_EQ(bands.size(), 1u);
  const TimelineBand& band = bands[0];
  EXPECT_EQ(band.role, TimelineRole::kOutput);
  EXPECT_DOUBLE_EQ(band.top, axis.from.y);  // from the axis down
  EXPECT_GT(band.bottom, band.top + 20);
  EXPECT_GT(band.right - band.left, 0.8 * (axis.to.x - axis.from.x));
  // No arrows of the band's series, only the legend's.
  EXPECT_EQ(All<TimelineLine>(drawing, TimelineRole::kOutput).size(), 1u);
  EXPECT_EQ(All<TimelinePolygon>(drawing, TimelineRole::kOutput).size(), 1u);

  // The amount per term once, inside the band, on a light ground.
  const auto amounts = All<TimelineText>(drawing, TimelineRole::kOutput);
  ASSERT_EQ(amounts.size(), 1u);
  EXPECT_EQ(amounts[0].text, d.record.outputAmountText + " pr. termin");
  EXPECT_TRUE(amounts[0].ground);
  const Box inside = TextBox(amounts[0], font);
  EXPECT_GT(inside.left, band.left);
  EXPECT_LT(inside.right, band.right);
  EXPECT_GT(inside.top, band.top);
  EXPECT_LT(inside.bottom, band.bottom);

  // The one payment in stays an arrow, with its head and amount.
  EXPECT_EQ(All<TimelinePolygon>(drawing, TimelineRole::kInput).size(), 1u + 1u);
  EXPECT_EQ(Texts(All<TimelineText>(drawing, TimelineRole::kInput)),
            std::vector<std::string>{"100000"});
  // Term numbers from 0 to 10000 at a round step, not every term.
  std::vector<std::string> numbers;
  for (const TimelineText& t : All<TimelineText>(drawing, TimelineRole::kText)) {
    if (t.anchor == TimelineAnchor::kMiddle) numbers.push_back(t.text);
  }
  ASSERT_GE(numbers.size(), 3u);
  EXPECT_EQ(numbers.front(), "0");
  EXPECT_EQ(numbers.back(), "10000");
  const int step = std::stoi(numbers[1]);
  int digit = step;
  while (digit % 10 == 0) digit /= 10;
  EXPECT_TRUE(digit == 1 || digit == 2 || digit == 5) << step;
  for (size_t i = 1; i < numbers.size(); ++i) {
    EXPECT_EQ(std::stoi(numbers[i]) - std::stoi(numbers[i - 1]), step);
  }
}

TEST(TimelineDrawing, TheBalanceEndsWhereTheSaldoTableEnds) {
  const TimelineFont font = TestFont();
  // The full-precision balance ends a trifle below 0; the table shows 0.00.
  for (const Derivation& d : {Known("5", "1..3", "100", "5"), Known("0.5", "0", "100000", "1..120"),
                              Unknown("0", "50000", "1..24", "2300")}) {
    const TimelineDrawing drawing = BuildTimelineDrawing(d, 1000, 500, font);
    const auto lines = All<TimelinePolyline>(drawing, TimelineRole::kBalance);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].points.back().y, Axis(drawing).from.y);
    const std::string lastCell = BalanceCell(BalanceRowAt(d, d.closing.size() - 1), 5);
    const auto labels = All<TimelineText>(drawing, TimelineRole::kBalance);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().text, lastCell);
    EXPECT_EQ(lastCell, "0.00");
    // The balance's labels are painted last, over everything.
    EXPECT_TRUE(std::holds_alternative<TimelineText>(drawing.primitives.back()));
    EXPECT_EQ(std::get<TimelineText>(drawing.primitives.back()).role, TimelineRole::kBalance);
  }
}

TEST(TimelineDrawing, EverythingStaysInsideThePicture) {
  const TimelineFont font = TestFont();
  const Derivation cases[] = {
      Known("5", "3", "100", "3"),  // one term
      Known("5", "1..3", "100", "5"),
      Known("5", "10", "1000", "1"),  // paid out before paid in: a negative balance
      Known("0.5", "0", "100000", "1..120"),
      Known("1", "-10000..-5000", "10", "0"),
  };
  for (const Derivation& d : cases) {
    for (const auto& [width, height] : {std::pair{1000, 500}, {760, 380}}) {
      SCOPED_TRACE(d.record.inputTermsText + " / " + d.record.outputTermsText + " in " +
                   std::to_string(width) + "x" + std::to_string(height));
      const TimelineDrawing drawing = BuildTimelineDrawing(d, width, height, font);
      for (const TimelinePoint& p : Corners(drawing)) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, width);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, height);
      }
      const auto texts = All<TimelineText>(drawing);
      for (const TimelineText& t : texts) {
        const Box box = TextBox(t, font);
        EXPECT_GE(box.left, 0) << t.text;
        EXPECT_LE(box.right, width) << t.text;
        EXPECT_GE(box.top, 0) << t.text;
        EXPECT_LE(box.bottom, height) << t.text;
      }
      // Term numbers and the amounts on the arrows never meet each other.
      std::vector<TimelineText> labels;
      for (const TimelineText& t : texts) {
        const bool number = t.role == TimelineRole::kText && t.anchor == TimelineAnchor::kMiddle;
        const bool amount = t.role == TimelineRole::kInput || t.role == TimelineRole::kOutput;
        if (number || amount) labels.push_back(t);
      }
      for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
          EXPECT_FALSE(TextBox(labels[i], font).Meets(TextBox(labels[j], font)))
              << labels[i].text << " / " << labels[j].text;
        }
      }
    }
  }
}

TEST(TimelineDrawing, NothingToDrawSaysWhy) {
  const TimelineFont font = TestFont();
  {
    const TimelineDrawing drawing = BuildTimelineDrawing(Derivation{}, 1000, 500, font);
    EXPECT_EQ(drawing.message, std::vector<std::string>{"Der er endnu ingen beregning at vise."});
    EXPECT_EQ(drawing.description, "Der er endnu ingen beregning at vise.");
    ASSERT_EQ(drawing.primitives.size(), 1u);
    const TimelineText& line = std::get<TimelineText>(drawing.primitives[0]);
    EXPECT_EQ(line.text, drawing.message[0]);
    EXPECT_EQ(line.role, TimelineRole::kText);
    EXPECT_EQ(TextBox(line, font).left, kTimelineMargin);
    EXPECT_EQ(TextBox(line, font).top, kTimelineMargin);
  }
  // More terms than the balance shows: the note, wrapped to a narrow
  // picture, every word kept in its order, each line under the last.
  const Derivation d = Known("1", "1..20000", "10", "20001");
  ASSERT_TRUE(d.valid);
  ASSERT_TRUE(d.closing.empty());
  const int width = 400;
  const TimelineDrawing drawing = BuildTimelineDrawing(d, width, 300, font);
  ASSERT_GE(drawing.message.size(), 3u);
  EXPECT_EQ(drawing.message[0], "Tidslinjen kan ikke tegnes.");
  EXPECT_EQ(drawing.message[1], "");
  EXPECT_EQ(drawing.message[2], MarkupToPlain(d.notes[0]));
  const auto lines = All<TimelineText>(drawing);
  ASSERT_EQ(lines.size(), drawing.primitives.size());  // texts only
  EXPECT_GT(lines.size(), drawing.message.size());     // the note took several lines
  std::string words;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].at.x, kTimelineMargin);
    EXPECT_LE(font.width(lines[i].text), width - 2 * kTimelineMargin) << lines[i].text;
    if (i > 0) {
      EXPECT_EQ(lines[i].at.y - lines[i - 1].at.y, font.lineHeight);
    }
    if (i >= 2) words += (i > 2 ? " " : "") + lines[i].text;
  }
  EXPECT_EQ(lines[1].text, "");
  EXPECT_EQ(words, drawing.message[2]);
}

}  // namespace
}  // namespace talvo

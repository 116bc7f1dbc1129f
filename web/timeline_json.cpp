// SPDX-License-Identifier: GPL-3.0-or-later
// The time line's primitives as JSON for the web page.
#include "timeline_json.h"

#include <cmath>
#include <variant>

#include "json_text.h"
#include "spoken_text.h"
#include "text_layout.h"
#include "timeline_drawing.h"

namespace talvo::web {
namespace {

// Turns the time line's drawing into JSON text for the page. TimelineJson builds the drawing with
// a font measured by the page's own character size, then visits the primitives in order with one
// ShapeWriter, which appends to the same string that TimelineJson goes on writing.
// TimelineDescription builds the drawing too, but keeps only its words.
const char* RoleName(TimelineRole role) {
  switch (role) {
    case TimelineRole::kInput:
      return "input";
    case TimelineRole::kOutput:
      return "output";
    case TimelineRole::kBalance:
      return "balance";
    case TimelineRole::kGrid:
      return "grid";
    case TimelineRole::kText:
      break;
  }
  return "text";
}

const char* AnchorName(TimelineAnchor anchor) {
  switch (anchor) {
    case TimelineAnchor::kMiddle:
      return "middle";
    case TimelineAnchor::kEnd:
      return "end";
    // The start anchor leaves the switch for the return below, so the function also has an answer
    // for a value outside the enumerators.
    case TimelineAnchor::kStart:
      break;
  }
  return "start";
}

// Appends one primitive as a JSON object.
class ShapeWriter {
 public:
  // Keeps a reference, not a copy: the string must outlive the writer, and text added to it
  // between two visits lands between the shapes.
  explicit ShapeWriter(std::string& out) : out_(out) {}

  void operator()(const TimelineLine& line) {
    // Begin leaves the object open; each overload that calls it adds its own members and the
    // closing brace.
    Begin("line", line.role, line.width);
    Points({line.from, line.to});
    out_ += std::string(",\"dotted\":") + (line.dotted ? "true" : "false") + "}";
  }
  void operator()(const TimelinePolyline& line) {
    Begin("polyline", line.role, line.width);
    Points(line.points);
    out_ += '}';
  }
  void operator()(const TimelinePolygon& shape) {
    Begin("polygon", shape.role, shape.width);
    Points(shape.points);
    out_ += '}';
  }
  void operator()(const TimelineBand& band) {
    Begin("band", band.role, band.width);
    out_ += ",\"left\":" + JsonNumber(band.left) + ",\"top\":" + JsonNumber(band.top) +
            ",\"right\":" + JsonNumber(band.right) + ",\"bottom\":" + JsonNumber(band.bottom) + "}";
  }
  void operator()(const TimelineDot& dot) {
    Begin("dot", dot.role, dot.width);
    out_ += ",\"x\":" + JsonNumber(dot.centre.x) + ",\"y\":" + JsonNumber(dot.centre.y) +
            ",\"r\":" + JsonNumber(dot.radius) + "}";
  }
  void operator()(const TimelineText& text) {
    // Written without Begin, because a text carries no width.
    out_ += "{\"kind\":\"text\",\"role\":\"";
    out_ += RoleName(text.role);
    out_ += "\",\"x\":" + JsonNumber(text.at.x) + ",\"y\":" + JsonNumber(text.at.y) +
            ",\"anchor\":\"" + AnchorName(text.anchor) +
            "\",\"ground\":" + (text.ground ? "true" : "false") + ",\"text\":";
    AppendJsonString(out_, text.text);
    out_ += '}';
  }

 private:
  void Begin(const char* kind, TimelineRole role, double width) {
    out_ += "{\"kind\":\"";
    out_ += kind;
    out_ += "\",\"role\":\"";
    out_ += RoleName(role);
    out_ += "\",\"width\":" + JsonNumber(width);
  }
  // Points (1, 2) and (3.5, 4) give ,"points":[[1.00,2.00],[3.50,4.00]]; an empty list gives an
  // empty array.
  void Points(const std::vector<TimelinePoint>& points) {
    out_ += ",\"points\":[";
    for (size_t i = 0; i < points.size(); ++i) {
      if (i > 0) out_ += ',';
      out_ += '[' + JsonNumber(points[i].x) + ',' + JsonNumber(points[i].y) + ']';
    }
    out_ += ']';
  }

  std::string& out_;
};

TimelineFont MonospacedFont(double charWidth, int lineHeight) {
  TimelineFont font;
  // The width is captured by value, since the function is called after this one has returned.
  font.width = [charWidth](std::string_view text) {
    return static_cast<double>(CharCount(text)) * charWidth;
  };
  // The ascent is rounded to a whole unit and the descent takes the rest, so the two add up to the
  // line height: 15 gives 12 and 3.
  font.ascent = std::round(lineHeight * 0.8);
  font.descent = lineHeight - font.ascent;
  font.lineHeight = lineHeight;
  return font;
}

}  // namespace

std::string TimelineDescription(const Derivation& d, int width, int height) {
  // The words are the legend's or the message's, whatever the font.
  return SpokenNumbers(BuildTimelineDrawing(d, width, height, MonospacedFont(8, 15)).description);
}

std::string TimelineJson(const Derivation& d, int width, int height, double charWidth,
                         int lineHeight) {
  const TimelineDrawing drawing =
      BuildTimelineDrawing(d, width, height, MonospacedFont(charWidth, lineHeight));

  std::string out = "{\"description\":";
  AppendJsonString(out, SpokenNumbers(drawing.description));  // read with decimal commas
  out += ",\"shapes\":[";
  ShapeWriter write(out);
  for (size_t i = 0; i < drawing.primitives.size(); ++i) {
    if (i > 0) out += ',';
    // The variant's type picks the overload of ShapeWriter, so a new kind of primitive needs an
    // overload there before this compiles.
    std::visit(write, drawing.primitives[i]);
  }
  out += "]}";
  return out;
}

}  // namespace talvo::web

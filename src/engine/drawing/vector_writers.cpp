#include "engine/drawing/vector_writers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kalido {

namespace {

void AppendInt(std::string& out, std::int64_t v) { out += std::to_string(v); }

// 0x + six lowercase hex digits of the 0x00BBGGRR value.
void AppendListingColour(std::string& out, std::int32_t colour) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06x", static_cast<unsigned>(colour) & 0xFFFFFFu);
  out += buf;
}

// A value given in halves, e.g. a box centre: "7", "7.5", "-0.5".
void AppendHalf(std::string& out, std::int64_t twice) {
  if (twice < 0) out += '-';
  const std::int64_t a = std::llabs(twice);
  AppendInt(out, a / 2);
  if (a % 2 != 0) out += ".5";
}

void AppendSvgColour(std::string& out, std::int32_t colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
  out += buf;
}

// Text content for XML: markup characters escaped, control characters that
// XML 1.0 cannot carry at all dropped.
void AppendXmlText(std::string& out, std::string_view text) {
  for (char ch : text) {
    switch (ch) {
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
      case '\'':
        out += "&apos;";
        break;
      default:
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') {
          out += ch;
        }
    }
  }
}

void AppendAttr(std::string& out, std::string_view name, std::int64_t v) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendInt(out, v);
  out += '"';
}

void AppendHalfAttr(std::string& out, std::string_view name, std::int64_t twice) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendHalf(out, twice);
  out += '"';
}

void AppendPoints(std::string& out, std::span<const Point> points) {
  out += " points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ' ';
    AppendInt(out, points[i].x);
    out += ',';
    AppendInt(out, points[i].y);
  }
  out += '"';
}

// Plays the commands as SVG elements, tracking the pen, brush and position.
class SvgPlayer {
 public:
  explicit SvgPlayer(std::string& out) : out_(out) {}

  void Play(const Drawing& drawing) {
    for (const Command& c : drawing.commands()) {
      if (c.kind != CommandKind::LineTo) EndPath();
      switch (c.kind) {
        case CommandKind::PenColor:
          pen_ = c.a;
          break;
        case CommandKind::PenWidth:
          if (c.a >= 0) width_ = c.a;
          break;
        case CommandKind::BrushColor:
          brush_ = c.a;
          break;
        case CommandKind::MoveTo:
          x_ = c.a;
          y_ = c.b;
          break;
        case CommandKind::LineTo:
          if (!inPath_) {
            out_ += "<path d=\"M ";
            AppendInt(out_, x_);
            out_ += ' ';
            AppendInt(out_, y_);
            inPath_ = true;
          }
          out_ += " L ";
          AppendInt(out_, c.a);
          out_ += ' ';
          AppendInt(out_, c.b);
          x_ = c.a;
          y_ = c.b;
          break;
        case CommandKind::Ellipse: {
          out_ += "<ellipse";
          AppendHalfAttr(out_, "cx", std::int64_t{c.a} + c.c);
          AppendHalfAttr(out_, "cy", std::int64_t{c.b} + c.d);
          AppendHalfAttr(out_, "rx", std::llabs(std::int64_t{c.c} - c.a));
          AppendHalfAttr(out_, "ry", std::llabs(std::int64_t{c.d} - c.b));
          EndShape(true);
          break;
        }
        case CommandKind::Rectangle:
          out_ += "<rect";
          AppendAttr(out_, "x", std::min(c.a, c.c));
          AppendAttr(out_, "y", std::min(c.b, c.d));
          AppendAttr(out_, "width", std::llabs(std::int64_t{c.c} - c.a));
          AppendAttr(out_, "height", std::llabs(std::int64_t{c.d} - c.b));
          EndShape(true);
          break;
        case CommandKind::Polygon:
          out_ += "<polygon";
          AppendPoints(out_, drawing.PointsOf(c));
          out_ += " fill-rule=\"evenodd\"";
          EndShape(true);
          break;
        case CommandKind::Polyline:
          out_ += "<polyline";
          AppendPoints(out_, drawing.PointsOf(c));
          EndShape(false);
          break;
      }
    }
    EndPath();
  }

 private:
  void AppendStroke() {
    out_ += " stroke=\"";
    AppendSvgColour(out_, pen_);
    out_ += "\" stroke-width=\"";
    AppendInt(out_, std::max<std::int32_t>(width_, 1));
    out_ += '"';
  }
  void EndShape(bool filled) {
    if (filled) {
      out_ += " fill=\"";
      AppendSvgColour(out_, brush_);
      out_ += '"';
    } else {
      out_ += " fill=\"none\"";
    }
    AppendStroke();
    out_ += "/>\n";
  }
  void EndPath() {
    if (!inPath_) return;
    out_ += '"';
    EndShape(false);
    inPath_ = false;
  }

  std::string& out_;
  std::int32_t pen_ = static_cast<std::int32_t>(kInitialPenColor);
  std::int32_t width_ = kInitialPenWidth;
  std::int32_t brush_ = static_cast<std::int32_t>(kInitialBrushColor);
  std::int32_t x_ = 0, y_ = 0;
  bool inPath_ = false;
};

}  // namespace

std::string WriteCommandListing(const Drawing& drawing) {
  std::string out;
  for (const Command& c : drawing.commands()) {
    const auto box = [&](std::string_view name) {
      out += name;
      for (std::int32_t v : {c.a, c.b, c.c, c.d}) {
        out += ' ';
        AppendInt(out, v);
      }
    };
    const auto points = [&](std::string_view name) {
      out += name;
      out += ' ';
      AppendInt(out, c.count);
      for (const Point& p : drawing.PointsOf(c)) {
        out += ' ';
        AppendInt(out, p.x);
        out += ' ';
        AppendInt(out, p.y);
      }
    };
    switch (c.kind) {
      case CommandKind::PenColor:
        out += "pen_color ";
        AppendListingColour(out, c.a);
        break;
      case CommandKind::PenWidth:
        out += "pen_width ";
        AppendInt(out, c.a);
        break;
      case CommandKind::BrushColor:
        out += "brush_color ";
        AppendListingColour(out, c.a);
        break;
      case CommandKind::MoveTo:
      case CommandKind::LineTo:
        out += c.kind == CommandKind::MoveTo ? "move_to " : "line_to ";
        AppendInt(out, c.a);
        out += ' ';
        AppendInt(out, c.b);
        break;
      case CommandKind::Ellipse:
        box("ellipse");
        break;
      case CommandKind::Rectangle:
        box("rectangle");
        break;
      case CommandKind::Polygon:
        points("polygon");
        break;
      case CommandKind::Polyline:
        points("polyline");
        break;
    }
    out += '\n';
  }
  return out;
}

}  // namespace kalido

namespace kalido {

std::string WriteSvg(const Drawing& drawing, const std::string& metadata) {
  const DrawingFrame& f = drawing.frame();
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  out += " width=\"";
  AppendInt(out, f.widthMm);
  out += "mm\" height=\"";
  AppendInt(out, f.heightMm);
  out += "mm\" viewBox=\"0 0 ";
  AppendInt(out, f.widthPixels);
  out += ' ';
  AppendInt(out, f.heightPixels);
  out += "\">\n";
  if (!metadata.empty()) {
    out += "<metadata>";
    AppendXmlText(out, metadata);
    out += "</metadata>\n";
  }
  // One user unit is one pixel; the recorded coordinates are written unchanged.
  out += "<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  SvgPlayer(out).Play(drawing);
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace kalido

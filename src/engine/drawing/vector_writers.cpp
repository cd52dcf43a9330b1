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

// Pixel (x, y) of the raster is the unit square [x, x + 1] x [y, y + 1] of the
// SVG. A stroke of an odd pen width (0 and 1 draw one pixel wide) runs through
// pixel centres, so its recorded coordinates move by half a pixel; an even width
// is centred on the pixels' common edge, the recorded coordinate itself.
// Coordinates are handled in halves: twice the SVG value.
std::int64_t PenShift(std::int32_t width) { return width % 2 != 0 ? 1 : 0; }

void AppendPoints(std::string& out, std::span<const Point> points, std::int64_t shift) {
  out += " points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ' ';
    AppendHalf(out, 2 * std::int64_t{points[i].x} + shift);
    out += ',';
    AppendHalf(out, 2 * std::int64_t{points[i].y} + shift);
  }
  out += '"';
}

bool AllAtOnePoint(std::span<const Point> points) {
  return std::all_of(points.begin(), points.end(),
                     [&](const Point& p) { return p == points.front(); });
}

// Plays the commands as SVG elements, tracking the pen, brush and position. Each
// shape that paints pixels on the screen becomes one element placed on the same
// pixels; a shape that paints none is left out.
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
          if (c.a >= 0) width_ = std::max<std::int32_t>(c.a, 1);
          break;
        case CommandKind::BrushColor:
          brush_ = c.a;
          break;
        case CommandKind::MoveTo:
          x_ = c.a;
          y_ = c.b;
          break;
        case CommandKind::LineTo:
          LineTo(c.a, c.b);
          break;
        case CommandKind::Ellipse:
          Ellipse(c);
          break;
        case CommandKind::Rectangle:
          Rectangle(c);
          break;
        case CommandKind::Polygon:
        case CommandKind::Polyline:
          PointShape(c.kind, drawing.PointsOf(c));
          break;
      }
    }
    EndPath();
  }

 private:
  // Consecutive line-to commands form one path from the current position. A
  // one-pixel pen paints nothing for a segment that ends where it starts, so a
  // thin path made only of those is dropped; a wide pen paints a dot there, as
  // the round cap of a zero-length path does.
  void LineTo(std::int32_t x, std::int32_t y) {
    if (!inPath_) {
      path_ = "<path d=\"M ";
      AppendPathPoint(x_, y_);
      inPath_ = true;
      pathPaints_ = width_ > 1;
    }
    path_ += " L ";
    AppendPathPoint(x, y);
    if (x != x_ || y != y_) pathPaints_ = true;
    x_ = x;
    y_ = y;
  }
  void AppendPathPoint(std::int64_t x, std::int64_t y) {
    AppendHalf(path_, 2 * x + PenShift(width_));
    path_ += ' ';
    AppendHalf(path_, 2 * y + PenShift(width_));
  }
  void EndPath() {
    if (!inPath_) return;
    inPath_ = false;
    if (!pathPaints_) return;
    out_ += path_;
    out_ += '"';
    EndShape(false);
  }

  // The raster fits an ellipse to the box's pixels l..r-1, t..b-1: its outline
  // runs through the centres of the border pixels, half a pixel inside the box
  // edge, and a wide pen is centred on that line. A box one pixel wide or high
  // has no room inside that line, and a pen whose inner edge, the box shrunk by
  // (width + 1) / 2 on every side, is empty leaves no inside: such an ellipse is
  // a solid shape of the pen's colour (a stroke wider than the ellipse leaves a
  // hole in some readers).
  void Ellipse(const Command& c) {
    const std::int64_t l = std::min(c.a, c.c), r = std::max(c.a, c.c);
    const std::int64_t t = std::min(c.b, c.d), b = std::max(c.b, c.d);
    if (l == r || t == b) return;
    const std::int64_t rx2 = r - l - 1, ry2 = b - t - 1;  // twice the radii
    const bool penCoversAll = width_ > 1 && std::min(r - l, b - t) <= std::int64_t{width_} + 1;
    if (rx2 == 0 || ry2 == 0 || penCoversAll) {
      if (width_ == 1) return SolidBox(l, t, r, b);
      out_ += "<ellipse";
      AppendHalfAttr(out_, "cx", l + r);
      AppendHalfAttr(out_, "cy", t + b);
      AppendHalfAttr(out_, "rx", rx2 + width_);
      AppendHalfAttr(out_, "ry", ry2 + width_);
      return EndSolid();
    }
    out_ += "<ellipse";
    AppendHalfAttr(out_, "cx", l + r);
    AppendHalfAttr(out_, "cy", t + b);
    AppendHalfAttr(out_, "rx", rx2);
    AppendHalfAttr(out_, "ry", ry2);
    EndShape(true);
  }

  // The raster outlines the box through the centres of its border pixels,
  // columns l and r - 1, rows t and b - 1, with the pen centred there.
  void Rectangle(const Command& c) {
    const std::int64_t l = std::min(c.a, c.c), r = std::max(c.a, c.c);
    const std::int64_t t = std::min(c.b, c.d), b = std::max(c.b, c.d);
    if (l == r || t == b) return;
    const std::int64_t shift = PenShift(width_);
    if (r - l == 1 || b - t == 1) {  // one line of pixels, or a round-capped wide stroke
      if (width_ == 1) return SolidBox(l, t, r, b);
      return Segment(l, t, r - 1, b - 1);
    }
    out_ += "<rect";
    AppendHalfAttr(out_, "x", 2 * l + shift);
    AppendHalfAttr(out_, "y", 2 * t + shift);
    AppendAttr(out_, "width", r - 1 - l);
    AppendAttr(out_, "height", b - 1 - t);
    EndShape(true);
  }

  // A wide pen's stroke from (x0, y0) to (x1, y1), round-capped: a dot when the
  // ends coincide.
  void Segment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t shift = PenShift(width_);
    out_ += "<path d=\"M ";
    AppendHalf(out_, 2 * x0 + shift);
    out_ += ' ';
    AppendHalf(out_, 2 * y0 + shift);
    out_ += " L ";
    AppendHalf(out_, 2 * x1 + shift);
    out_ += ' ';
    AppendHalf(out_, 2 * y1 + shift);
    out_ += '"';
    EndShape(false);
  }

  // Pixels l..r-1 x t..b-1 in the pen's colour.
  void SolidBox(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    out_ += "<rect";
    AppendAttr(out_, "x", l);
    AppendAttr(out_, "y", t);
    AppendAttr(out_, "width", r - l);
    AppendAttr(out_, "height", b - t);
    EndSolid();
  }

  // Polygons and polylines need two points to paint anything; a thin pen paints
  // nothing when they all coincide, a wide one a dot.
  void PointShape(CommandKind kind, std::span<const Point> points) {
    if (points.size() < 2) return;
    const std::int64_t shift = PenShift(width_);
    if (AllAtOnePoint(points)) {
      if (width_ > 1) Segment(points[0].x, points[0].y, points[0].x, points[0].y);
      return;
    }
    if (kind == CommandKind::Polygon) {
      out_ += "<polygon";
      AppendPoints(out_, points, shift);
      out_ += " fill-rule=\"evenodd\"";
      EndShape(true);
    } else {
      out_ += "<polyline";
      AppendPoints(out_, points, shift);
      EndShape(false);
    }
  }

  void AppendStroke() {
    out_ += " stroke=\"";
    AppendSvgColour(out_, pen_);
    out_ += "\" stroke-width=\"";
    AppendInt(out_, width_);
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
  // A shape filled with the pen's colour and not outlined.
  void EndSolid() {
    out_ += " fill=\"";
    AppendSvgColour(out_, pen_);
    out_ += "\" stroke=\"none\"/>\n";
  }

  std::string& out_;
  std::int32_t pen_ = static_cast<std::int32_t>(kInitialPenColor);
  std::int32_t width_ = std::max<std::int32_t>(kInitialPenWidth, 1);  // 0 draws as 1
  std::int32_t brush_ = static_cast<std::int32_t>(kInitialBrushColor);
  std::int32_t x_ = 0, y_ = 0;
  bool inPath_ = false;
  bool pathPaints_ = false;
  std::string path_;  // the open path, written when it ends if it paints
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
  // The size in pixels, exactly the view box, so one user unit is one screen pixel
  // at every reader's default scale and nothing is centred or stretched.
  out += " width=\"";
  AppendInt(out, f.widthPixels);
  out += "\" height=\"";
  AppendInt(out, f.heightPixels);
  out += "\" viewBox=\"0 0 ";
  AppendInt(out, f.widthPixels);
  out += ' ';
  AppendInt(out, f.heightPixels);
  out += "\">\n";
  if (!metadata.empty()) {
    out += "<metadata>";
    AppendXmlText(out, metadata);
    out += "</metadata>\n";
  }
  // Round ends and joins, as the raster draws wide pens.
  out += "<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  SvgPlayer(out).Play(drawing);
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace kalido

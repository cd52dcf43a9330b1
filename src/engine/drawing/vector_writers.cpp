/*
 * Turns a recorded drawing into two kinds of text: a listing that prints the commands with their
 * raw recorded values, and an SVG document. The listing walks the commands directly, so it also
 * shows those that paint nothing. The SVG gets its shapes from PlayVectorShapes, which has already
 * worked out pen, brush and position, and writes one element for each. Both append to one string
 * through small helpers, and coordinates stay integers in half pixels until AppendHalf prints
 * them, so no floating-point formatting is involved.
 */
#include "engine/drawing/vector_writers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/drawing/vector_shapes.h"

namespace kalido {

namespace {

void AppendInt(std::string& out, std::int64_t v) { out += std::to_string(v); }

// 0x + six lowercase hex digits of the 0x00BBGGRR value.
void AppendListingColour(std::string& out, std::int32_t colour) {
  char buf[16];
  // The mask holds the number to six digits: a colour of -1 prints 0xffffff, not eight digits.
  std::snprintf(buf, sizeof buf, "0x%06x", static_cast<unsigned>(colour) & 0xFFFFFFu);
  out += buf;
}

// A value given in halves, e.g. a box centre: "7", "7.5", "-0.5".
void AppendHalf(std::string& out, std::int64_t twice) {
  // The sign is written separately because a / 2 drops it for values between -1 and 0: twice = -1
  // gives a = 1, then "0" and ".5", which must read -0.5.
  if (twice < 0) out += '-';
  const std::int64_t a = std::llabs(twice);
  AppendInt(out, a / 2);
  if (a % 2 != 0) out += ".5";
}

void AppendSvgColour(std::string& out, Colour c) {
  char buf[16];
  // Red is the lowest byte, so the byte order is the reverse of the listing's: 0x123456 becomes
  // #563412.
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
        // Without the cast, a signed char would make the bytes from 0x80 up negative, and
        // non-ASCII UTF-8 text would be dropped as control characters.
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') {
          out += ch;
        }
    }
  }
}

void AppendHalfAttr(std::string& out, std::string_view name, std::int64_t twice) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendHalf(out, twice);
  out += '"';
}

// Pairs are joined by commas and separated by spaces: the halves (21, 21) and (81, 21) give
// "10.5,10.5 40.5,10.5".
void AppendPoints(std::string& out, const std::vector<HalfPoint>& points) {
  out += " points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ' ';
    AppendHalf(out, points[i].x);
    out += ',';
    AppendHalf(out, points[i].y);
  }
  out += '"';
}

// One element per shape of the vector copy (vector_shapes.h), in its halves.
void AppendShape(std::string& out, const VectorShape& s) {
  // Ellipse and Rect read p[0] and p[1] unchecked, so such a shape must arrive with both points.
  const auto& p = s.points;
  switch (s.kind) {
    case VectorShape::Kind::Path:
      out += "<path d=\"";
      for (std::size_t i = 0; i < p.size(); ++i) {
        out += i == 0 ? "M " : " L ";
        AppendHalf(out, p[i].x);
        out += ' ';
        AppendHalf(out, p[i].y);
      }
      out += '"';
      break;
    case VectorShape::Kind::Ellipse:
      out += "<ellipse";
      AppendHalfAttr(out, "cx", p[0].x);
      AppendHalfAttr(out, "cy", p[0].y);
      AppendHalfAttr(out, "rx", p[1].x);
      AppendHalfAttr(out, "ry", p[1].y);
      break;
    case VectorShape::Kind::Rect:
      out += "<rect";
      AppendHalfAttr(out, "x", p[0].x);
      AppendHalfAttr(out, "y", p[0].y);
      AppendHalfAttr(out, "width", p[1].x);
      AppendHalfAttr(out, "height", p[1].y);
      break;
    case VectorShape::Kind::Polygon:
      out += "<polygon";
      AppendPoints(out, p);
      out += " fill-rule=\"evenodd\"";
      break;
    case VectorShape::Kind::Polyline:
      out += "<polyline";
      AppendPoints(out, p);
      break;
  }
  // The paint attributes are common to all kinds. Each piece of text leaves a quote open that the
  // next one closes, so the order of these appends matters; stroke-width is written only for a
  // stroked shape.
  out += " fill=\"";
  if (s.filled) {
    AppendSvgColour(out, s.fill);
  } else {
    out += "none";
  }
  out += "\" stroke=\"";
  if (s.stroked) {
    AppendSvgColour(out, s.stroke);
    out += "\" stroke-width=\"";
    AppendInt(out, s.strokeWidth);
  } else {
    out += "none";
  }
  out += "\"/>\n";
}

}  // namespace

std::string WriteCommandListing(const Drawing& drawing) {
  std::string out;
  for (const Command& c : drawing.commands()) {
    // The corners keep their recorded order, even when the right edge comes before the left.
    const auto box = [&](std::string_view name) {
      out += name;
      for (std::int32_t v : {c.a, c.b, c.c, c.d}) {
        out += ' ';
        AppendInt(out, v);
      }
    };
    // The count goes first, so a command without points still gives a readable line, "polyline 0".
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
  // Written before the group, so the metadata is a direct child of the root and never lies among
  // the shapes.
  if (!metadata.empty()) {
    out += "<metadata>";
    AppendXmlText(out, metadata);
    out += "</metadata>\n";
  }
  // Round ends and joins, as the raster draws wide pens.
  out += "<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  // The player reuses its shape object for the next shape, so the callback turns it into text at
  // once and keeps no reference to it.
  PlayVectorShapes(drawing, [&](const VectorShape& shape) { AppendShape(out, shape); });
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace kalido

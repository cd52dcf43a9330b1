#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawing/pixel_image.h"
#include "engine/drawing/vector_shapes.h"
#include "engine/drawing/vector_writers.h"

// A PDF 1.4 file as its published format describes it: numbered objects, then the
// cross-reference table of their byte offsets, the trailer and the offset of the
// table. Every number is written from integers, so the bytes are the same on every
// platform and in the browser.
namespace kalido {
namespace {

// Coordinates are kept in ten-thousandths of a pixel: halves are exact there, and
// an ellipse's curve handles are rounded to them.
constexpr std::int64_t kUnitsPerPixel = 10000;
constexpr std::int64_t kUnitsPerHalf = kUnitsPerPixel / 2;
// The handle length of a quarter ellipse drawn as one cubic curve, in hundred-
// millionths of the radius: 4 (sqrt 2 - 1) / 3 = 0.5522847498...
constexpr std::int64_t kCurveHandle = 55228475;
constexpr std::int64_t kCurveHandleScale = 100000000;

// A value in ten-thousandths as the shortest decimal: "7", "7.5", "-0.25", "0.0039".
void AppendUnits(std::string& out, std::int64_t units) {
  if (units < 0) out += '-';
  const std::uint64_t a = units < 0 ? 0 - static_cast<std::uint64_t>(units) : units;
  out += std::to_string(a / kUnitsPerPixel);
  std::uint64_t fraction = a % kUnitsPerPixel;
  if (fraction == 0) return;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
  std::string_view d(digits, 4);
  while (d.back() == '0') d.remove_suffix(1);
  out += '.';
  out += d;
}

void AppendPoint(std::string& out, std::int64_t x, std::int64_t y, std::string_view op) {
  AppendUnits(out, x);
  out += ' ';
  AppendUnits(out, y);
  out += ' ';
  out += op;
  out += '\n';
}

// A colour channel 0..255 as its fraction of 255, rounded to four decimals: close
// enough that every reader's 8-bit colour is the channel again.
std::int64_t ChannelUnits(std::uint32_t channel) { return (channel * 20000 + 255) / 510; }

void AppendColour(std::string& out, Colour c, std::string_view op) {
  for (int shift : {0, 8, 16}) {  // 0x00BBGGRR
    AppendUnits(out, ChannelUnits(c >> shift & 0xFFu));
    out += ' ';
  }
  out += op;
  out += '\n';
}

// The page's content stream: the shapes in a pixel space (origin top left, y down),
// each setting only the pen and brush that differ from the shape before.
class ContentWriter {
 public:
  explicit ContentWriter(std::string& out) : out_(out) {
    // 0.75 pt per pixel, y turned down from the page's top; the square clips.
    out_ += "0.75 0 0 -0.75 0 ";
    AppendUnits(out_, kSquareSize * kUnitsPerPixel * 3 / 4);
    out_ += " cm\n";
    out_ += "0 0 ";
    AppendUnits(out_, kSquareSize * kUnitsPerPixel);
    out_ += ' ';
    AppendUnits(out_, kSquareSize * kUnitsPerPixel);
    out_ += " re\nW n\n";
    // Round ends and joins, as the raster draws wide pens.
    out_ += "1 J\n1 j\n";
  }

  void Shape(const VectorShape& s) {
    if (s.stroked) {
      if (stroke_ != s.stroke) AppendColour(out_, s.stroke, "RG");
      stroke_ = s.stroke;
      if (width_ != s.strokeWidth) {
        out_ += std::to_string(s.strokeWidth);
        out_ += " w\n";
      }
      width_ = s.strokeWidth;
    }
    if (s.filled) {
      if (fill_ != s.fill) AppendColour(out_, s.fill, "rg");
      fill_ = s.fill;
    }
    const std::vector<HalfPoint>& p = s.points;
    bool evenOdd = false;
    switch (s.kind) {
      case VectorShape::Kind::Path:
      case VectorShape::Kind::Polyline:
        Lines(p);
        break;
      case VectorShape::Kind::Polygon:
        Lines(p);
        out_ += "h\n";
        evenOdd = true;
        break;
      case VectorShape::Kind::Rect:
        AppendUnits(out_, p[0].x * kUnitsPerHalf);
        out_ += ' ';
        AppendUnits(out_, p[0].y * kUnitsPerHalf);
        out_ += ' ';
        AppendUnits(out_, p[1].x * kUnitsPerHalf);
        out_ += ' ';
        AppendUnits(out_, p[1].y * kUnitsPerHalf);
        out_ += " re\n";
        break;
      case VectorShape::Kind::Ellipse:
        Ellipse(p[0], p[1]);
        break;
    }
    if (s.filled && s.stroked) {
      out_ += evenOdd ? "B*\n" : "B\n";
    } else if (s.filled) {
      out_ += evenOdd ? "f*\n" : "f\n";
    } else {
      out_ += s.stroked ? "S\n" : "n\n";
    }
  }

 private:
  void Lines(const std::vector<HalfPoint>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
      AppendPoint(out_, p[i].x * kUnitsPerHalf, p[i].y * kUnitsPerHalf, i == 0 ? "m" : "l");
  }

  // Four cubic curves from the rightmost point, clockwise on the screen.
  void Ellipse(HalfPoint centre, HalfPoint radii) {
    const std::int64_t cx = centre.x * kUnitsPerHalf, cy = centre.y * kUnitsPerHalf;
    const std::int64_t rx = radii.x * kUnitsPerHalf, ry = radii.y * kUnitsPerHalf;
    // r K / scale rounded, in two parts so that no product leaves 64 bits.
    const auto handle = [](std::int64_t r) {
      return r / kCurveHandleScale * kCurveHandle +
             (r % kCurveHandleScale * kCurveHandle + kCurveHandleScale / 2) / kCurveHandleScale;
    };
    const std::int64_t hx = handle(rx), hy = handle(ry);
    AppendPoint(out_, cx + rx, cy, "m");
    Curve(cx + rx, cy + hy, cx + hx, cy + ry, cx, cy + ry);
    Curve(cx - hx, cy + ry, cx - rx, cy + hy, cx - rx, cy);
    Curve(cx - rx, cy - hy, cx - hx, cy - ry, cx, cy - ry);
    Curve(cx + hx, cy - ry, cx + rx, cy - hy, cx + rx, cy);
    out_ += "h\n";
  }
  void Curve(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t x3,
             std::int64_t y3) {
    for (std::int64_t v : {x1, y1, x2, y2, x3}) {
      AppendUnits(out_, v);
      out_ += ' ';
    }
    AppendUnits(out_, y3);
    out_ += " c\n";
  }

  std::string& out_;
  std::optional<Colour> stroke_, fill_;
  std::optional<std::int32_t> width_;
};

// 64-bit FNV-1a from `basis`: two of them make the document's 16-byte ID.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t basis) {
  std::uint64_t h = basis;
  for (char ch : bytes) {
    h ^= static_cast<unsigned char>(ch);
    h *= 0x100000001B3u;
  }
  return h;
}

std::string DocumentId(std::string_view content) {
  char hex[40];
  std::snprintf(hex, sizeof hex, "%016llx%016llx",
                static_cast<unsigned long long>(Fnv1a(content, 0xCBF29CE484222325u)),
                static_cast<unsigned long long>(Fnv1a(content, 0x84222325CBF29CE4u)));
  return hex;
}

}  // namespace

std::string WritePdf(const Drawing& drawing) {
  std::string content;
  ContentWriter writer(content);
  PlayVectorShapes(drawing, [&](const VectorShape& shape) { writer.Shape(shape); });
  content.pop_back();  // the line end before "endstream" is not the stream's

  const std::string side = std::to_string(kSquareSize * 3 / 4);
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + side + ' ' + side +
          "] /Resources << >> /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Creator (KALIDO) /Producer (KALIDO) >>",
  };
  // The second line's bytes above 127 tell file transfers that this is binary.
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n";
  out += "0000000000 65535 f \n";  // each entry 20 bytes, its line end included
  for (std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  const std::string id = DocumentId(content);
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R /Info 5 0 R /ID [<" + id + "> <" + id + ">] >>\n";
  out += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace kalido

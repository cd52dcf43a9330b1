#include <algorithm>
#include <limits>

#include "engine/drawing/drawing_walk.h"
#include "engine/drawing/paint_rule.h"
#include "engine/drawing/vector_writers.h"

// The enhanced metafile as its published format describes it: little-endian
// records, each starting with its type and size in bytes (a multiple of 4).
namespace kalido {

namespace {

enum RecordType : std::uint32_t {
  kEmrHeader = 1,
  kEmrPolygon = 3,
  kEmrPolyline = 4,
  kEmrEof = 14,
  kEmrSetPolyFillMode = 19,
  kEmrMoveToEx = 27,
  kEmrSelectObject = 37,
  kEmrCreatePen = 38,
  kEmrCreateBrushIndirect = 39,
  kEmrDeleteObject = 40,
  kEmrEllipse = 42,
  kEmrRectangle = 43,
  kEmrLineTo = 54,
};

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kVersion = 0x10000;
constexpr std::uint32_t kHeaderSize = 108;  // with both header extensions
constexpr std::uint32_t kPsSolid = 0;
// Marks a pen whose width counts: readers take a plain solid pen as one pixel
// wide. Solid with round ends and joins (both flags 0), as the display draws.
constexpr std::uint32_t kPsGeometric = 0x00010000;
constexpr std::uint32_t kBsSolid = 0;
constexpr std::uint32_t kAlternate = 1;
// Object slots: 0 is the metafile itself; pens and brushes each alternate between
// two slots, so the new object exists before the old one is deleted.
constexpr std::uint32_t kPenSlots[2] = {1, 2};
constexpr std::uint32_t kBrushSlots[2] = {3, 4};
constexpr std::uint16_t kHandleCount = 5;

std::int32_t ToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Inclusive bounds in pixels; empty is written as (0, 0, -1, -1).
struct Bounds {
  std::int64_t l = std::numeric_limits<std::int64_t>::max(), t = l;
  std::int64_t r = std::numeric_limits<std::int64_t>::min(), b = r;
  bool empty() const { return l > r; }
  void Add(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    l = std::min(l, x0);
    t = std::min(t, y0);
    r = std::max(r, x1);
    b = std::max(b, y1);
  }
};

Bounds PointBounds(std::span<const Point> points) {
  Bounds bounds;
  for (const Point& p : points) bounds.Add(p.x, p.y, p.x, p.y);
  return bounds;
}

class EmfBuilder {
 public:
  EmfBuilder() { bytes_.resize(kHeaderSize); }

  void Begin(std::uint32_t type) {
    start_ = bytes_.size();
    U32(type);
    U32(0);  // size, set by End
  }
  void End() {
    Patch(start_ + 4, static_cast<std::uint32_t>(bytes_.size() - start_));
    ++records_;
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Rect(const Bounds& b) {
    if (b.empty()) {
      for (std::int32_t v : {0, 0, -1, -1}) I32(v);
    } else {
      for (std::int64_t v : {b.l, b.t, b.r, b.b}) I32(ToInt32(v));
    }
  }
  void Patch(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  void Simple(std::uint32_t type, std::initializer_list<std::int32_t> args) {
    Begin(type);
    for (std::int32_t v : args) I32(v);
    End();
  }
  void Pen(std::uint32_t slot, std::int32_t width, std::uint32_t colour) {
    Begin(kEmrCreatePen);
    U32(slot);
    U32(width > 1 ? kPsGeometric | kPsSolid : kPsSolid);
    I32(width);  // lopnWidth.x; .y is unused
    I32(0);
    U32(colour);
    End();
  }
  void Brush(std::uint32_t slot, std::uint32_t colour) {
    Begin(kEmrCreateBrushIndirect);
    U32(slot);
    U32(kBsSolid);
    U32(colour);
    U32(0);  // hatch, unused for a solid brush
    End();
  }
  void Points(std::uint32_t type, std::span<const Point> points) {
    Begin(type);
    Rect(PointBounds(points));
    U32(static_cast<std::uint32_t>(points.size()));
    for (const Point& p : points) {
      I32(p.x);
      I32(p.y);
    }
    End();
  }

  std::vector<std::uint8_t> Finish(const DrawingFrame& frame) {
    Simple(kEmrEof, {0, 16, 20});  // no palette; offset to it; this record's size
    std::vector<std::uint8_t> header;
    std::swap(header, bytes_);
    const std::uint32_t total = static_cast<std::uint32_t>(header.size());
    bytes_.clear();
    U32(kEmrHeader);
    U32(kHeaderSize);
    // rclBounds: the whole frame in pixels, from the origin, not just what is
    // drawn. Readers place the picture by different fields: one editor takes the
    // top-left corner of rclBounds as the picture's origin (bounds that start at
    // the first drawn pixel shift the whole drawing up and left by that much),
    // the office suite takes rclFrame's corner and size. With both equal to the
    // frame every reader puts each shape at its recorded place on a page the
    // size of the screen. (Bounds that contain the picture stay valid.)
    Bounds frameBounds;
    frameBounds.Add(0, 0, std::int64_t{frame.widthPixels} - 1,
                    std::int64_t{frame.heightPixels} - 1);
    Rect(frameBounds);
    // rclFrame in 0.01 mm: the pixels at the reference device's size per pixel,
    // which is the screen's own physical size over its pixels, so the frame is
    // the screen's size in micrometres, rounded only to the field's unit.
    const auto hundredths = [](std::int64_t micrometres) {
      return ToInt32((micrometres + 5) / 10);
    };
    for (std::int32_t v :
         {0, 0, hundredths(frame.widthMicrometres), hundredths(frame.heightMicrometres)}) {
      I32(v);
    }
    U32(kSignature);
    U32(kVersion);
    U32(total);
    U32(records_ + 1);
    U32(kHandleCount);  // nHandles (16 bits) and a reserved 16-bit zero
    U32(0);             // no description
    U32(0);
    U32(0);  // no palette
    // The reference device: the screen, in pixels and in whole millimetres (the
    // field's unit), then exactly in micrometres after the pixel format fields.
    const auto millimetres = [](std::int64_t micrometres) {
      return ToInt32((micrometres + 500) / 1000);
    };
    for (std::int32_t v :
         {frame.widthPixels, frame.heightPixels, millimetres(frame.widthMicrometres),
          millimetres(frame.heightMicrometres)}) {
      I32(v);
    }
    U32(0);  // no pixel format
    U32(0);
    U32(0);  // not OpenGL
    I32(frame.widthMicrometres);
    I32(frame.heightMicrometres);
    std::copy(bytes_.begin(), bytes_.end(), header.begin());
    return header;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t start_ = 0;
  std::uint32_t records_ = 0;
};

}  // namespace

std::vector<std::uint8_t> WriteEmf(const Drawing& drawing) {
  EmfBuilder emf;
  int pen = 0, brush = 0;  // which of the two slots holds the selected object
  std::int32_t penWidth = kInitialPenWidth;
  std::uint32_t penColour = kInitialPenColor;

  emf.Pen(kPenSlots[pen], penWidth, penColour);
  emf.Simple(kEmrSelectObject, {static_cast<std::int32_t>(kPenSlots[pen])});
  emf.Brush(kBrushSlots[brush], kInitialBrushColor);
  emf.Simple(kEmrSelectObject, {static_cast<std::int32_t>(kBrushSlots[brush])});
  emf.Simple(kEmrSetPolyFillMode, {kAlternate});

  const auto replacePen = [&] {
    emf.Pen(kPenSlots[1 - pen], penWidth, penColour);
    emf.Simple(kEmrSelectObject, {static_cast<std::int32_t>(kPenSlots[1 - pen])});
    emf.Simple(kEmrDeleteObject, {static_cast<std::int32_t>(kPenSlots[pen])});
    pen = 1 - pen;
  };

  WalkDrawing(drawing, [&](const Command& c, const DrawState& s) {
    switch (c.kind) {
      case CommandKind::PenColor:
      case CommandKind::PenWidth:
        penColour = s.pen & 0xFFFFFFu;
        penWidth = s.width;
        replacePen();
        break;
      case CommandKind::BrushColor:
        emf.Brush(kBrushSlots[1 - brush], s.brush & 0xFFFFFFu);
        emf.Simple(kEmrSelectObject, {static_cast<std::int32_t>(kBrushSlots[1 - brush])});
        emf.Simple(kEmrDeleteObject, {static_cast<std::int32_t>(kBrushSlots[brush])});
        brush = 1 - brush;
        break;
      case CommandKind::MoveTo:
        emf.Simple(kEmrMoveToEx, {c.a, c.b});
        break;
      // A shape that paints nothing on the screen is left out (paint_rule.h):
      // readers would make an empty object of it, or a mark of their own. A
      // line left out ends where it starts, so the position stays right.
      case CommandKind::LineTo:
        if (SegmentPaints(s.width, s.at, {c.a, c.b})) emf.Simple(kEmrLineTo, {c.a, c.b});
        break;
      case CommandKind::Ellipse:
        if (BoxPaints(c)) emf.Simple(kEmrEllipse, {c.a, c.b, c.c, c.d});
        break;
      case CommandKind::Rectangle:
        if (BoxPaints(c)) emf.Simple(kEmrRectangle, {c.a, c.b, c.c, c.d});
        break;
      case CommandKind::Polygon:
      case CommandKind::Polyline: {
        // Readers also reject records of fewer than two points.
        const auto points = drawing.PointsOf(c);
        if (!PointShapePaints(s.width, points)) break;
        emf.Points(c.kind == CommandKind::Polygon ? kEmrPolygon : kEmrPolyline, points);
        break;
      }
    }
  });
  return emf.Finish(drawing.frame());
}

}  // namespace kalido

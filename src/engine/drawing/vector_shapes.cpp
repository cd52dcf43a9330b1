#include "engine/drawing/vector_shapes.h"

#include <algorithm>

#include "engine/drawing/drawing_walk.h"
#include "engine/drawing/paint_rule.h"

namespace kalido {
namespace {

// A stroke of an odd pen width (0 and 1 draw one pixel wide) runs through pixel
// centres, so its recorded coordinates move by half a pixel; an even width is
// centred on the pixels' common edge, the recorded coordinate itself.
std::int32_t PenShift(std::int32_t width) { return width % 2 != 0 ? 1 : 0; }

class ShapePlayer {
 public:
  explicit ShapePlayer(const std::function<void(const VectorShape&)>& sink) : sink_(sink) {}

  void Play(const Drawing& drawing) {
    WalkDrawing(drawing, [&](const Command& c, const DrawState& s) {
      if (c.kind != CommandKind::LineTo) EndPath();
      pen_ = s.pen;
      width_ = std::max<std::int32_t>(s.width, 1);  // 0 draws as 1
      brush_ = s.brush;
      switch (c.kind) {
        case CommandKind::LineTo:
          LineTo(s.at, {c.a, c.b});
          break;
        case CommandKind::Ellipse:
          if (BoxPaints(c)) Ellipse(c);
          break;
        case CommandKind::Rectangle:
          if (BoxPaints(c)) Rectangle(c);
          break;
        case CommandKind::Polygon:
        case CommandKind::Polyline:
          PointShape(c.kind, drawing.PointsOf(c));
          break;
        default:
          break;
      }
    });
    EndPath();
  }

 private:
  // Consecutive line-to commands form one path from the current position; it is
  // drawn when one of its segments paints (a wide pen's path that stays at one
  // point is a dot, as its round cap is).
  void LineTo(Point from, Point to) {
    if (!inPath_) {
      Begin(VectorShape::Kind::Path, false, true);
      AddPoint(from.x, from.y, PenShift(width_));
      inPath_ = true;
      pathPaints_ = false;
    }
    AddPoint(to.x, to.y, PenShift(width_));
    if (SegmentPaints(width_, from, to)) pathPaints_ = true;
  }
  void EndPath() {
    if (!inPath_) return;
    inPath_ = false;
    if (pathPaints_) sink_(shape_);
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
    const std::int64_t rx2 = r - l - 1, ry2 = b - t - 1;  // twice the radii
    const bool penCoversAll = width_ > 1 && std::min(r - l, b - t) <= std::int64_t{width_} + 1;
    if (rx2 == 0 || ry2 == 0 || penCoversAll) {
      if (width_ == 1) return SolidBox(l, t, r, b);
      Begin(VectorShape::Kind::Ellipse, true, false);
      shape_.fill = pen_;
      AddPoint(l + r, t + b);
      AddPoint(rx2 + width_, ry2 + width_);
      return sink_(shape_);
    }
    Begin(VectorShape::Kind::Ellipse, true, true);
    AddPoint(l + r, t + b);
    AddPoint(rx2, ry2);
    sink_(shape_);
  }

  // The raster outlines the box through the centres of its border pixels,
  // columns l and r - 1, rows t and b - 1, with the pen centred there.
  void Rectangle(const Command& c) {
    const std::int64_t l = std::min(c.a, c.c), r = std::max(c.a, c.c);
    const std::int64_t t = std::min(c.b, c.d), b = std::max(c.b, c.d);
    if (r - l == 1 || b - t == 1) {  // one line of pixels, or a round-capped wide stroke
      if (width_ == 1) return SolidBox(l, t, r, b);
      return Segment(l, t, r - 1, b - 1);
    }
    Begin(VectorShape::Kind::Rect, true, true);
    const std::int64_t shift = PenShift(width_);
    shape_.points.push_back({2 * l + shift, 2 * t + shift});
    AddPoint(2 * (r - 1 - l), 2 * (b - 1 - t));
    sink_(shape_);
  }

  // A wide pen's stroke from (x0, y0) to (x1, y1), round-capped: a dot when the
  // ends coincide.
  void Segment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    Begin(VectorShape::Kind::Path, false, true);
    AddPoint(x0, y0, PenShift(width_));
    AddPoint(x1, y1, PenShift(width_));
    sink_(shape_);
  }

  // Pixels l..r-1 x t..b-1 in the pen's colour.
  void SolidBox(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    Begin(VectorShape::Kind::Rect, true, false);
    shape_.fill = pen_;
    AddPoint(l, t, 0);
    AddPoint(r - l, b - t, 0);
    sink_(shape_);
  }

  void PointShape(CommandKind kind, std::span<const Point> points) {
    if (!PointShapePaints(width_, points)) return;
    if (std::all_of(points.begin(), points.end(), [&](const Point& p) { return p == points[0]; })) {
      return Segment(points[0].x, points[0].y, points[0].x, points[0].y);  // a wide pen's dot
    }
    const bool polygon = kind == CommandKind::Polygon;
    Begin(polygon ? VectorShape::Kind::Polygon : VectorShape::Kind::Polyline, polygon, true);
    for (const Point& p : points) AddPoint(p.x, p.y, PenShift(width_));
    sink_(shape_);
  }

  void Begin(VectorShape::Kind kind, bool filled, bool stroked) {
    shape_.kind = kind;
    shape_.points.clear();
    shape_.filled = filled;
    shape_.fill = brush_;
    shape_.stroked = stroked;
    shape_.stroke = pen_;
    shape_.strokeWidth = width_;
  }
  // A point given in whole pixels, doubled and shifted by `shift` halves.
  void AddPoint(std::int64_t x, std::int64_t y, std::int64_t shift) {
    shape_.points.push_back({2 * x + shift, 2 * y + shift});
  }
  // A point given in halves already.
  void AddPoint(std::int64_t x2, std::int64_t y2) { shape_.points.push_back({x2, y2}); }

  const std::function<void(const VectorShape&)>& sink_;
  VectorShape shape_;
  Colour pen_ = kInitialPenColor;
  std::int32_t width_ = std::max<std::int32_t>(kInitialPenWidth, 1);  // 0 draws as 1
  Colour brush_ = kInitialBrushColor;
  bool inPath_ = false;
  bool pathPaints_ = false;
};

}  // namespace

void PlayVectorShapes(const Drawing& drawing, const std::function<void(const VectorShape&)>& sink) {
  ShapePlayer(sink).Play(drawing);
}

}  // namespace kalido

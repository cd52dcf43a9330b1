#include "engine/plot/plot_paths.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/drawing/drawing_walk.h"
#include "engine/drawing/paint_rule.h"
#include "engine/drawing/pixel_image.h"
#include "engine/plot/plot_geometry.h"

namespace kalido {
namespace {

// An odd pen width runs through pixel centres, an even one along pixel edges, as
// the SVG writer places strokes.
double Place(std::int32_t v, std::int32_t width) { return v + (width % 2 != 0 ? 0.5 : 0.0); }

// The layers in first-use order, and the point budget.
class LayerSet {
 public:
  explicit LayerSet(std::size_t maxPoints) : maxPoints_(maxPoints) {}
  void Add(Colour colour, PlotPath path) {
    if (overBudget_) return;
    for (PlotPath& piece : ClipToSquare(std::move(path))) {
      points_ += piece.points.size();
      if (points_ > maxPoints_) {
        overBudget_ = true;
        return;
      }
      LayerOf(colour).paths.push_back(std::move(piece));
    }
  }
  bool overBudget() const { return overBudget_; }
  std::vector<PlotLayer> Take() { return std::move(layers_); }

 private:
  PlotLayer& LayerOf(Colour colour) {
    for (PlotLayer& layer : layers_)
      if (layer.colour == colour) return layer;
    layers_.push_back({colour, {}});
    return layers_.back();
  }
  std::vector<PlotLayer> layers_;
  std::size_t maxPoints_;
  std::size_t points_ = 0;
  bool overBudget_ = false;
};

// Plays the commands, tracking pen, brush and position as the raster does.
class PlotPlayer {
 public:
  explicit PlotPlayer(const PlotStyle& style) : style_(style), layers_(style.maxPoints) {}

  PlotExtraction Play(const Drawing& drawing) {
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
          Polygon(drawing.PointsOf(c));
          break;
        case CommandKind::Polyline:
          Stroke(PointsPath(drawing.PointsOf(c)), false);
          break;
        default:
          break;
      }
    });
    EndPath();
    if (layers_.overBudget())
      return {{},
              "the plot would hold more than " + std::to_string(style_.maxPoints) +
                  " points; choose a wider pen or a smaller paper"};
    return {layers_.Take(), {}};
  }

 private:
  PlotPoint At(std::int32_t x, std::int32_t y) const {
    return {Place(x, width_), Place(y, width_)};
  }
  double PenMm() const { return style_.penFromDrawing ? width_ * style_.mmPerPixel : style_.penMm; }

  // Consecutive line-to commands form one path from the current position.
  void LineTo(Point from, Point to) {
    if (!inPath_) {
      path_.assign(1, At(from.x, from.y));
      inPath_ = true;
    }
    path_.push_back(At(to.x, to.y));
  }
  void EndPath() {
    if (!inPath_) return;
    inPath_ = false;
    Stroke(std::move(path_), false);
    path_.clear();
  }

  std::vector<PlotPoint> PointsPath(std::span<const Point> points) const {
    std::vector<PlotPoint> out;
    out.reserve(points.size());
    for (const Point& p : points) out.push_back(At(p.x, p.y));
    return out;
  }

  // A stroke along `points` with the pen. Points that repeat the one before add
  // nothing; a stroke left with one point paints nothing with a thin pen and a dot
  // with a wide one. A path with fewer than two points paints nothing.
  void Stroke(std::vector<PlotPoint> points, bool closed) {
    if (points.size() < 2) return;
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (closed && points.size() > 1 && points.back() != points.front())
      points.push_back(points.front());
    if (points.size() == 1) {
      if (width_ > 1) Dot(points.front());
      return;
    }
    const double wideMm = width_ * style_.mmPerPixel;
    if (style_.fillWideLines && !style_.penFromDrawing && wideMm > style_.penMm) {
      for (double offset : StrokeOffsets(wideMm, style_.penMm))
        layers_.Add(pen_,
                    {OffsetPath(points, closed, offset / style_.mmPerPixel), PenMm(), closed});
      return;
    }
    layers_.Add(pen_, {std::move(points), PenMm(), closed});
  }

  // A wide pen's zero-length stroke paints a disc: a dot, or with the wide-line fill
  // the dot and circles around it out to the disc's edge.
  void Dot(PlotPoint p) {
    layers_.Add(pen_, {{p, p}, PenMm(), false});
    const double wideMm = width_ * style_.mmPerPixel;
    if (!style_.fillWideLines || style_.penFromDrawing || wideMm <= style_.penMm) return;
    for (double offset : StrokeOffsets(wideMm, style_.penMm))
      if (offset > style_.penMm / 2) {
        const double r = offset / style_.mmPerPixel;
        layers_.Add(pen_, {EllipsePoints(p.x, p.y, r, r), PenMm(), true});
      }
  }

  void Fill(const std::vector<PlotPoint>& outline) {
    if (style_.fill != PlotFill::Hatch) return;
    for (PlotPath& line : HatchPolygon(outline, style_.penMm / style_.mmPerPixel)) {
      line.penMm = style_.penMm;
      layers_.Add(brush_, std::move(line));
    }
  }

  void Polygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    std::vector<PlotPoint> outline = PointsPath(points);
    outline.push_back(outline.front());
    Fill(outline);
    Stroke(std::move(outline), true);
  }

  // The raster outlines the box through its border pixels, columns l and r - 1,
  // rows t and b - 1; a box one pixel wide or high is one line of pixels.
  void Rectangle(const Command& c) {
    const std::int32_t l = std::min(c.a, c.c), r = std::max(c.a, c.c);
    const std::int32_t t = std::min(c.b, c.d), b = std::max(c.b, c.d);
    if (r - l == 1 || b - t == 1) return Stroke({At(l, t), At(r - 1, b - 1)}, false);
    std::vector<PlotPoint> outline = {At(l, t), At(r - 1, t), At(r - 1, b - 1), At(l, b - 1),
                                      At(l, t)};
    Fill(outline);
    Stroke(std::move(outline), true);
  }

  // The raster fits the ellipse to the box's pixels l..r-1, t..b-1: through the
  // centres of the border pixels. A box one pixel wide or high is a line of pixels.
  void Ellipse(const Command& c) {
    const std::int32_t l = std::min(c.a, c.c), r = std::max(c.a, c.c);
    const std::int32_t t = std::min(c.b, c.d), b = std::max(c.b, c.d);
    const double cx = (static_cast<double>(l) + r) / 2, cy = (static_cast<double>(t) + b) / 2;
    const double rx = (r - l - 1) / 2.0, ry = (b - t - 1) / 2.0;
    if (rx == 0 || ry == 0) {
      const std::int32_t saved = width_;
      width_ = 1;  // pixel centres, like a one-pixel line
      Stroke({At(l, t), At(r - 1, b - 1)}, false);
      width_ = saved;
      return;
    }
    std::vector<PlotPoint> outline = EllipsePoints(cx, cy, rx, ry);
    Fill(outline);
    Stroke(std::move(outline), true);
  }

  const PlotStyle& style_;
  LayerSet layers_;
  Colour pen_ = kInitialPenColor;
  std::int32_t width_ = std::max<std::int32_t>(kInitialPenWidth, 1);  // 0 draws as 1
  Colour brush_ = kInitialBrushColor;
  bool inPath_ = false;
  std::vector<PlotPoint> path_;
};

}  // namespace

PlotExtraction ExtractPlotLayers(const Drawing& drawing, const PlotStyle& style) {
  return PlotPlayer(style).Play(drawing);
}

}  // namespace kalido

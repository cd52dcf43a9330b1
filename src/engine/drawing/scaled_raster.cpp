#include "engine/drawing/scaled_raster.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/base/vector_state.h"
#include "engine/drawing/drawing_walk.h"
#include "engine/drawing/paint_rule.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/raster_painter.h"

namespace kalido {
namespace {

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Where a shape command may paint, in scaled coordinates: its points or box grown
// by the pen's whole width and a pixel (more than any stroke, cap or ring
// reaches). State commands (pen, brush, position) have no extent: every tile plays
// them.
struct Extent {
  bool paints = false;
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;  // inclusive
  bool Meets(std::int64_t ox, std::int64_t oy) const {
    return right >= ox && bottom >= oy && left < ox + kSquareSize && top < oy + kSquareSize;
  }
};

std::vector<Extent> ExtentsOf(const Drawing& drawing, int k) {
  std::vector<Extent> extents(drawing.commands().size());
  const Command* const first = drawing.commands().data();
  WalkDrawing(drawing, [&](const Command& c, const DrawState& s) {
    std::int64_t l = 0, t = 0, r = 0, b = 0;
    const auto take = [&](std::int64_t px, std::int64_t py, bool first) {
      const std::int64_t sx = Saturate(px * k), sy = Saturate(py * k);
      l = first ? sx : std::min(l, sx);
      r = first ? sx : std::max(r, sx);
      t = first ? sy : std::min(t, sy);
      b = first ? sy : std::max(b, sy);
    };
    switch (c.kind) {
      case CommandKind::LineTo:
        take(s.at.x, s.at.y, true);
        take(c.a, c.b, false);
        break;
      case CommandKind::Ellipse:
      case CommandKind::Rectangle:
        take(c.a, c.b, true);
        take(c.c, c.d, false);
        break;
      case CommandKind::Polygon:
      case CommandKind::Polyline: {
        const std::span<const Point> points = drawing.PointsOf(c);
        for (std::size_t j = 0; j < points.size(); ++j) take(points[j].x, points[j].y, j == 0);
        if (points.empty()) return;
        break;
      }
      default:
        return;
    }
    const std::int64_t width = Saturate(std::int64_t{std::max(s.width, 1)} * k);
    const std::int64_t reach = width + 2 + k;  // the pen, a pixel, the shift to block centres
    extents[static_cast<std::size_t>(&c - first)] = {true, l - reach, t - reach, r + reach,
                                                     b + reach};
  });
  return extents;
}

// A box command's pixels l..r-1, t..b-1 at 1x, normalised.
struct Box1x {
  std::int64_t l, t, r, b;
};
Box1x Normalised(const Command& c) {
  return {std::min(c.a, c.c), std::min(c.b, c.d), std::max(c.a, c.c), std::max(c.b, c.d)};
}

// The ellipse of the vector copies at k times its size: at 1x its outline runs
// through the centres of the border pixels, centre (l + r) / 2 and radii
// (r - l - 1) / 2 in pixel edges, with the pen centred on it. At k, in half
// pixels of the tile, the pen's ring lies between the radii k (r - l - 1) +- W
// around the centre k (l + r), W the scaled width. A thin pen's ellipse one pixel
// wide or high is the solid column or row of its pixels (as the vector copies
// draw it): its blocks.
void ScaledEllipse(RasterPainter& painter, const Command& c, int k, std::int64_t ox,
                   std::int64_t oy, std::int32_t width1, std::int32_t width, std::uint32_t pen,
                   std::uint32_t brush) {
  const Box1x box = Normalised(c);
  if (width1 == 1 && (box.r - box.l == 1 || box.b - box.t == 1)) {
    painter.Box(box.l * k - ox, box.t * k - oy, box.r * k - ox, box.b * k - oy, pen);
    return;
  }
  const std::int64_t cx = k * (box.l + box.r) - 2 * ox, cy = k * (box.t + box.b) - 2 * oy;
  const std::int64_t rx = k * (box.r - box.l - 1), ry = k * (box.b - box.t - 1);
  painter.EllipseRing(cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width,
                      cx - rx + width, cy - ry + width, cx + rx - width, cy + ry - width, pen,
                      brush);
}

// A thin pen's box is its 1x pixels as k x k blocks: the border blocks in the
// pen, the inner ones in the brush (a box one pixel wide or high is all border).
// A wide pen outlines through the centres of the border blocks' strokes: columns
// l and r - 1 of 1x lie at k l + shift and k (r - 1) + shift.
void ScaledRectangle(RasterPainter& painter, const Command& c, int k, std::int64_t ox,
                     std::int64_t oy, std::int32_t width1, std::int32_t width, std::uint32_t pen,
                     std::uint32_t brush) {
  const Box1x box = Normalised(c);
  if (width1 == 1) {
    painter.Box(box.l * k - ox, box.t * k - oy, box.r * k - ox, box.b * k - oy, pen);
    painter.Box((box.l + 1) * k - ox, (box.t + 1) * k - oy, (box.r - 1) * k - ox,
                (box.b - 1) * k - oy, brush);
    return;
  }
  const std::int64_t shift = width1 % 2 != 0 ? k / 2 : 0;
  painter.Rectangle(box.l * k + shift - ox, box.t * k + shift - oy,
                    (box.r - 1) * k + shift + 1 - ox, (box.b - 1) * k + shift + 1 - oy, width, pen,
                    brush);
}

// Plays the scaled drawing onto one tile: every coordinate is k v - offset, so the
// tile sees its part of the (440 k)^2 plane at (0, 0). The painter's rules are the
// same for a shape and its shift by whole pixels, and it cuts everything to the
// tile, so the tiles together are the one large picture. Shapes whose extent
// misses the tile would paint nothing there and are skipped.
void PlayOnTile(const Drawing& drawing, const std::vector<Extent>& extents, int k, std::int64_t ox,
                std::int64_t oy, PixelImage& tile) {
  ClearUpperVectorState();  // see base/vector_state.h: a window process leaves it dirty
  RasterPainter painter(tile);
  const auto sx = [&](std::int64_t v) { return v * k - ox; };
  const auto sy = [&](std::int64_t v) { return v * k - oy; };
  std::uint32_t pen = ToPixel(kInitialPenColor);
  std::uint32_t brush = ToPixel(kInitialBrushColor);
  // The pen: its 1x width (0 draws as 1), its scaled width, and how far its
  // strokes move from the scaled coordinates (see scaled_raster.h).
  std::int32_t width1 = std::max(kInitialPenWidth, 1);
  std::int32_t width = Saturate(std::int64_t{width1} * k);
  std::int64_t shift = width1 % 2 != 0 ? k / 2 : 0;
  std::vector<Point> points;  // a scaled polygon or polyline
  const auto scaledPoints = [&](std::span<const Point> source) {
    points.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
      points[i] = {Saturate(sx(source[i].x) + shift), Saturate(sy(source[i].y) + shift)};
    return std::span<const Point>(points);
  };
  const Command* const first = drawing.commands().data();
  WalkDrawing(drawing, [&](const Command& c, const DrawState& s) {
    const Extent& extent = extents[static_cast<std::size_t>(&c - first)];
    if (extent.paints && !extent.Meets(ox, oy)) return;  // a line moves the position all the same
    switch (c.kind) {
      case CommandKind::PenColor:
        pen = ToPixel(s.pen);
        break;
      case CommandKind::PenWidth:
        width1 = std::max(s.width, 1);
        width = Saturate(std::int64_t{width1} * k);
        shift = width1 % 2 != 0 ? k / 2 : 0;
        break;
      case CommandKind::BrushColor:
        brush = ToPixel(s.brush);
        break;
      case CommandKind::MoveTo:
        break;
      case CommandKind::LineTo:
        if (SegmentPaints(width1, s.at, {c.a, c.b}))
          painter.PenSegment(sx(s.at.x) + shift, sy(s.at.y) + shift, sx(c.a) + shift,
                             sy(c.b) + shift, width, pen);
        break;
      case CommandKind::Ellipse:
        if (BoxPaints(c)) ScaledEllipse(painter, c, k, ox, oy, width1, width, pen, brush);
        break;
      case CommandKind::Rectangle:
        if (BoxPaints(c)) ScaledRectangle(painter, c, k, ox, oy, width1, width, pen, brush);
        break;
      case CommandKind::Polygon:
        if (PointShapePaints(width1, drawing.PointsOf(c)))
          painter.Polygon(scaledPoints(drawing.PointsOf(c)), width, pen, brush);
        break;
      case CommandKind::Polyline:
        if (PointShapePaints(width1, drawing.PointsOf(c)))
          painter.Polyline(scaledPoints(drawing.PointsOf(c)), width, pen);
        break;
    }
  });
}

}  // namespace

ScaledPixelImage::ScaledPixelImage(int scale)
    : scale_(std::clamp(scale, kMinScale, kMaxScale)),
      tiles_(static_cast<std::size_t>(scale_ * scale_)) {}

Colour ScaledPixelImage::ColourAt(int x, int y) const {
  return tile(x / kSquareSize, y / kSquareSize).ColourAt(x % kSquareSize, y % kSquareSize);
}

void ScaledPixelImage::Fill(Colour c) {
  for (PixelImage& t : tiles_) t.Fill(c);
}

void ScaledPixelImage::CopyTo(std::uint32_t* dest, std::ptrdiff_t stride) const {
  for (int y = 0; y < Side(); ++y) {
    std::uint32_t* out = dest + y * stride;
    for (int tx = 0; tx < scale_; ++tx) {
      const std::uint32_t* row = tile(tx, y / kSquareSize).row(y % kSquareSize);
      std::memcpy(out + tx * kSquareSize, row, kSquareSize * sizeof(std::uint32_t));
    }
  }
}

void RasterizeDrawingScaled(const Drawing& drawing, ScaledPixelImage& image,
                            const TileRunner& runTiles) {
  const int k = image.scale();
  if (k == 1) {  // the square itself, by the very same code as the plain display
    RasterizeDrawing(drawing, image.tile(0, 0));
    return;
  }
  const std::vector<Extent> extents = ExtentsOf(drawing, k);
  const auto paintTile = [&](int job) {
    const int tx = job % k, ty = job / k;
    PlayOnTile(drawing, extents, k, std::int64_t{tx} * kSquareSize, std::int64_t{ty} * kSquareSize,
               image.tile(tx, ty));
  };
  if (runTiles) {
    runTiles(k * k, paintTile);
  } else {
    for (int job = 0; job < k * k; ++job) paintTile(job);
  }
}

void DrawThinLineScaled(ScaledPixelImage& image, int x0, int y0, int x1, int y1, Colour colour) {
  const int k = image.scale();
  for (int ty = 0; ty < k; ++ty) {
    for (int tx = 0; tx < k; ++tx) {
      const std::int64_t ox = std::int64_t{tx} * kSquareSize, oy = std::int64_t{ty} * kSquareSize;
      RasterPainter(image.tile(tx, ty))
          .ThinLine(std::int64_t{x0} * k - ox, std::int64_t{y0} * k - oy, std::int64_t{x1} * k - ox,
                    std::int64_t{y1} * k - oy, ToPixel(colour));
    }
  }
}

}  // namespace kalido

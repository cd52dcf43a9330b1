#include "engine/drawing/scaled_raster.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/base/vector_state.h"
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
  std::int64_t width = std::int64_t{kInitialPenWidth} * k;
  std::int64_t x = 0, y = 0;
  for (std::size_t i = 0; i < extents.size(); ++i) {
    const Command& c = drawing.commands()[i];
    std::int64_t l = 0, t = 0, r = 0, b = 0;
    const auto take = [&](std::int64_t px, std::int64_t py, bool first) {
      const std::int64_t sx = Saturate(px * k), sy = Saturate(py * k);
      l = first ? sx : std::min(l, sx);
      r = first ? sx : std::max(r, sx);
      t = first ? sy : std::min(t, sy);
      b = first ? sy : std::max(b, sy);
    };
    switch (c.kind) {
      case CommandKind::PenWidth:
        if (c.a >= 0) width = Saturate(std::int64_t{std::max(c.a, 1)} * k);
        continue;
      case CommandKind::MoveTo:
        x = c.a;
        y = c.b;
        continue;
      case CommandKind::LineTo:
        take(x, y, true);
        take(c.a, c.b, false);
        x = c.a;
        y = c.b;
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
        if (points.empty()) continue;
        break;
      }
      default:
        continue;
    }
    const std::int64_t reach = width + 2;
    extents[i] = {true, l - reach, t - reach, r + reach, b + reach};
  }
  return extents;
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
  std::int32_t width = Saturate(std::int64_t{kInitialPenWidth} * k);
  // The current position, scaled: (0, 0) of the drawing, wherever the tile lies
  // (the extents above start from there too).
  std::int64_t x = sx(0), y = sy(0);
  std::vector<Point> points;  // a scaled polygon or polyline
  const auto scaledPoints = [&](const Command& c) {
    const std::span<const Point> source = drawing.PointsOf(c);
    points.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
      points[i] = {Saturate(sx(source[i].x)), Saturate(sy(source[i].y))};
    return std::span<const Point>(points);
  };
  const std::vector<Command>& commands = drawing.commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const Command& c = commands[i];
    if (extents[i].paints && !extents[i].Meets(ox, oy)) {
      if (c.kind == CommandKind::LineTo) {  // the position moves all the same
        x = sx(c.a);
        y = sy(c.b);
      }
      continue;
    }
    switch (c.kind) {
      case CommandKind::PenColor:
        pen = ToPixel(static_cast<Colour>(c.a));
        break;
      case CommandKind::PenWidth:
        if (c.a >= 0) width = Saturate(std::int64_t{std::max(c.a, 1)} * k);
        break;
      case CommandKind::BrushColor:
        brush = ToPixel(static_cast<Colour>(c.a));
        break;
      case CommandKind::MoveTo:
        x = sx(c.a);
        y = sy(c.b);
        break;
      case CommandKind::LineTo:
        painter.PenSegment(x, y, sx(c.a), sy(c.b), width, pen);
        x = sx(c.a);
        y = sy(c.b);
        break;
      case CommandKind::Ellipse:
        painter.Ellipse(sx(c.a), sy(c.b), sx(c.c), sy(c.d), width, pen, brush);
        break;
      case CommandKind::Rectangle:
        painter.Rectangle(sx(c.a), sy(c.b), sx(c.c), sy(c.d), width, pen, brush);
        break;
      case CommandKind::Polygon:
        painter.Polygon(scaledPoints(c), width, pen, brush);
        break;
      case CommandKind::Polyline:
        painter.Polyline(scaledPoints(c), width, pen);
        break;
    }
  }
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

#include "engine/drawing/scaled_raster.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/drawing/raster.h"
#include "engine/drawing/raster_painter.h"

namespace kalido {
namespace {

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Plays the scaled drawing onto one tile: every coordinate is k v - offset, so the
// tile sees its part of the (440 k)^2 plane at (0, 0). The painter's rules are the
// same for a shape and its shift by whole pixels, and it cuts everything to the
// tile, so the tiles together are the one large picture.
void PlayOnTile(const Drawing& drawing, int k, std::int64_t ox, std::int64_t oy, PixelImage& tile) {
  RasterPainter painter(tile);
  const auto sx = [&](std::int64_t v) { return v * k - ox; };
  const auto sy = [&](std::int64_t v) { return v * k - oy; };
  std::uint32_t pen = ToPixel(kInitialPenColor);
  std::uint32_t brush = ToPixel(kInitialBrushColor);
  std::int32_t width = Saturate(std::int64_t{kInitialPenWidth} * k);
  std::int64_t x = 0, y = 0;  // current position, scaled
  std::vector<Point> points;  // a scaled polygon or polyline
  const auto scaledPoints = [&](const Command& c) {
    const std::span<const Point> source = drawing.PointsOf(c);
    points.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
      points[i] = {Saturate(sx(source[i].x)), Saturate(sy(source[i].y))};
    return std::span<const Point>(points);
  };
  for (const Command& c : drawing.commands()) {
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
  for (int y = 0; y < side(); ++y) {
    std::uint32_t* out = dest + y * stride;
    for (int tx = 0; tx < scale_; ++tx) {
      const std::uint32_t* row = tile(tx, y / kSquareSize).row(y % kSquareSize);
      std::memcpy(out + tx * kSquareSize, row, kSquareSize * sizeof(std::uint32_t));
    }
  }
}

void RasterizeDrawingScaled(const Drawing& drawing, ScaledPixelImage& image) {
  const int k = image.scale();
  if (k == 1) {  // the square itself, by the very same code as the plain display
    RasterizeDrawing(drawing, image.tile(0, 0));
    return;
  }
  for (int ty = 0; ty < k; ++ty)
    for (int tx = 0; tx < k; ++tx)
      PlayOnTile(drawing, k, std::int64_t{tx} * kSquareSize, std::int64_t{ty} * kSquareSize,
                 image.tile(tx, ty));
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

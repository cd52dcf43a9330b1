#include <array>

#include "engine/generators/masked_polygon.h"
#include "engine/generators/mosaic.h"
#include "engine/generators/mosaic_grid.h"

namespace kalido {

Drawing DrawMosaicHex(const MosaicSettings& settings, GeneratorContext& ctx) {
  const MosaicSettings in = InSliderRange(settings);
  ctx.mask.SetMaskColor(ctx.attributes.maskInvert);
  ctx.random.set_seed(ctx.clock.Read());

  // m x m hexagons on a grid of 2m + 1 steps per axis.
  const int m = in.cells;
  const int steps = 2 * m + 1;
  const double pitch = HexPitch(m);
  const VertexGrid v(steps + 1, pitch, JitterBound(in.deform, pitch),
                     VertexGrid::FillOrder::ColumnByColumn, ctx.random);
  const int s = in.spacing;

  RecordingCanvas canvas = ctx.BeginDrawing();
  for (int i = 0; i < m; ++i)
    for (int e = 0; e < m; ++e) {
      // Odd rows sit one column to the left, so neighbours share sides.
      const int k = i % 2 == 0 ? 2 * e + 2 : 2 * e + 1;
      const Point top = v(k, 2 * i), upperRight = v(k + 1, 2 * i + 1),
                  lowerRight = v(k + 1, 2 * i + 2), bottom = v(k, 2 * i + 3),
                  lowerLeft = v(k - 1, 2 * i + 2), upperLeft = v(k - 1, 2 * i + 1);
      // The top and bottom points move along y only.
      const std::array<Point, 6> polygon{{{top.x, top.y + s},
                                          {upperRight.x - s, upperRight.y + s},
                                          {lowerRight.x - s, lowerRight.y - s},
                                          {bottom.x, bottom.y - s},
                                          {lowerLeft.x + s, lowerLeft.y - s},
                                          {upperLeft.x + s, upperLeft.y + s}}};
      // The centre, taken before the spacing.
      const int cx = (top.x + bottom.x) / 2;
      const int cy = (top.y + bottom.y) / 2;
      RecordMaskedPolygon(canvas, ctx, polygon, cx, cy);
    }
  return canvas.Close();
}

}  // namespace kalido

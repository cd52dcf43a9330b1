#include <array>

#include "engine/generators/masked_polygon.h"
#include "engine/generators/mosaic.h"
#include "engine/generators/mosaic_grid.h"

namespace kalido {

Drawing DrawMosaicQuad(const MosaicSettings& settings, GeneratorContext& ctx) {
  const MosaicSettings in = InSliderRange(settings);
  ctx.mask.SetMaskColor(ctx.attributes.maskInvert);
  ctx.random.set_seed(ctx.clock.Read());

  // n + 1 vertices per axis around n x n cells.
  const int n = in.cells + 1;
  const double pitch = QuadPitch(in.cells);
  const VertexGrid v(n + 1, pitch, JitterBound(in.deform, pitch), VertexGrid::FillOrder::RowByRow,
                     ctx.random);
  const int s = in.spacing;

  RecordingCanvas canvas = ctx.BeginDrawing();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const Point tl = v(c, r), tr = v(c + 1, r), br = v(c + 1, r + 1), bl = v(c, r + 1);
      const std::array<Point, 4> polygon{
          {{tl.x + s, tl.y + s}, {tr.x - s, tr.y + s}, {br.x - s, br.y - s}, {bl.x + s, bl.y - s}}};
      // Colours come from the middle of the left side, not from the centre.
      const int cx = (tl.x + s + bl.x + s) / 2;
      const int cy = (tl.y + bl.y) / 2;
      RecordMaskedPolygon(canvas, ctx, polygon, cx, cy);
    }
  return canvas.Close();
}

}  // namespace kalido

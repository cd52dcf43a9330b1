/*
 * Sends a cell's pen colour, brush colour and optional polygon to the canvas.
 */
#include "engine/generators/masked_polygon.h"

namespace kalido {

void RecordMaskedPolygon(RecordingCanvas& canvas, GeneratorContext& ctx,
                         std::span<const Point> polygon, int cx, int cy) {
  canvas.SetPenColor(ctx.PickLineColor(cx, cy));
  canvas.SetBrushColor(ctx.PickFillColor(cx, cy));
  // Both colours are recorded by now, so returning drops only the polygon.
  if (ctx.attributes.maskOn && !ctx.mask.MaskAllows(cx, cy)) return;
  canvas.Polygon(polygon);
}

}  // namespace kalido

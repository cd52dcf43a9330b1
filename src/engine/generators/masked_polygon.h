#pragma once
#include <span>

#include "engine/generators/generator.h"

namespace kalido {

// One coloured cell of a tiling generator: the line and fill colours are picked at
// the sample point (cx, cy), line first, for every cell; the polygon is then
// recorded unless the placement mask is on and refuses that point. A refused cell
// is left out, not retried, and its colour draws stay spent.
void RecordMaskedPolygon(RecordingCanvas& canvas, GeneratorContext& ctx,
                         std::span<const Point> polygon, int cx, int cy);

}  // namespace kalido

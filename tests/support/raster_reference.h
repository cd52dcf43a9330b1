#pragma once
#include "engine/drawing/drawing.h"
#include "engine/drawing/pixel_image.h"

namespace kalido::reference_raster {

// The rasteriser before its speed-up (same contract as RasterizeDrawing), kept
// unchanged as the reference that the differential test compares against.
void ReferenceRasterize(const Drawing& drawing, PixelImage& image);

}  // namespace kalido::reference_raster

// TEMPORARY STUB (not committed)
#include "drawing/raster.h"
namespace kalido {
void RasterizeDrawing(const Drawing&, PixelImage&) {}
void DrawThinLine(PixelImage&, int, int, int, int, Colour) {}
}  // namespace kalido

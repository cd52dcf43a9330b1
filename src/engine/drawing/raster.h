#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/drawing/drawing.h"
#include "engine/drawing/pixel_image.h"

namespace kalido {

// Plays a drawing onto a 440 x 440 image at (0, 0), one unit per pixel, starting
// from the recording's initial state (black pen of width 1, white brush, position
// (0, 0)). Everything outside the image is cut off. Conventions:
// - a box (l, t, r, b) excludes its right and bottom edges: a 1-pixel rectangle
//   outline covers columns l..r-1 and rows t..b-1; an ellipse fits the same pixels;
// - a line leaves its end pixel unpainted;
// - a pen width of 0 or 1 draws one pixel wide; a wider pen is centred on the
//   line with round ends and round joins; a negative width command changes nothing;
// - polygons are filled even-odd with the brush, then outlined with the pen;
// - a polyline draws p0-p1, ..., each segment without its end pixel, and neither
//   uses nor changes the current position; one point draws nothing.
// The exact pixel rules are stated in raster_painter.h. The image is not
// cleared first: the caller clears it.
void RasterizeDrawing(const Drawing& drawing, PixelImage& image);

// How many pixel writes RasterizeDrawing makes for `drawing` (spans count
// their pixels; pixels painted twice count twice), and in how many runs: a span
// is one run, each pixel of a line walked pixel by pixel is one. The benchmark
// sets the pixels against the time to write as many in one block, and shows the
// runs beside them.
struct PixelStores {
  std::uint64_t pixels = 0;
  std::uint64_t runs = 0;
};
PixelStores CountPixelStores(const Drawing& drawing);

// RasterizeDrawing's pixel writes in the order it makes them, each `count` >= 1
// pixels from pixel `offset` (y * 440 + x) on; a walked line writes one pixel at a
// time, and may write a pixel twice where the counts above take it once.
// ReplayPixelStores makes the same writes again, which gives the same image: the
// benchmark times it to show what the writes alone cost, with the work of finding
// where they go taken away.
struct PixelRun {
  std::int32_t offset;
  std::int32_t count;
  std::uint32_t pixel;
};
std::vector<PixelRun> LogPixelStores(const Drawing& drawing);
void ReplayPixelStores(std::span<const PixelRun> runs, PixelImage& image);

// A one-pixel line from (x0, y0) towards (x1, y1), leaving the end pixel, as the
// guide lines are painted.
void DrawThinLine(PixelImage& image, int x0, int y0, int x1, int y1, Colour colour);

}  // namespace kalido

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/drawing/drawing.h"
#include "engine/drawing/pixel_image.h"

namespace kalido {

// The drawing square at an integer scale k: (440 k) x (440 k) display pixels, kept
// as k x k tiles of 440 x 440 (tile (tx, ty) holds the pixels x in [440 tx, 440 tx
// + 440), y likewise). At k = 1 the one tile is the plain square.
class ScaledPixelImage {
 public:
  static constexpr int kMinScale = 1;
  static constexpr int kMaxScale = 16;

  // A white picture; `scale` is clamped into kMinScale..kMaxScale.
  explicit ScaledPixelImage(int scale = 1);

  int scale() const { return scale_; }
  int Side() const { return scale_ * kSquareSize; }  // pixels per row and per column
  PixelImage& tile(int tx, int ty) { return tiles_[static_cast<std::size_t>(ty * scale_ + tx)]; }
  const PixelImage& tile(int tx, int ty) const {
    return tiles_[static_cast<std::size_t>(ty * scale_ + tx)];
  }
  // Colour at (x, y) as 0x00BBGGRR; the caller keeps 0 <= x, y < Side().
  Colour ColourAt(int x, int y) const;
  void Fill(Colour c);
  // Copies the picture row by row into `dest`, `stride` pixels apart.
  void CopyTo(std::uint32_t* dest, std::ptrdiff_t stride) const;
  friend bool operator==(const ScaledPixelImage&, const ScaledPixelImage&) = default;

 private:
  int scale_;
  std::vector<PixelImage> tiles_;
};

// The scaled display: the drawing played at scale k = image.scale(). One rule for
// every scaled picture of a drawing: `kalido-render --format png --scale k`, saving
// a PNG at 1x, 2x, 4x or 10x from the window (WritePng(const ScaledPixelImage&) in
// engine/drawing/png_writer.h encodes the result), and the square on a screen with k
// device pixels per pixel.
// The rule: every shape lies at k times its 1x place, where the vector copies put
// it (vector_shapes.h) and an SVG reader draws the SVG at k times its size. Pixel
// x of 1x is the block of pixels k x .. k x + k - 1; a pen of recorded width
// w >= 0 becomes W = max(w, 1) k pixels wide (negative widths change nothing),
// with round ends and joins, and paints the pixels whose centres lie within W / 2
// of its line. Shapes that paint nothing at 1x paint nothing (paint_rule.h).
// - An odd 1x width (0 and 1 too) runs through pixel centres, so its lines run
//   through block centres: point v is played at k v + floor(k / 2) with the
//   display's wide pen of width W (raster_painter.h). An even 1x width is
//   centred on the recorded coordinate, k v. A one-pixel line of 1x thus becomes
//   a k-pixel line over the same blocks.
// - A thin-pen rectangle is its 1x pixels as blocks: the border blocks in the
//   pen, the inner ones in the brush. A wide pen outlines through columns l and
//   r - 1 and rows t and b - 1 of 1x, placed as above, the brush filling inside.
// - An ellipse's outline runs through the centres of its border pixels (centre
//   (l + r) / 2, radii (r - l - 1) / 2 in pixel edges): at k the pen paints the
//   ring of pixel centres within W / 2 of that ellipse k times as large, and the
//   brush the inside; a thin pen's ellipse one pixel wide or high is its blocks.
// - Polygons and polylines: their points placed as above, filled by the
//   display's rule, outlined with the W wide pen.
// A coordinate or width whose scaled value leaves the 32-bit range saturates at its
// end. At k = 1 the pixels are exactly those of RasterizeDrawing. The image is not
// cleared first: the caller clears it.
//
// Each tile is painted by a job of its own that reads only the drawing and writes
// only its tile. `runTiles` runs jobs 0..count-1, each once, in any order and on
// any threads, and returns when all are done (a job's exception reaches the caller
// of RasterizeDrawingScaled); without one they run in order here.
using TileRunner = std::function<void(int count, const std::function<void(int job)>& job)>;
void RasterizeDrawingScaled(const Drawing& drawing, ScaledPixelImage& image,
                            const TileRunner& runTiles = {});

// A line one display pixel wide from (k x0, k y0) towards (k x1, k y1), leaving the
// end pixel, as the guide lines are painted at scale k.
void DrawThinLineScaled(ScaledPixelImage& image, int x0, int y0, int x1, int y1, Colour colour);

}  // namespace kalido

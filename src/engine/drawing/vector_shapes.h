#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/drawing/drawing.h"

namespace kalido {

// One shape of a vector copy (the SVG and the PDF draw the same ones), placed on
// the pixels the raster paints. Pixel (x, y) of the raster is the unit square
// [x, x + 1] x [y, y + 1]; every coordinate here is given in halves of a pixel
// (twice its value), which holds the pixel centres exactly.
struct HalfPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
};
struct VectorShape {
  enum class Kind : std::uint8_t {
    Path,      // points: an open path, stroked and not filled
    Ellipse,   // points[0]: centre, points[1]: the two radii
    Rect,      // points[0]: top-left corner, points[1]: width and height
    Polygon,   // points: a closed outline, filled even-odd
    Polyline,  // points: an open line, not filled
  };
  Kind kind = Kind::Path;
  std::vector<HalfPoint> points;
  bool filled = false;
  Colour fill = kWhite;
  bool stroked = true;
  Colour stroke = kBlack;
  std::int32_t strokeWidth = 1;  // in pixels, >= 1; round ends and joins
};

// Plays the commands as the shapes a vector copy draws, in recorded order, each
// once: strokes of odd width through pixel centres (their recorded coordinates
// move by half a pixel), even widths centred on the recorded coordinate; boxes
// through the pixels l..r-1, t..b-1; consecutive line-to commands as one path.
// Shapes that paint nothing on the screen (paint_rule.h) are left out. The
// shape handed to `sink` is reused for the next one.
void PlayVectorShapes(const Drawing& drawing, const std::function<void(const VectorShape&)>& sink);

}  // namespace kalido

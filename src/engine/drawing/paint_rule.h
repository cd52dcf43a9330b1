#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/drawing/drawing.h"

namespace kalido {

// Which recorded shapes paint pixels on the screen (raster.h). Every copy of a
// drawing (SVG, EMF, PDF, the scaled raster) leaves out the shapes that paint
// none, so that an editor gets no empty objects and no reader draws a mark of
// its own for them. `penWidth` is the recorded width in force (0 and 1 are the
// thin pen).

// A line-to from `from` to `to`: a thin line leaves its end pixel, so one that
// ends where it starts paints nothing; a wide pen paints a round dot there.
inline bool SegmentPaints(std::int32_t penWidth, Point from, Point to) {
  return penWidth > 1 || from != to;
}

// An ellipse or rectangle paints nothing when its box has no width or no height
// (NonOverlap's circles of radius 0), whatever the pen.
inline bool BoxPaints(const Command& c) { return c.a != c.c && c.b != c.d; }

// A polygon or polyline needs two points; a thin pen paints nothing when they
// all coincide, a wide one a dot.
inline bool PointShapePaints(std::int32_t penWidth, std::span<const Point> points) {
  if (points.size() < 2) return false;
  if (penWidth > 1) return true;
  return !std::all_of(points.begin(), points.end(),
                      [&](const Point& p) { return p == points.front(); });
}

}  // namespace kalido

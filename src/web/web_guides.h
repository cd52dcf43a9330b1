#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/points/control_points.h"

namespace kalido {

// The red guide lines of `points` at scale `scale` (1..4), painted as the window
// paints them over its square (DrawThinLineScaled from each pair's centre point to
// its radius point, while that guide is shown), for the page to lay over its
// drawing: `rgba` becomes the (440 scale)^2 pixels row by row, red and opaque on
// the lines, transparent elsewhere.
void GuideLinesRgba(const ControlPoints& points, int scale, std::vector<std::uint8_t>& rgba);

// The guide lines of the drawing shown, painted again only when the points, the
// guides shown or the scale changed since the last time.
class WebGuideLines {
 public:
  // Returns whether Rgba() changed (always the first time).
  bool Update(const ControlPoints& points, int scale);
  const std::vector<std::uint8_t>& Rgba() const { return rgba_; }

 private:
  // Scale, guides shown, then x and y of Point1..Point4; scale 0 before the first.
  std::array<int, 11> key_{};
  std::vector<std::uint8_t> rgba_;
};

}  // namespace kalido

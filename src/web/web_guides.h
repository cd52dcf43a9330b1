#pragma once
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

}  // namespace kalido

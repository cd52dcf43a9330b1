#pragma once
#include "engine/points/control_points.h"

namespace kalido {

// Whether generator page `index` shows control points (Rays 1 and Rays 2); false
// for an index outside the pages.
bool PageHasPoints(int index);

// "Reset points" for generator page `index` (engine/points/point_reset.h): true
// when a point moved, appeared or vanished.
bool ResetPagePoints(ControlPoints& points, int index);

}  // namespace kalido

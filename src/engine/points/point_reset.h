#pragma once
#include "engine/points/control_points.h"

namespace kalido {

// "Reset points": puts the points of a page back where the page starts them, as
// on its first visit after start-up, and shows them as the page does.
//   RayFan (Rays 1): both centres at the parking place (every other page leaves
//     them there), the radius points at their stored places: Point3 at (112, 16),
//     Point4 at (408, 208), so the circle around Point2 has radius 188.
//   RayRing (Rays 2): the page's own setup, which places Point3 and Point4.
//   Hidden: a page without points; nothing changes.
// Returns whether any place, visibility or guide flag changed.
bool ResetPoints(ControlPoints& points, PointSetup setup);

// Whether a page of this setup shows control points at all.
inline bool SetupHasPoints(PointSetup setup) { return setup != PointSetup::Hidden; }

}  // namespace kalido

#include "engine/points/point_reset.h"

namespace kalido {
namespace {

bool SameShape(const PointShape& a, const PointShape& b) {
  return a.left == b.left && a.top == b.top && a.visible == b.visible;
}

bool SamePoints(const ControlPoints& a, const ControlPoints& b) {
  for (int n = 1; n <= 4; ++n)
    if (!SameShape(a.shape(n), b.shape(n))) return false;
  return a.guide1Visible == b.guide1Visible && a.guide2Visible == b.guide2Visible;
}

void Park(PointShape& centre) {
  centre.left = ControlPoints::kParkPlace;
  centre.top = ControlPoints::kParkPlace;
}

}  // namespace

bool ResetPoints(ControlPoints& points, PointSetup setup) {
  if (!SetupHasPoints(setup)) return false;
  const ControlPoints before = points;
  if (setup == PointSetup::RayFan) {
    // The page's own setup only shows the points where they are; the places come
    // from a fresh set of points, with the centres parked.
    const ControlPoints stored;
    Park(points.shape(1));
    Park(points.shape(2));
    for (int n : {3, 4}) {
      points.shape(n).left = stored.shape(n).left;
      points.shape(n).top = stored.shape(n).top;
    }
  }
  SetupPoints(points, setup);
  return !SamePoints(points, before);
}

}  // namespace kalido

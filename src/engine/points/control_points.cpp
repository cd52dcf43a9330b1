/*
 * Switches the four point shapes and the two guide flags between the setups of the pages, and
 * measures the radius of a point pair. SetupPoints works through small show and hide helpers;
 * PointRadius only reads whatever places they or a drag have left. Start-up is the Hidden setup
 * applied to the default places.
 */
#include "engine/points/control_points.h"

#include <cmath>

#include "engine/base/real.h"

namespace kalido {
namespace {

void ShowCenter(ControlPoints& p, int n) { p.shape(n == 1 ? 1 : 2).visible = true; }

// Hiding also parks, while showing leaves the place alone, so a centre shown later appears at
// (220, 220) unless something moved it in between.
void HideCenter(ControlPoints& p, int n) {
  PointShape& s = p.shape(n == 1 ? 1 : 2);
  s.visible = false;
  s.top = ControlPoints::kParkPlace;
  s.left = ControlPoints::kParkPlace;
}

void ShowGuide(ControlPoints& p, int n) {
  if (n == 1) {
    p.shape(3).visible = true;
    p.guide1Visible = true;
  } else {
    p.shape(4).visible = true;
    p.guide2Visible = true;
  }
}

void HideGuide(ControlPoints& p, int n) {
  if (n == 1) {
    p.shape(3).visible = false;
    p.guide1Visible = false;
  } else {
    p.shape(4).visible = false;
    p.guide2Visible = false;
  }
}

}  // namespace

std::int32_t ControlPoints::PointRadius(int n) const {
  const PointShape& centre = shape(n == 1 ? 1 : 2);
  const PointShape& radius = shape(n == 1 ? 3 : 4);
  // The sum of squares is exact (as the integer sum) for any places inside the
  // window; in extended precision it cannot overflow for places far outside it.
  const Real dy = static_cast<Real>(static_cast<std::int64_t>(centre.top) - radius.top);
  // Widening one operand first makes the subtraction 64-bit; places at opposite int limits would
  // overflow in 32 bits.
  const Real dx = static_cast<Real>(static_cast<std::int64_t>(centre.left) - radius.left);
  return Round(Sqrt(dy * dy + dx * dx));
}

ControlPoints ControlPoints::StartUp() {
  ControlPoints p;
  SetupPoints(p, PointSetup::Hidden);
  return p;
}

bool SetupPoints(ControlPoints& p, PointSetup setup) {
  switch (setup) {
    case PointSetup::RayFan:
      ShowCenter(p, 1);
      ShowCenter(p, 2);
      HideGuide(p, 1);
      ShowGuide(p, 2);
      return true;
    case PointSetup::RayRing:
      HideCenter(p, 1);
      HideCenter(p, 2);
      // Point3 lands 120 straight above the parked Point1, Point4 220 right of and 20 above
      // Point2: radii 120 and 221.
      p.shape(3).top = 100;
      p.shape(3).left = 220;
      p.shape(4).top = 200;
      p.shape(4).left = 440;
      ShowGuide(p, 1);
      ShowGuide(p, 2);
      return false;
    case PointSetup::Hidden:
      HideCenter(p, 1);
      HideCenter(p, 2);
      HideGuide(p, 1);
      HideGuide(p, 2);
      return false;
  }
  return false;
}

}  // namespace kalido

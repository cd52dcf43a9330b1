#pragma once
#include <array>
#include <cstdint>

#include "engine/drawing/drawing.h"

namespace kalido {

// One 8 x 8 point shape: its top-left corner in window client coordinates.
struct PointShape {
  int left = 0;
  int top = 0;
  bool visible = false;
  friend bool operator==(const PointShape&, const PointShape&) = default;
};

// The four control points and the two guide flags. Point n (1..4) is shapes[n - 1].
// Pair 1 is Point1 (centre) and Point3 (radius point); pair 2 is Point2 and Point4.
struct ControlPoints {
  static constexpr int kParkPlace = 220;  // Left = Top = 220: drawing (208, 208)

  std::array<PointShape, 4> shapes{{{112, 112}, {208, 208}, {112, 16}, {408, 208}}};
  bool guide1Visible = false;  // Point3 shown, guide Point1-Point3 drawn
  bool guide2Visible = false;  // Point4 shown, guide Point2-Point4 drawn

  PointShape& shape(int n) { return shapes[n - 1]; }
  const PointShape& shape(int n) const { return shapes[n - 1]; }

  // Drawing coordinate of point n: (Left - 12, Top - 12), the pixel under its centre.
  // Saturates at the 32-bit limit, where only absurd places given to the renderer go.
  Point Position(int n) const { return {Coordinate(shape(n).left), Coordinate(shape(n).top)}; }

  // Round(sqrt(dx^2 + dy^2)) of pair 1 (n = 1) or pair 2 (any other n), ties to even.
  std::int32_t PointRadius(int n) const;

  static std::int32_t Coordinate(int place) {
    return place < INT32_MIN + 12 ? INT32_MIN : place - 12;
  }

  // State after start-up: all hidden, Point1 and Point2 parked, flags clear.
  static ControlPoints StartUp();
  friend bool operator==(const ControlPoints&, const ControlPoints&) = default;
};

// How a generator page shows and places the control points when it is chosen.
enum class PointSetup {
  Hidden,   // all hidden, Point1 and Point2 parked, guides off
  RayFan,   // Rays 1: both centres shown, guide 2 (Point2-Point4) shown
  RayRing,  // Rays 2: centres parked, Point3 and Point4 placed, both guides shown
};

// Shows, hides and places the points. Returns true for RayFan, whose setup also
// makes the line-width label and slider follow the line-width check box (the
// window does that part).
bool SetupPoints(ControlPoints& points, PointSetup setup);

}  // namespace kalido

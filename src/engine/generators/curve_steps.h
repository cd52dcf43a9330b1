#pragma once
#include <vector>

#include "engine/base/real.h"
#include "engine/drawing/drawing.h"

namespace kalido {

// The curve parameter of the curve pages: t starts at 0 and grows by 0.1 after
// each point as a running sum held in a double, so point i sees the sum of i
// additions, not i * 0.1.
inline double NextCurveStep(double t) { return static_cast<double>(t + Ratio(1, 10)); }

// Records the frame the three curve pages share: black pen, then one polyline
// through the N points that `pointAt(i, t)` gives.
template <typename PointAt>
Drawing DrawCurve(RecordingCanvas canvas, int steps, PointAt pointAt) {
  canvas.SetPenColor(kBlack);
  std::vector<Point> points;
  points.reserve(steps > 0 ? static_cast<std::size_t>(steps) : 0);
  double t = 0;
  for (int i = 0; i < steps; ++i) {
    points.push_back(pointAt(i, t));
    t = NextCurveStep(t);
  }
  canvas.Polyline(points);
  return canvas.Close();
}

}  // namespace kalido

#pragma once
// Test support for the curve pages: the one polyline a curve drawing holds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/drawing/drawing.h"

namespace kalido {

// Checks the shared frame (black pen, then one polyline) and returns its points.
inline std::vector<Point> CurvePoints(const Drawing& drawing) {
  const auto& cmds = drawing.commands();
  EXPECT_EQ(cmds.size(), 2u);
  if (cmds.size() != 2) return {};
  EXPECT_EQ(cmds[0].kind, CommandKind::PenColor);
  EXPECT_EQ(static_cast<Colour>(cmds[0].a), kBlack);
  EXPECT_EQ(cmds[1].kind, CommandKind::Polyline);
  const auto pts = drawing.PointsOf(cmds[1]);
  return {pts.begin(), pts.end()};
}

// A rounded coordinate lies within half a pixel of the exact curve; the slack
// covers the tiny drift of t summed in steps of 0.1.
inline void ExpectNear(const Point& p, double x, double y, int i) {
  EXPECT_LE(std::abs(p.x - x), 0.5 + 1e-6) << "point " << i << " x";
  EXPECT_LE(std::abs(p.y - y), 0.5 + 1e-6) << "point " << i << " y";
}

}  // namespace kalido

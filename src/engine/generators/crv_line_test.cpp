#include "engine/generators/crv_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/generators/generator_test_context.h"
#include "tests/support/point_bounds.h"

namespace kalido {
namespace {

std::vector<Point> WalkOf(const Drawing& d) {
  EXPECT_EQ(d.commands().size(), 1u);  // one polyline, no pen or brush command
  if (d.commands().empty() || d.commands()[0].kind != CommandKind::Polyline) return {};
  const auto pts = d.PointsOf(d.commands()[0]);
  return {pts.begin(), pts.end()};
}

TEST(CrvLine, FixedStepIsRoundedInExtendedPrecision) {
  struct Case {
    int maxLength, spread, fixed;
  } const cases[] = {
      // Settings where double precision or exact arithmetic would round otherwise.
      {5, 90, 1},
      {10, 85, 1},
      {10, 95, 1},
      {15, 70, 4},
      {15, 90, 2},
      // Plain cases.
      {5, 50, 2},  // 2.5 to even
      {15, 0, 15},
      {15, 100, 0},
      {2, 50, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CrvLineFixedStep(c.maxLength, c.spread), c.fixed) << c.maxLength << " " << c.spread;
}

// With no turn and no spread the walk runs right in steps of L: N = 4, L = 5 gives
// x = 220..240, D = 20, s = 22, ox = 4840, so the points land on 0, 110, .., 440.
TEST(CrvLine, StraightFixedWalkScalesOntoTheTopEdge) {
  GeneratorTestContext t(0);
  auto ctx = t.ctx();
  const Drawing d = DrawCrvLine({4, 5, 0, 0}, ctx);
  EXPECT_EQ(WalkOf(d), (std::vector<Point>{{0, 0}, {110, 0}, {220, 0}, {330, 0}, {440, 0}}));
  Random fresh(0);
  for (int i = 0; i < 8; ++i) fresh.RandomBelow(0);  // two draws per step, bound 0
  EXPECT_EQ(t.random.seed(), fresh.seed());
}

TEST(CrvLine, ZeroAngleLiesOnTopEdgeFromZeroTo440) {
  GeneratorTestContext t(123);
  auto ctx = t.ctx();
  const auto walk = WalkOf(DrawCrvLine({150, 5, 50, 0}, ctx));
  ASSERT_EQ(walk.size(), 151u);
  EXPECT_EQ(walk.front(), (Point{0, 0}));
  EXPECT_EQ(walk.back().x, 440);
  for (std::size_t i = 0; i < walk.size(); ++i) {
    EXPECT_EQ(walk[i].y, 0);
    if (i > 0) {
      EXPECT_GE(walk[i].x, walk[i - 1].x);
    }
  }
}

// Two draws per step; the scaled walk touches the left and top edges and its larger
// side spans 0..440.
TEST(CrvLine, DefaultWalkSpendsTwoDrawsPerStepAndFillsTheSquare) {
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    GeneratorTestContext t(seed);
    auto ctx = t.ctx();
    const auto walk = WalkOf(DrawCrvLine({150, 5, 50, 15}, ctx));
    ASSERT_EQ(walk.size(), 151u);
    Random fresh(seed);
    for (int i = 0; i < 2 * 150; ++i) fresh.RandomBelow(30);
    EXPECT_EQ(t.random.seed(), fresh.seed());
    PointBounds bounds;
    for (const Point& p : walk) bounds.Add(p);
    EXPECT_EQ(bounds.minX, 0);
    EXPECT_EQ(bounds.minY, 0);
    EXPECT_EQ(std::max(bounds.maxX, bounds.maxY), 440);
  }
}

TEST(CrvLine, OneStepGivesTwoPoints) {
  GeneratorTestContext t(9);
  auto ctx = t.ctx();
  const auto walk = WalkOf(DrawCrvLine({1, 5, 50, 15}, ctx));
  ASSERT_EQ(walk.size(), 2u);
  // The step is 2 or 3 pixels within 15 degrees of +x: it spans the width.
  EXPECT_EQ(walk[0].x, 0);
  EXPECT_EQ(walk[1].x, 440);
}

// D = 0 needs every step to be 0 long: spread 100 (fixed part 0) and every length
// draw 0. The walk is then one place, recorded as N + 1 points at (0, 0).
TEST(CrvLine, WalkWithoutMovementLandsOnTheCorner) {
  std::uint32_t seed = 0;
  for (;; ++seed) {
    Random probe(seed);
    bool allZero = true;
    for (int i = 0; i < 3; ++i) {
      probe.RandomBelow(30);
      allZero = allZero && probe.RandomBelow(2) == 0;
    }
    if (allZero) break;
  }
  GeneratorTestContext t(seed);
  auto ctx = t.ctx();
  const auto walk = WalkOf(DrawCrvLine({3, 2, 100, 15}, ctx));
  EXPECT_EQ(walk, std::vector<Point>(4, Point{0, 0}));

  // Out-of-range settings do not break it either.
  GeneratorTestContext odd(1);
  auto ctx2 = odd.ctx();
  EXPECT_EQ(WalkOf(DrawCrvLine({5, 0, 50, 0}, ctx2)), std::vector<Point>(6, Point{0, 0}));
}

}  // namespace
}  // namespace kalido

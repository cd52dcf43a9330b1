/*
 * Checks DrawRndPath against a second Random with the same seed, which rebuilds the expected
 * points in draw order, and then checks that the coordinates reach every edge of the square.
 * Comparing the seeds at the end shows that no draw was added or left out.
 */
#include "engine/generators/rnd_path.h"

#include <gtest/gtest.h>

#include "engine/generators/generator_test_context.h"
#include "tests/support/point_bounds.h"

namespace kalido {
namespace {

// Black pen first, then one polyline whose points take y from the first draw and
// x from the second.
TEST(RndPath, OnePolylineOfNPointsYDrawnFirst) {
  for (const int n : {1, 2, 150, 500}) {
    SCOPED_TRACE(n);
    GeneratorTestContext t(99);
    t.attributes.widthRule = true;  // ignored by this page
    t.attributes.line = ColourChoice::Random;
    auto ctx = t.ctx();
    const Drawing d = DrawRndPath({n}, ctx);

    Random fresh(99);
    std::vector<Point> expected;
    for (int i = 0; i < n; ++i) {
      const int y = fresh.RandomBelow(440);
      const int x = fresh.RandomBelow(440);
      expected.push_back({x, y});
    }
    // Two commands in all: a recorded pen width would make three, although the width rule is
    // switched on above.
    ASSERT_EQ(d.commands().size(), 2u);
    EXPECT_EQ(d.commands()[0], (Command{CommandKind::PenColor, static_cast<int>(kBlack)}));
    ASSERT_EQ(d.commands()[1].kind, CommandKind::Polyline);
    const auto points = d.PointsOf(d.commands()[1]);
    EXPECT_EQ(std::vector<Point>(points.begin(), points.end()), expected);
    EXPECT_EQ(t.random.seed(), fresh.seed());  // no colour draws
  }
}

TEST(RndPath, CoordinatesCoverTheSquare) {
  GeneratorTestContext t(3);
  auto ctx = t.ctx();
  PointBounds bounds;
  // The runs share one Random, so each goes on from the last instead of repeating the same 500
  // points.
  for (int run = 0; run < 20; ++run) {
    const Drawing d = DrawRndPath({500}, ctx);
    for (const Point& p : d.PointsOf(d.commands()[1])) bounds.Add(p);
  }
  EXPECT_EQ(bounds.minX, 0);
  EXPECT_EQ(bounds.maxX, 439);
  EXPECT_EQ(bounds.minY, 0);
  EXPECT_EQ(bounds.maxY, 439);
}

}  // namespace
}  // namespace kalido

#include "engine/generators/rapid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/real.h"
#include "engine/generators/curve_test_support.h"
#include "engine/generators/generator_test_context.h"
#include "tests/support/named_controls.h"

namespace kalido {
namespace {

std::vector<Point> RapidPoints(const RapidSettings& s) {
  GeneratorTestContext t;
  GeneratorContext ctx = t.ctx();
  const Drawing d = DrawRapid(s, ctx);
  EXPECT_EQ(t.random.seed(), 0u) << "no random numbers";
  return CurvePoints(d);
}

TEST(DrawRapid, StartValuesBeginAtTheArmsLengthsSum) {
  const auto pts = RapidPoints({});
  ASSERT_EQ(pts.size(), 628u);
  EXPECT_EQ(pts[0], (Point{420, 220}));  // 220 + 75 + 75 + 50
}

TEST(DrawRapid, PointsFollowTheThreeArms) {
  const RapidSettings settings[] = {
      {},
      {2000, 150, 1, 100, 2.0, 0.0, 0.37},
      {300, 10, 140, 60, 0.05, 1.95, 1.0},
  };
  for (const RapidSettings& s : settings) {
    const auto pts = RapidPoints(s);
    ASSERT_EQ(pts.size(), static_cast<std::size_t>(s.steps));
    for (int i = 0; i < s.steps; ++i) {
      const double t = i * 0.1;
      const double x =
          s.r1 * std::cos(s.s1 * t) + s.r2 * std::cos(s.s2 * t) + s.r3 * std::cos(s.s3 * t);
      const double y =
          s.r1 * std::sin(s.s1 * t) + s.r2 * std::sin(s.s2 * t) + s.r3 * std::sin(s.s3 * t);
      ExpectNear(pts[i], 220 + x, 220 + y, i);
    }
  }
}

TEST(DrawRapid, OnePointAndArmsBeyondTheSquare) {
  EXPECT_EQ(RapidPoints({1, 75, 75, 50, 1.3, 0.1, 1.4}), (std::vector<Point>{{420, 220}}));
  // Arms longer than the square are recorded as computed.
  EXPECT_EQ(RapidPoints({1, 150, 150, 150, 0, 0, 0}), (std::vector<Point>{{670, 220}}));
}

TEST(DrawRapid, ReadsItsPageControls) {
  const NamedControls reader{{"epic1_1", 9}, {"epic1_R1", 1}, {"epic1_R2", 2}, {"epic1_R3", 3},
                             {"ESS1", 0.1L}, {"ESS2", 0.2L},  {"ESS3", 0.3L}};
  const RapidSettings s = ReadRapidSettings(reader);
  EXPECT_EQ(s.steps, 9);
  EXPECT_EQ(s.r1 * 100 + s.r2 * 10 + s.r3, 123);
  // Held as doubles: the nearest double to the extended value.
  EXPECT_EQ(s.s1, 0.1);
  EXPECT_EQ(s.s2, 0.2);
  EXPECT_EQ(s.s3, 0.3);
}

// Every point is exactly the extended-precision definition rounded, also where
// the generator takes a faster road: t the running double sum of 0.1, each sine
// and cosine taken in extended precision. Huge speeds make the angles too large
// for the faster road, which must then step aside.
TEST(DrawRapid, EveryPointIsTheExtendedDefinitionRounded) {
  const RapidSettings settings[] = {
      {},
      {2000, 150, 150, 150, 6.28, 5.5, 0.01},
      {2000, 1, 149, 73, 0.33, 2.71, 4.4},
      {1500, 150, 1, 100, 2.0, 0.0, 0.37},
      {500, 120, 90, 60, 1e7, 3e9, 1.5},
  };
  for (const RapidSettings& s : settings) {
    const auto pts = RapidPoints(s);
    ASSERT_EQ(pts.size(), static_cast<std::size_t>(s.steps));
    double t = 0;
    for (int i = 0; i < s.steps; ++i) {
      const Real tt = t;
      const Real x = s.r1 * Cos(s.s1 * tt) + s.r2 * Cos(s.s2 * tt) + s.r3 * Cos(s.s3 * tt);
      const Real y = s.r1 * Sin(s.s1 * tt) + s.r2 * Sin(s.s2 * tt) + s.r3 * Sin(s.s3 * tt);
      ASSERT_EQ(pts[i], (Point{Round(x) + 220, Round(y) + 220})) << "point " << i;
      t = static_cast<double>(t + 0.1L);
    }
  }
}

}  // namespace
}  // namespace kalido

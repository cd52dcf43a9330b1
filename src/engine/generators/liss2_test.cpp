/*
 * Checks the second Lissajous generator in two ways. Closed formulas in plain double arithmetic
 * confirm the shape for each radius rule, and a step-by-step repeat of the extended-precision
 * definition demands identical pixels. Every test gets its points through one helper, which also
 * checks that drawing leaves the random seed untouched.
 */
#include "engine/generators/liss2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/real.h"
#include "engine/generators/curve_test_support.h"
#include "engine/generators/generator_test_context.h"

namespace kalido {
namespace {

std::vector<Point> Liss2Points(const Liss2Settings& s) {
  GeneratorTestContext t;
  GeneratorContext ctx = t.ctx();
  const Drawing d = DrawLiss2(s, ctx);
  // The context starts with seed 0. EXPECT is used because an ASSERT cannot return from a function
  // with a result.
  EXPECT_EQ(t.random.seed(), 0u) << "no random numbers";
  return CurvePoints(d);
}

// With f1 = f2 = f3 = 1 and no phase, r = 220 sin t gives x = 220 + 110 sin 2t,
// y = 330 - 110 cos 2t: a circle of radius 110 around (220, 330).
TEST(DrawLiss2, StartValuesDrawACircle) {
  const auto pts = Liss2Points({});
  ASSERT_EQ(pts.size(), 1570u);
  EXPECT_EQ(pts[0], (Point{220, 220}));
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const double d = std::hypot(pts[i].x - 220.0, pts[i].y - 330.0);
    ASSERT_NEAR(d, 110.0, std::sqrt(0.5)) << "point " << i;  // each axis rounds by 1/2
    ExpectNear(pts[i], 220 + 110 * std::sin(0.2 * i), 330 - 110 * std::cos(0.2 * i),
               static_cast<int>(i));
  }
}

// The cases differ only in the last value, the radius rule; -1 matches neither rule, so r stays
// 220.
TEST(DrawLiss2, RadiusRules) {
  struct Case {
    const char* name;
    Liss2Settings s;
  };
  const Case cases[] = {
      {"r*sin(f3*f)", {900, 1.3, 0.7, 2.2, 0.4, 0}},
      {"r*sin(f)*cos(f3*f)", {900, 1.3, 0.7, 2.2, 0.4, 1}},
      {"no entry selected", {900, 1.3, 0.7, 2.2, 0.4, -1}},
  };
  for (const Case& c : cases) {
    const auto pts = Liss2Points(c.s);
    ASSERT_EQ(pts.size(), 900u);
    for (int i = 0; i < 900; ++i) {
      // Plain i * 0.1 may differ from the generator's running sum in the last bits, so this test
      // compares with ExpectNear and leaves equality to the extended-precision test.
      const double t = i * 0.1;
      double r = 220;
      if (c.s.radiusRule == 0) r = 220 * std::sin(c.s.f3 * t);
      if (c.s.radiusRule == 1) r = 220 * std::sin(t) * std::cos(c.s.f3 * t);
      SCOPED_TRACE(c.name);
      ExpectNear(pts[i], 220 + r * std::cos(c.s.f1 * t + c.s.phase), 220 + r * std::sin(c.s.f2 * t),
                 i);
    }
  }
}

TEST(DrawLiss2, NoEntrySelectedKeepsTheFullRadius) {
  Liss2Settings s;
  s.radiusRule = -1;
  const auto pts = Liss2Points(s);
  ASSERT_FALSE(pts.empty());
  // At t = 0 the radius is still 220 and cos 0 = 1, which gives x = 220 + 220 and y = 220.
  EXPECT_EQ(pts[0], (Point{440, 220}));
  // f1 = f2: a circle of radius 220 around the centre.
  for (const Point& p : pts)
    ASSERT_NEAR(std::hypot(p.x - 220.0, p.y - 220.0), 220.0, std::sqrt(0.5));
}

// Under the default rule 0 the radius at t = 0 is 220 sin 0 = 0, so the only point is the centre.
TEST(DrawLiss2, SinglePoint) {
  Liss2Settings s;
  s.steps = 1;
  EXPECT_EQ(Liss2Points(s), (std::vector<Point>{{220, 220}}));
}

// Every point is exactly the extended-precision definition rounded, also where
// the generator takes a faster road (see base/certain_round.h).
TEST(DrawLiss2, EveryPointIsTheExtendedDefinitionRounded) {
  const Liss2Settings settings[] = {
      {},
      {5000, 6.28, 5.1, 3.3, 0.7, 0},
      {5000, 1.3, 0.7, 2.2, 0.4, 1},
      {3000, 2.5, 4.5, 1.0, 6.0, -1},
      {800, 1e9, 2.0, 3e8, 0.0, 1},  // angles beyond the faster road
  };
  for (const Liss2Settings& s : settings) {
    const auto pts = Liss2Points(s);
    ASSERT_EQ(pts.size(), static_cast<std::size_t>(s.steps));
    // r lives outside the loop so that rule -1 keeps 220 for the whole curve.
    double t = 0, r = 220;
    for (int i = 0; i < s.steps; ++i) {
      const Real tt = t;
      // The radius is narrowed to double before it is multiplied, as in ExactPoint; keeping the
      // extra digits could tip a rounding.
      if (s.radiusRule == 0) r = static_cast<double>(220 * Sin(s.f3 * tt));
      if (s.radiusRule == 1) r = static_cast<double>((220 * Sin(tt)) * Cos(s.f3 * tt));
      const Real x = r * Cos(s.f1 * tt + s.phase);
      const Real y = r * Sin(s.f2 * tt);
      ASSERT_EQ(pts[i], (Point{Round(x) + 220, Round(y) + 220})) << "point " << i;
      // The time is summed in extended precision and narrowed at each step. Using i * 0.1 instead
      // could change the last bits of t and break the exact comparison.
      t = static_cast<double>(t + 0.1L);
    }
  }
}

}  // namespace
}  // namespace kalido

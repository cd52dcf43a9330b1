#include "engine/generators/liss1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/real.h"
#include "engine/generators/curve_test_support.h"
#include "engine/generators/generator_test_context.h"
#include "tests/support/named_controls.h"

namespace kalido {
namespace {

std::vector<Point> Liss1Points(const Liss1Settings& s) {
  GeneratorTestContext t;
  GeneratorContext ctx = t.ctx();
  const Drawing d = DrawLiss1(s, ctx);
  EXPECT_EQ(t.random.seed(), 0u) << "no random numbers";
  return CurvePoints(d);
}

TEST(DrawLiss1, StartValuesBeginAtTheRightEdge) {
  const auto pts = Liss1Points({});
  ASSERT_EQ(pts.size(), 1570u);
  EXPECT_EQ(pts[0], (Point{440, 220}));
}

// Amplitude factors: 1, or i / N along the curve for a checked "Dec" box.
TEST(DrawLiss1, PointsFollowTheFigure) {
  struct Case {
    const char* name;
    Liss1Settings s;
  };
  const Case cases[] = {
      {"start values", {}},
      {"Dec X", {800, 2.5, 0.7, 1.0, true, false}},
      {"Dec Y", {800, 0.3, 3.1, 6.28, false, true}},
      {"both", {2000, 1.2, 1.09, 0.5, true, true}},
  };
  for (const Case& c : cases) {
    const auto pts = Liss1Points(c.s);
    ASSERT_EQ(pts.size(), static_cast<std::size_t>(c.s.steps)) << c.name;
    for (int i = 0; i < c.s.steps; ++i) {
      const double t = i * 0.1;
      const double ax = c.s.decX ? static_cast<double>(i) / c.s.steps : 1.0;
      const double ay = c.s.decY ? static_cast<double>(i) / c.s.steps : 1.0;
      SCOPED_TRACE(c.name);
      ExpectNear(pts[i], 220 + std::cos(c.s.f1 * t + c.s.phase) * 220 * ax,
                 220 + std::sin(c.s.f2 * t) * 220 * ay, i);
    }
  }
}

TEST(DrawLiss1, DecXStartsAtTheCentreLine) {
  Liss1Settings s;
  s.decX = true;
  const auto pts = Liss1Points(s);
  ASSERT_FALSE(pts.empty());
  EXPECT_EQ(pts[0], (Point{220, 220}));
  // The last point's amplitude is 220 * (N - 1) / N, short of the full 220.
  const double t = (s.steps - 1) * 0.1;
  ExpectNear(pts.back(), 220 + std::cos(s.f1 * t) * 220.0 * (s.steps - 1) / s.steps,
             220 + std::sin(s.f2 * t) * 220.0, s.steps - 1);
}

TEST(DrawLiss1, ReadsFrequenciesFromTheirBoxes) {
  // SS1 is f1 (x), SS3 is f2 (y), SS2 the phase.
  const NamedControls reader{{"Liss1_1", 5}, {"SS1", 1.5L},    {"SS2", 2.5L},
                             {"SS3", 3.5L},  {"Liss1_CB1", 0}, {"Liss1_CB2", 1}};
  const Liss1Settings s = ReadLiss1Settings(reader);
  EXPECT_EQ(s.steps, 5);
  EXPECT_EQ(s.f1, 1.5);
  EXPECT_EQ(s.f2, 3.5);
  EXPECT_EQ(s.phase, 2.5);
  EXPECT_FALSE(s.decX);
  EXPECT_TRUE(s.decY);
}

// Every point is exactly the extended-precision definition rounded, also where
// the generator takes a faster road (see base/certain_round.h).
TEST(DrawLiss1, EveryPointIsTheExtendedDefinitionRounded) {
  const Liss1Settings settings[] = {
      {},
      {2000, 6.28, 5.9, 0.3, true, false},
      {2000, 0.77, 3.1, 6.0, true, true},
      {1000, 4e8, 2.2, 1.0, false, true},  // angles beyond the faster road
  };
  for (const Liss1Settings& s : settings) {
    const auto pts = Liss1Points(s);
    ASSERT_EQ(pts.size(), static_cast<std::size_t>(s.steps));
    double t = 0;
    for (int i = 0; i < s.steps; ++i) {
      const double grown = static_cast<double>(static_cast<Real>(i) / s.steps);
      const Real ax = s.decX ? grown : 1, ay = s.decY ? grown : 1;
      const Real tt = t;
      const Real x = Cos(s.f1 * tt + s.phase) * (220 * ax);
      const Real y = Sin(s.f2 * tt) * (220 * ay);
      ASSERT_EQ(pts[i], (Point{Round(x) + 220, Round(y) + 220})) << "point " << i;
      t = static_cast<double>(t + 0.1L);
    }
  }
}

// Exact halves are ties, broken to even: with f1 = 0 the x amplitude alone moves,
// 220 * i / 16 = 13.75 i, a half at i = 2, 6, 10, 14.
TEST(DrawLiss1, HalvesRoundToEven) {
  const auto pts = Liss1Points({16, 0, 1, 0, true, false});
  ASSERT_EQ(pts.size(), 16u);
  EXPECT_EQ(pts[2].x, 220 + 28);    // 27.5
  EXPECT_EQ(pts[6].x, 220 + 82);    // 82.5
  EXPECT_EQ(pts[10].x, 220 + 138);  // 137.5
  EXPECT_EQ(pts[14].x, 220 + 192);  // 192.5
}

}  // namespace
}  // namespace kalido

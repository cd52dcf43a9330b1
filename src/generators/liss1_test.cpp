/*
 * Checks the Liss1 curve against the same formula worked out in plain doubles, and checks which
 * control feeds which setting. The drawing tests go through Liss1Points, which starts from a new
 * context each time, so no test depends on another.
 */
#include "generators/liss1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "generators/curve_test_support.h"
#include "generators/generator_test_context.h"

namespace kalido {
namespace {

// Draws with the given settings and returns the curve's points. The context starts with seed 0, so
// a seed that is no longer 0 afterwards shows that the generator drew a random number.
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
  // At t = 0 the cosine is 1 and the sine 0: 220 + 220 = 440 across, 220 down.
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
    // One point per step; stopping here on a mismatch also keeps pts[i] below within bounds.
    ASSERT_EQ(pts.size(), static_cast<std::size_t>(c.s.steps)) << c.name;
    for (int i = 0; i < c.s.steps; ++i) {
      // The curve parameter grows by 0.1 a step, so step 10 is t = 1.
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
  // The factor is 0 / N at the first step, which cancels the cosine and leaves x at 220.
  EXPECT_EQ(pts[0], (Point{220, 220}));
  // The last point's amplitude is 220 * (N - 1) / N, short of the full 220.
  const double t = (s.steps - 1) * 0.1;
  // Only x is scaled here, so y keeps its full 220.
  ExpectNear(pts.back(), 220 + std::cos(s.f1 * t) * 220.0 * (s.steps - 1) / s.steps,
             220 + std::sin(s.f2 * t) * 220.0, s.steps - 1);
}

TEST(DrawLiss1, ReadsFrequenciesFromTheirBoxes) {
  // SS1 is f1 (x), SS3 is f2 (y), SS2 the phase.
  struct Reader final : ControlReader {
    // Names that are not expected answer -1, so reading a wrong control shows up as a wrong
    // number.
    int Position(std::string_view n) const override { return n == "Liss1_1" ? 5 : -1; }
    bool Checked(std::string_view n) const override { return n == "Liss1_CB2"; }
    int ItemIndex(std::string_view) const override { return -1; }
    long double Value(std::string_view n) const override {
      // Three different values expose swapped boxes, and all are exact in a double, so EXPECT_EQ
      // can compare them.
      return n == "SS1" ? 1.5L : n == "SS2" ? 2.5L : n == "SS3" ? 3.5L : -1;
    }
  } reader;
  const Liss1Settings s = ReadLiss1Settings(reader);
  EXPECT_EQ(s.steps, 5);
  EXPECT_EQ(s.f1, 1.5);
  EXPECT_EQ(s.f2, 3.5);
  EXPECT_EQ(s.phase, 2.5);
  EXPECT_FALSE(s.decX);
  EXPECT_TRUE(s.decY);
}

}  // namespace
}  // namespace kalido

/*
 * Checks the circle packing through its recorded commands and its use of the random stream.
 * DrawFromSeed runs the generator on a fresh context, and ShapesOf turns the command list back
 * into circles with their colours. Some tests check properties that hold for whole runs, such as
 * radius ranges. Others step a second Random from the same seed to predict the circle and colours,
 * or compare final seeds so that an extra or lost draw shows up.
 */
#include "engine/generators/non_overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/random_test_support.h"
#include "engine/generators/generator_test_context.h"
#include "engine/generators/placed_circles.h"
#include "tests/support/named_controls.h"

namespace kalido {
namespace {

struct PlacedShape {
  Circle circle;
  Colour pen, brush;
};

// Each placed circle is recorded as pen colour, brush colour, ellipse.
std::vector<PlacedShape> ShapesOf(const Drawing& drawing) {
  std::vector<PlacedShape> shapes;
  const auto& cmds = drawing.commands();
  EXPECT_EQ(cmds.size() % 3, 0u);
  // The bound i + 2 keeps the reads inside the list even when its length is not a multiple of
  // three, because the EXPECT above does not stop the function.
  for (std::size_t i = 0; i + 2 < cmds.size(); i += 3) {
    EXPECT_EQ(cmds[i].kind, CommandKind::PenColor);
    EXPECT_EQ(cmds[i + 1].kind, CommandKind::BrushColor);
    const Command& e = cmds[i + 2];
    EXPECT_EQ(e.kind, CommandKind::Ellipse);
    // The box runs from x - r to x + r, so its ends must add up to the even number 2x. A circle at
    // x = 100 with r = 7 gives 93 and 107, sum 200, from which r = 14 / 2 = 7.
    EXPECT_EQ(e.a + e.c, 2 * ((e.a + e.c) / 2));
    const int r = (e.c - e.a) / 2;
    EXPECT_EQ(e.d - e.b, 2 * r);
    shapes.push_back({{e.a + r, e.b + r, r},
                      static_cast<Colour>(cmds[i].a),
                      static_cast<Colour>(cmds[i + 1].a)});
  }
  return shapes;
}

Drawing DrawFromSeed(const NonOverlapSettings& settings, std::uint32_t seed = 0) {
  GeneratorTestContext t;
  t.random.set_seed(seed);
  GeneratorContext ctx = t.ctx();
  return DrawNonOverlap(settings, ctx);
}

std::int64_t Squared(std::int64_t v) { return v * v; }

struct SettingsCase {
  const char* name;
  NonOverlapSettings settings;
};

// Whatever the settings: centres in the square, no two circles overlapping (they
// may touch), none reaching within 5 + r of the corner, the default colours.
TEST(DrawNonOverlap, CirclesNeverOverlap) {
  const SettingsCase cases[] = {
      {"defaults", {600, 0, 50, 0}},
      {"many large", {1000, 0, 70, 0}},
      {"many small", {1000, 0, 10, 0}},
      {"Up", {1000, 0, 70, 1}},
      {"Down", {1000, 0, 10, 2}},
      {"Down, large", {300, 0, 70, 2}},
      {"Random, min = max", {400, 12, 12, 0}},
  };
  for (const SettingsCase& c : cases) {
    for (std::uint32_t seed : {0u, 77u, 0xDEADBEEFu}) {
      const auto shapes = ShapesOf(DrawFromSeed(c.settings, seed));
      ASSERT_FALSE(shapes.empty()) << c.name;
      // Fewer circles than asked for is a valid result, since the attempt limit can end a run
      // early.
      EXPECT_LE(shapes.size(), static_cast<std::size_t>(c.settings.shapes)) << c.name;
      for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Circle& a = shapes[i].circle;
        EXPECT_EQ(shapes[i].pen, kBlack);
        EXPECT_EQ(shapes[i].brush, kWhite);
        EXPECT_TRUE(a.x >= 0 && a.x < 440 && a.y >= 0 && a.y < 440) << c.name;
        EXPECT_GE(a.r, 0) << c.name;
        // The seed circle is never recorded, so it cannot turn up in the pairwise loop and is
        // checked here instead.
        EXPECT_GE(Squared(a.x) + Squared(a.y), Squared(5 + a.r)) << c.name;
        for (std::size_t j = 0; j < i; ++j) {
          const Circle& b = shapes[j].circle;
          // Comparing squares keeps the test exact in integers: radii 3 and 4 with centres 7 apart
          // give 49 >= 49, which counts as touching.
          ASSERT_GE(Squared(a.x - b.x) + Squared(a.y - b.y), Squared(a.r + b.r))
              << c.name << ": circles " << j << " and " << i;
        }
      }
    }
  }
}

TEST(DrawNonOverlap, RadiusRangeOfEachSpreadType) {
  struct RangeCase {
    const char* name;
    NonOverlapSettings settings;
    int lowest, highest;
  };
  // "Down" has no row because its radii are not capped by the maximum: at g = 1 and maximum 50 the
  // bound is 311 * 50 = 15550. "Up" is capped, as g never exceeds 311 and the bound therefore
  // never exceeds the maximum.
  const RangeCase cases[] = {
      {"Random: min..max-1", {1000, 7, 30, 0}, 7, 29},
      {"Random, min = max: always min", {500, 20, 20, 0}, 20, 20},
      {"Up: below the maximum, min ignored", {1000, 40, 50, 1}, 0, 49},
      {"Up with the largest maximum", {1000, 0, 70, 1}, 0, 69},
  };
  for (const RangeCase& c : cases) {
    int lowest = 1 << 30, highest = -1;
    for (std::uint32_t seed : {0u, 5u, 123456u}) {
      for (const PlacedShape& s : ShapesOf(DrawFromSeed(c.settings, seed))) {
        lowest = std::min(lowest, s.circle.r);
        highest = std::max(highest, s.circle.r);
      }
    }
    EXPECT_GE(lowest, c.lowest) << c.name;
    EXPECT_LE(highest, c.highest) << c.name;
  }
}

TEST(DrawNonOverlap, UpGrowsAndDownShrinksTowardsTheEdge) {
  // Mean radius of the circles near the centre against those far out.
  auto meanRadii = [](int spread) {
    double inner = 0, outer = 0;
    int innerCount = 0, outerCount = 0;
    for (const PlacedShape& s : ShapesOf(DrawFromSeed({1000, 0, 50, spread}, 9))) {
      const double g = std::hypot(s.circle.x - 220.0, s.circle.y - 220.0);
      // Circles between 100 and 200 from the centre are ignored to keep the groups apart. With
      // maximum 50, "Up" has a bound of 16 at g = 100 and 32 at g = 200, while "Down" has 156 and
      // 78.
      if (g < 100) inner += s.circle.r, ++innerCount;
      if (g > 200) outer += s.circle.r, ++outerCount;
    }
    // The floor of 1 on each count avoids dividing by zero when a group is empty.
    return std::pair{inner / std::max(innerCount, 1), outer / std::max(outerCount, 1)};
  };
  const auto [upInner, upOuter] = meanRadii(1);
  EXPECT_LT(upInner, upOuter);
  const auto [downInner, downOuter] = meanRadii(2);
  EXPECT_GT(downInner, downOuter);
}

// The first circle from a known seed: x, y, then the radius draw of the spread
// type with g = Round(distance from (220, 220)) and D = 311.
TEST(DrawNonOverlap, FirstCircleFollowsTheDrawOrder) {
  for (int spread : {0, 1, 2}) {
    int checked = 0;
    for (std::uint32_t seed : {0u, 1u, 2024u, 99999u, 31337u, 4242u}) {
      const NonOverlapSettings settings{1, 10, 50, spread};
      Random draws(seed);
      const int x = draws.RandomBelow(440);
      const int y = draws.RandomBelow(440);
      const long double dist = std::sqrt((x - 220.0L) * (x - 220.0L) + (y - 220.0L) * (y - 220.0L));
      const int g = static_cast<int>(std::llrintl(dist));
      // A candidate at the centre would skip the radius draw and put this replay one draw ahead of
      // the generator.
      ASSERT_NE(g, 0);
      int bound = 40;  // Random: max - min, then + min
      if (spread == 1)
        bound = static_cast<int>(std::llrintl(static_cast<long double>(g) / 311 * 50));
      if (spread == 2) bound = static_cast<int>(std::llrintl(311.0L / g * 50));
      // Only "Random" adds the minimum of 10; the other two types ignore it and can draw a radius
      // of 0.
      const int r = draws.RandomBelow(bound) + (spread == 0 ? 10 : 0);
      // Only a first candidate that fits beside the seed circle is placed.
      if (Squared(x) + Squared(y) < Squared(5 + r)) continue;
      const auto shapes = ShapesOf(DrawFromSeed(settings, seed));
      ASSERT_EQ(shapes.size(), 1u) << "spread " << spread << " seed " << seed;
      EXPECT_EQ(shapes[0].circle, (Circle{x, y, r})) << "spread " << spread << " seed " << seed;
      ++checked;
    }
    // Seeds whose first candidate is rejected are skipped above, so this makes sure that enough of
    // them were really compared.
    EXPECT_GE(checked, 2) << "spread " << spread;
  }
}

// Colour choices draw after the candidate's own draws: line colour, then fill.
TEST(DrawNonOverlap, ColourDrawsFollowThePlacedCandidate) {
  GeneratorTestContext t;
  t.attributes.line = ColourChoice::Random;
  t.attributes.fill = ColourChoice::Random;
  t.random.set_seed(2024);
  GeneratorContext ctx = t.ctx();
  const auto shapes = ShapesOf(DrawNonOverlap({1, 0, 50, 0}, ctx));
  Random draws(2024);
  const int x = draws.RandomBelow(440), y = draws.RandomBelow(440), r = draws.RandomBelow(50);
  // The prediction needs the first candidate to be accepted. A rejected one would be followed by
  // another x, y and radius, not by the colour draws.
  ASSERT_GE(Squared(x) + Squared(y), Squared(5 + r));
  const Colour pen = static_cast<Colour>(draws.RandomBelow(0xFFFFFF));
  const Colour brush = static_cast<Colour>(draws.RandomBelow(0xFFFFFF));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].circle, (Circle{x, y, r}));
  EXPECT_EQ(shapes[0].pen, pen);
  EXPECT_EQ(shapes[0].brush, brush);
  // Equal seeds show that the run made exactly five draws: x, y, radius, pen and brush.
  EXPECT_EQ(t.random.seed(), draws.seed());
}

// A candidate exactly at (220, 220) draws no radius; the first one of a run takes 0.
TEST(DrawNonOverlap, CentreCandidateDrawsNoRadius) {
  // A state whose next two draws below 440 are both 220: the seed after the first
  // advance must lie in [2^31, 2^31 + 2^32 / 440).
  std::uint32_t first = 0;
  // A draw below 440 is the state times 440, shifted right by 32 bits. It equals 220 from state
  // 2^31 onwards, for a span of about 2^32 / 440 states, so only that span is searched.
  const std::uint32_t end = 0x80000000u + static_cast<std::uint32_t>((1ull << 32) / 440);
  for (std::uint32_t s = 0x80000000u; s < end; ++s) {
    // One generator step; the unsigned 32-bit overflow is the intended modulus.
    const std::uint32_t second = s * kRandomMultiplier + 1u;
    if ((std::uint64_t{s} * 440 >> 32) == 220 && (std::uint64_t{second} * 440 >> 32) == 220) {
      first = s;
      break;
    }
  }
  // Zero can stand for "not found" because the search starts at 0x80000000.
  ASSERT_NE(first, 0u);
  // The generator advances its state before using it, so the run has to start one step earlier.
  const std::uint32_t seed = SeedBefore(first);
  for (int spread : {0, 1, 2}) {
    GeneratorTestContext t;
    t.random.set_seed(seed);
    GeneratorContext ctx = t.ctx();
    const auto shapes = ShapesOf(DrawNonOverlap({1, 0, 50, spread}, ctx));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].circle, (Circle{220, 220, 0}));
    Random two(seed);
    // The bound does not affect how the state advances, so any argument would do for skipping a
    // draw.
    two.RandomBelow(1);
    two.RandomBelow(1);
    EXPECT_EQ(t.random.seed(), two.seed()) << "exactly two draws, spread " << spread;
  }
}

// When no candidate can fit, 3000 are tested and the 3001st is still drawn.
TEST(DrawNonOverlap, AttemptLimitEndsTheRun) {
  GeneratorTestContext t;
  GeneratorContext ctx = t.ctx();
  // Every radius is 1000: no centre in the square lies 1005 from the corner.
  const Drawing drawing = DrawNonOverlap({5, 1000, 1000, 0}, ctx);
  // Colours are set only after a candidate fits, so a run without a placement leaves no commands
  // at all.
  EXPECT_TRUE(drawing.commands().empty());
  Random expected(0);
  // Each candidate takes three draws, 9003 in total. The radius draw counts even though max - min
  // is 0 here. A candidate exactly at the centre would take only two, so the count relies on this
  // seed producing none.
  for (int i = 0; i < 3001 * 3; ++i) expected.RandomBelow(1);
  EXPECT_EQ(t.random.seed(), expected.seed());
}

TEST(DrawNonOverlap, NoShapesDrawsNothing) {
  GeneratorTestContext t;
  GeneratorContext ctx = t.ctx();
  EXPECT_TRUE(DrawNonOverlap({0, 0, 50, 0}, ctx).commands().empty());
  // The placement loop never starts, so not even one candidate is drawn and the seed keeps its
  // initial 0.
  EXPECT_EQ(t.random.seed(), 0u);
}

TEST(DrawNonOverlap, ReadsItsPageControls) {
  // The values all differ, so a mix-up between controls would show. OC_TB3 feeds the minimum and
  // OC_TB2 the maximum, against their numbering.
  const NamedControls reader{{"OC_TB1", 11}, {"OC_TB3", 22}, {"OC_TB2", 33}, {"OC_RG1", 2}};
  const NonOverlapSettings s = ReadNonOverlapSettings(reader);
  EXPECT_EQ(s.shapes, 11);
  EXPECT_EQ(s.minRadius, 22);
  EXPECT_EQ(s.maxRadius, 33);
  EXPECT_EQ(s.spreadType, 2);
}

}  // namespace
}  // namespace kalido

/*
 * Checks DrawRndLines through the commands it records for a seeded context. LinesOf turns those
 * commands back into segments, and the main test replays the same seed in a second Random, so it
 * pins the order and number of draws as well as the geometry. Other tests use extreme settings,
 * such as a zero angle, or masks that limit where a line may start.
 */
#include "engine/generators/rnd_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/generators/generator_test_context.h"
#include "tests/support/point_bounds.h"

namespace kalido {
namespace {

struct Line {
  int x0, y0, x1, y1;
};

// Pairs the n-th MoveTo with the n-th LineTo, as each line is expected to record one of each. The
// shorter list sets the length, so an unpaired command shows up only in the count.
std::vector<Line> LinesOf(const Drawing& d) {
  std::vector<Line> out;
  const auto moves = CommandsOfKind(d, CommandKind::MoveTo);
  const auto lines = CommandsOfKind(d, CommandKind::LineTo);
  for (std::size_t i = 0; i < moves.size() && i < lines.size(); ++i)
    out.push_back({moves[i].a, moves[i].b, lines[i].a, lines[i].b});
  return out;
}

TEST(RndLines, DeclinesWhileHiddenOrMaskEmpty) {
  GeneratorTestContext hidden(5);
  hidden.formVisible = false;
  auto ctx = hidden.ctx();
  EXPECT_FALSE(DrawRndLines({}, ctx));

  GeneratorTestContext empty(5);
  empty.mask = Mask();
  // A new mask is all white, so measuring it for black finds no pixel and leaves it empty.
  empty.mask.MeasureMask(true);
  auto ctx2 = empty.ctx();
  EXPECT_FALSE(DrawRndLines({}, ctx2));
  EXPECT_EQ(empty.random.seed(), 5u);
}

// Replays the draws by the rules: start x below 440 - pdx and y below 440 - pdy
// with the previous line's recorded offsets, angle a below A, length draw r; the
// recorded line must have length r + base and direction a degrees (within the
// rounding of its end), and run exactly along an axis at 0, 90, 180 and 270 deg.
TEST(RndLines, StartsFollowPreviousOffsetsAndLinesFollowTheirDraws) {
  struct Case {
    const char* name;
    int maxLength, spread, maxAngle;
    // With M = 200 and Q = 20, 40 of the length is random and 160 fixed, so lengths run from 160
    // to 199. A bound of 0 keeps the length at its base, yet the draw is still replayed.
    int lengthBound, lengthBase;  // worked by hand
  } const cases[] = {
      {"defaults", 50, 50, 50, 25, 25},      {"all directions", 50, 50, 360, 25, 25},
      {"long lines", 200, 20, 360, 40, 160}, {"fixed length", 33, 0, 360, 0, 33},
      {"tiny", 2, 100, 360, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneratorTestContext t(8080);
    t.attributes.widthRule = true;
    t.attributes.maxWidth = 4;
    auto ctx = t.ctx();
    const auto d = DrawRndLines({1000, c.maxLength, c.spread, c.maxAngle}, ctx);
    ASSERT_TRUE(d);
    const auto lines = LinesOf(*d);
    const auto widths = CommandsOfKind(*d, CommandKind::PenWidth);
    ASSERT_EQ(lines.size(), 1000u);
    ASSERT_EQ(widths.size(), 1000u);

    Random fresh(8080);
    int pdx = 0, pdy = 0, startedBeyond = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& l = lines[i];
      // After a line with dx = -30 the next x is drawn below 470, after dx = 40 below 400.
      EXPECT_EQ(l.x0, fresh.RandomBelow(440 - pdx));
      EXPECT_EQ(l.y0, fresh.RandomBelow(440 - pdy));
      if (l.x0 > 439 || l.y0 > 439) ++startedBeyond;
      const int a = fresh.RandomBelow(c.maxAngle);
      const int len = c.lengthBase + fresh.RandomBelow(c.lengthBound);
      const int dx = l.x1 - l.x0, dy = l.y1 - l.y0;
      const double rad = a * std::numbers::pi / 180;
      EXPECT_LE(std::abs(dx - len * std::cos(rad)), 0.5 + 1e-9);
      EXPECT_LE(std::abs(dy - len * std::sin(rad)), 0.5 + 1e-9);
      if (a % 90 == 0) {
        const int q = a / 90;
        EXPECT_EQ(dx, q == 0 ? len : q == 2 ? -len : 0);
        EXPECT_EQ(dy, q == 1 ? len : q == 3 ? -len : 0);
      }
      // Under the width rule the pen grows with the length: 25 of 50 with a largest width of 4
      // gives 2. A length of 175 out of 200 gives 3.5, which rounds to the even 4.
      EXPECT_EQ(widths[i].a, static_cast<int>(std::nearbyint(len * 4.0 / c.maxLength)));
      pdx = dx;
      pdy = dy;
    }
    EXPECT_EQ(t.random.seed(), fresh.seed());  // "Default" colour: no draws
    // Angles below 50 degrees never give a negative offset, so only the full circle can push a
    // start past 439.
    if (c.maxAngle == 360 && c.maxLength >= 50) {
      EXPECT_GT(startedBeyond, 0);  // starts beyond 439 after a line to the left
    }
  }
}

TEST(RndLines, ZeroAngleGivesHorizontalLinesToTheRight) {
  GeneratorTestContext t(2);
  auto ctx = t.ctx();
  const auto d = DrawRndLines({1000, 50, 50, 0}, ctx);
  ASSERT_TRUE(d);
  int previousDx = 0;
  for (const Line& l : LinesOf(*d)) {
    EXPECT_EQ(l.y1, l.y0);
    EXPECT_GE(l.x1 - l.x0, 25);
    EXPECT_LE(l.x1 - l.x0, 49);
    EXPECT_LE(l.x0, 439 - previousDx);  // so every line ends inside the square
    previousDx = l.x1 - l.x0;
  }
}

TEST(RndLines, FirstStartCoversTheWholeSquare) {
  GeneratorTestContext t(77);
  auto ctx = t.ctx();
  PointBounds starts;
  // One line per run, so each start is drawn with zero offsets. A second line would follow a
  // positive dx, because the angles stay below 50, and could not reach x = 439.
  for (int run = 0; run < 3000; ++run) {
    const auto d = DrawRndLines({1, 50, 50, 50}, ctx);
    ASSERT_TRUE(d);
    const Line l = LinesOf(*d).at(0);
    starts.Add({l.x0, l.y0});
  }
  EXPECT_EQ(starts.minX, 0);
  EXPECT_EQ(starts.minY, 0);
  EXPECT_EQ(starts.maxX, 439);
  EXPECT_EQ(starts.maxY, 439);
}

TEST(RndLines, ZeroLengthLineMovesAndDrawsToOnePoint) {
  GeneratorTestContext t(4);
  auto ctx = t.ctx();
  const auto d = DrawRndLines({500, 2, 100, 360}, ctx);  // len 0 or 1
  ASSERT_TRUE(d);
  // Only length 0 ends where it starts: at length 1 the larger component is at least 0.7 and
  // rounds to 1.
  int zero = 0;
  for (const Line& l : LinesOf(*d))
    if (l.x0 == l.x1 && l.y0 == l.y1) ++zero;
  EXPECT_GT(zero, 0);
}

TEST(RndLines, StartUpMaskKeepsStartsOnWhite) {
  GeneratorTestContext t(9);
  t.attributes.maskOn = true;
  t.attributes.line = ColourChoice::ColorMap;
  t.mask.MeasureMask(false);
  auto ctx = t.ctx();
  const auto d = DrawRndLines({1000, 200, 50, 360}, ctx);
  ASSERT_TRUE(d);
  const auto lines = LinesOf(*d);
  ASSERT_EQ(lines.size(), 1000u);
  for (const Line& l : lines) {
    EXPECT_TRUE(l.x0 >= 1 && l.x0 <= 435 && l.y0 >= 1 && l.y0 <= 435);
    EXPECT_TRUE(t.mask.MaskAllows(l.x0, l.y0));
  }
  // Every start is on the white frame, where the start-up colour map is black.
  for (const Command& c : CommandsOfKind(*d, CommandKind::PenColor))
    EXPECT_EQ(c.a, static_cast<int>(kBlack));
}

TEST(RndLines, HopelessSearchRecordsNothingAndEnds) {
  GeneratorTestContext t(11);
  t.attributes.maskOn = true;
  t.attributes.maskInvert = true;
  t.mask = MaskAllowingOnly({{200, 200}}, true);
  auto ctx = t.ctx();
  const auto d = DrawRndLines({1000, 50, 50, 50}, ctx);
  // Giving up still yields a drawing, an empty one, unlike the missing result for a hidden window.
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->commands().empty());
  EXPECT_EQ(t.random.seed(), 11u);
}

}  // namespace
}  // namespace kalido

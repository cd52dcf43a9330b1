/*
 * Checks DrawRndPoints by replaying its draws with a second Random of the same seed and comparing
 * whole command lists, then the final seeds. A draw that is added, dropped or moved therefore
 * fails even if the picture looks plausible. The mask tests measure or build the mask for the
 * colour they need before drawing, and cover refused candidates, the inverted mask, masks with no
 * reachable pixel and one with a single reachable pixel.
 */
#include "engine/generators/rnd_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/generators/generator_test_context.h"

namespace kalido {
namespace {

// Edges included. The tests use it both for the start-up mask, where it marks refused candidates,
// and for the start-up colour map, where points inside give red.
bool InStartUpBlackSquare(int x, int y) { return x >= 50 && x <= 388 && y >= 50 && y <= 388; }

TEST(RndPoints, DeclinesWhileHiddenOrMaskEmpty) {
  // An empty mask stops the drawing even when the mask is switched off.
  for (const bool maskOn : {false, true}) {
    GeneratorTestContext hidden(5);
    hidden.formVisible = false;
    hidden.attributes.maskOn = maskOn;
    auto ctx = hidden.ctx();
    EXPECT_FALSE(DrawRndPoints({}, ctx));
    EXPECT_EQ(hidden.random.seed(), 5u);

    GeneratorTestContext empty(5);
    empty.attributes.maskOn = maskOn;
    empty.mask = Mask();           // all white
    empty.mask.MeasureMask(true);  // looking for black: nothing
    ASSERT_TRUE(empty.mask.empty());
    auto ctx2 = empty.ctx();
    EXPECT_FALSE(DrawRndPoints({}, ctx2));
    EXPECT_EQ(empty.random.seed(), 5u);
  }
}

// Without the mask, per stroke: x, y below 438, r = RandomBelow(Round(L * Q / 100)),
// width r + Round((1 - Q / 100) * L) under the width rule, then the colour.
TEST(RndPoints, StreamWithoutMask) {
  struct Case {
    const char* name;
    int count, spread, maxWidth;
    bool widthRule;
    StrokeDirection direction;
    int dx, dy;
    // For width 32 and spread 30, 9.6 rounds to 10 and 22.4 to 22, so widths run from 22 to 31.
    // The halves in the width 5 row go to the even 2.
    int widthBound, widthBase;  // worked by hand
  } const cases[] = {
      {"defaults", 150, 50, 4, true, StrokeDirection::Horizontal, 2, 0, 2, 2},
      {"one stroke", 1, 50, 4, true, StrokeDirection::Vertical, 0, 2, 2, 2},
      {"many diagonal", 2000, 50, 4, true, StrokeDirection::Diagonal, 2, 2, 2, 2},
      {"no spread", 150, 0, 9, true, StrokeDirection::Horizontal, 2, 0, 0, 9},
      {"full spread", 150, 100, 9, true, StrokeDirection::Horizontal, 2, 0, 9, 0},
      {"width rule off", 150, 50, 4, false, StrokeDirection::Vertical, 0, 2, 2, 2},
      {"odd width", 150, 50, 5, true, StrokeDirection::Horizontal, 2, 0, 2, 2},  // 2.5, 2.5
      {"wide", 150, 30, 32, true, StrokeDirection::Diagonal, 2, 2, 10, 22},      // 9.6, 22.4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneratorTestContext t(31337);
    t.attributes.widthRule = c.widthRule;
    t.attributes.maxWidth = c.maxWidth;
    t.attributes.line = ColourChoice::RndColorMap;
    auto ctx = t.ctx();
    const auto d = DrawRndPoints({c.count, c.spread, c.direction}, ctx);
    ASSERT_TRUE(d);

    Random fresh(31337);
    std::vector<Command> expected;
    for (int i = 0; i < c.count; ++i) {
      const int x = fresh.RandomBelow(438);
      const int y = fresh.RandomBelow(438);
      const int r = fresh.RandomBelow(c.widthBound);
      if (c.widthRule) expected.push_back({CommandKind::PenWidth, r + c.widthBase});
      // RndColorMap reads the colour at a random point of its own, y drawn first, not at the
      // stroke's start.
      const int ry = fresh.RandomBelow(439);
      const int rx = fresh.RandomBelow(439);
      expected.push_back(
          {CommandKind::PenColor, static_cast<int>(InStartUpBlackSquare(rx, ry) ? kRed : kBlack)});
      expected.push_back({CommandKind::MoveTo, x, y});
      expected.push_back({CommandKind::LineTo, x + c.dx, y + c.dy});
    }
    EXPECT_EQ(d->commands(), expected);
    EXPECT_EQ(t.random.seed(), fresh.seed());
  }
}

TEST(RndPoints, DefaultStrokesStayInsideWithWidthTwoOrThree) {
  GeneratorTestContext t(1);
  t.attributes.widthRule = true;
  auto ctx = t.ctx();
  const auto d = DrawRndPoints({2000, 50, StrokeDirection::Diagonal}, ctx);
  ASSERT_TRUE(d);
  const auto moves = CommandsOfKind(*d, CommandKind::MoveTo);
  const auto lines = CommandsOfKind(*d, CommandKind::LineTo);
  ASSERT_EQ(moves.size(), 2000u);
  int maxStart = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    EXPECT_TRUE(moves[i].a >= 0 && moves[i].a <= 437 && moves[i].b >= 0 && moves[i].b <= 437);
    EXPECT_LE(lines[i].a, 439);
    EXPECT_LE(lines[i].b, 439);
    maxStart = std::max({maxStart, moves[i].a, moves[i].b});
  }
  // 437 has to turn up, which shows that the bound is 438 and not something smaller; the
  // diagonal's 2 then ends on 439.
  EXPECT_EQ(maxStart, 437);
  std::set<int> widths;
  // Base 2 plus a draw of 0 or 1.
  for (const Command& c : CommandsOfKind(*d, CommandKind::PenWidth)) widths.insert(c.a);
  EXPECT_EQ(widths, (std::set<int>{2, 3}));
}

// With the start-up mask measured for white (box 1..438) the candidates are
// 1 + RandomBelow(435) in both directions, retried until off the black square.
TEST(RndPoints, StartUpMaskStreamRetriesRejectedCandidates) {
  GeneratorTestContext t(606);
  t.attributes.maskOn = true;
  t.mask.MeasureMask(false);
  auto ctx = t.ctx();
  const auto d = DrawRndPoints({500, 50, StrokeDirection::Horizontal}, ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(t.mask.maskColor(), kWhite);

  Random fresh(606);
  std::vector<Command> expected;
  int rejected = 0;
  for (int i = 0; i < 500; ++i) {
    int x, y;
    // A refused candidate costs two draws, since x and y are both drawn again; redrawing only one
    // would shift every later number.
    for (;;) {
      x = 1 + fresh.RandomBelow(435);
      y = 1 + fresh.RandomBelow(435);
      if (!InStartUpBlackSquare(x, y)) break;
      ++rejected;
    }
    fresh.RandomBelow(2);  // r, spent with the width rule off
    expected.push_back({CommandKind::PenColor, static_cast<int>(kBlack)});
    expected.push_back({CommandKind::MoveTo, x, y});
    expected.push_back({CommandKind::LineTo, x + 2, y});
  }
  // Without at least one refusal the retry path would not have been tested.
  EXPECT_GT(rejected, 0);
  EXPECT_EQ(d->commands(), expected);
  EXPECT_EQ(t.random.seed(), fresh.seed());
}

TEST(RndPoints, InvertedStartUpMaskKeepsStrokesOnBlack) {
  GeneratorTestContext t(7);
  t.attributes.maskOn = true;
  t.attributes.maskInvert = true;
  t.mask.MeasureMask(true);  // box 50..388
  auto ctx = t.ctx();
  const auto d = DrawRndPoints({300, 50, StrokeDirection::Horizontal}, ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(t.mask.maskColor(), kBlack);
  const auto moves = CommandsOfKind(*d, CommandKind::MoveTo);
  ASSERT_EQ(moves.size(), 300u);
  // Candidates stop 3 short of the box edge at 388, so a stroke that starts at 385 ends at 387 and
  // stays on black as well.
  for (const Command& m : moves) EXPECT_TRUE(m.a >= 50 && m.a <= 385 && m.b >= 50 && m.b <= 385);
}

TEST(RndPoints, HopelessSearchRecordsNothingAndEnds) {
  // The one pixel at (200, 200) leaves no candidate range. In the second mask the box runs from 10
  // to 400 but candidates stop at 397, so neither allowed pixel can be reached.
  for (const std::vector<Point>& allowed :
       {std::vector<Point>{{200, 200}}, std::vector<Point>{{10, 400}, {400, 10}}}) {
    GeneratorTestContext t(11);
    t.attributes.maskOn = true;
    t.mask = MaskAllowingOnly(allowed, false);
    auto ctx = t.ctx();
    const auto d = DrawRndPoints({2000, 50, StrokeDirection::Horizontal}, ctx);
    ASSERT_TRUE(d);  // a drawing with what was placed: nothing
    EXPECT_TRUE(d->commands().empty());
    EXPECT_EQ(t.random.seed(), 11u);
  }
}

TEST(RndPoints, TinyReachableMaskPlacesEveryStroke) {
  GeneratorTestContext t(12);
  t.attributes.maskOn = true;
  // Only (100, 100) is allowed among the four candidates, so refusals are common, yet the search
  // must not give up on any of the 150 strokes.
  t.mask = MaskAllowingOnly({{100, 100}, {104, 104}}, false);  // candidates 100..101
  auto ctx = t.ctx();
  const auto d = DrawRndPoints({150, 50, StrokeDirection::Horizontal}, ctx);
  ASSERT_TRUE(d);
  const auto moves = CommandsOfKind(*d, CommandKind::MoveTo);
  ASSERT_EQ(moves.size(), 150u);
  for (const Command& m : moves) EXPECT_EQ((Point{m.a, m.b}), (Point{100, 100}));
}

}  // namespace
}  // namespace kalido

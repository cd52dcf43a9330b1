#include "engine/generators/obj_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/generators/generator_test_context.h"
#include "tests/support/named_controls.h"

namespace kalido {
namespace {

// The width an object gets from its size draw d, worked out by hand per setting.
struct SizeCase {
  const char* name;
  int maxSize, spread;
  int bound;                        // B = Round(S * (P / 100))
  std::function<int(int)> widthOf;  // Round(d + (1 - P / 100) * S)
  std::set<int> allowedWidths;      // every width that may occur
};

std::set<int> Range(int from, int to) {
  std::set<int> s;
  for (int v = from; v <= to; ++v) s.insert(v);
  return s;
}

const SizeCase kSizeCases[] = {
    {"defaults", 50, 50, 25, [](int d) { return 25 + d; }, Range(25, 49)},
    {"no spread", 50, 0, 0, [](int) { return 50; }, {50}},
    {"full spread", 50, 100, 50, [](int d) { return d; }, Range(0, 49)},
    // B = Round(2.5) = 2; d + 2.5 rounds to even: 2 or 4, never 3.
    {"ties to even", 5, 50, 2, [](int d) { return d == 0 ? 2 : 4; }, {2, 4}},
    {"size zero", 0, 50, 0, [](int) { return 0; }, {0}},
    {"largest", 200, 30, 60, [](int d) { return 140 + d; }, Range(140, 199)},
};

TEST(ObjFill, EqualSidedEllipsesFollowTheSizeRule) {
  for (const SizeCase& c : kSizeCases) {
    SCOPED_TRACE(c.name);
    GeneratorTestContext t(777);
    ObjFillSettings s;
    s.count = 500;
    s.maxSize = c.maxSize;
    s.spread = c.spread;
    auto ctx = t.ctx();
    const Drawing d = DrawObjFill(s, ctx);

    Random fresh(777);
    std::set<int> seen;
    std::vector<Command> expected;
    for (int i = 0; i < s.count; ++i) {
      const int w = c.widthOf(fresh.RandomBelow(c.bound));
      const int a = fresh.RandomBelow(440 - w);
      const int b = fresh.RandomBelow(440 - w);
      seen.insert(w);
      expected.push_back({CommandKind::PenColor, static_cast<std::int32_t>(kBlack)});
      expected.push_back({CommandKind::BrushColor, static_cast<std::int32_t>(kWhite)});
      expected.push_back({CommandKind::Ellipse, a, b, a + w, b + w});
      EXPECT_LE(a + w, 439);
      EXPECT_LE(b + w, 439);
    }
    EXPECT_EQ(d.commands(), expected);
    EXPECT_EQ(t.random.seed(), fresh.seed());
    // Only the allowed widths, and 500 objects reach both ends of the range.
    EXPECT_TRUE(
        std::includes(c.allowedWidths.begin(), c.allowedWidths.end(), seen.begin(), seen.end()));
    EXPECT_EQ(*seen.begin(), *c.allowedWidths.begin());
    EXPECT_EQ(*seen.rbegin(), *c.allowedWidths.rbegin());
  }
}

TEST(ObjFill, SizeZeroBoxesAreEmptyAndCoverTheSquare) {
  GeneratorTestContext t(5);
  ObjFillSettings s;
  s.count = 500;
  s.maxSize = 0;
  s.shape = FillShape::Rectangles;
  auto ctx = t.ctx();
  const Drawing d = DrawObjFill(s, ctx);
  int maxA = 0, maxB = 0;
  for (const Command& c : CommandsOfKind(d, CommandKind::Rectangle)) {
    EXPECT_EQ(c.a, c.c);
    EXPECT_EQ(c.b, c.d);
    maxA = std::max(maxA, c.a);
    maxB = std::max(maxB, c.b);
  }
  EXPECT_LE(maxA, 439);
  EXPECT_LE(maxB, 439);
  EXPECT_GE(maxA, 430);  // the places are drawn below 440, not below some smaller bound
  EXPECT_GE(maxB, 430);
}

TEST(ObjFill, PenWidthFollowsObjectWidth) {
  struct Case {
    int w, maxWidth, maxSize, width;
  } const cases[] = {
      {25, 4, 50, 2},                // 2.0
      {49, 4, 50, 4},                // 3.92
      {50, 4, 50, 4},                // full size: the largest width
      {25, 1, 50, 0},                // 0.5 goes to even
      {75, 1, 50, 2},                // 1.5 goes to even
      {0, 4, 50, 0},  {0, 4, 0, 4},  // size 0: every object is full size and takes L
      {0, 32, 0, 32},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ObjFillPenWidth(c.w, c.maxWidth, c.maxSize), c.width)
        << c.w << " " << c.maxWidth << " " << c.maxSize;
}

TEST(ObjFill, WidthRuleSetsPenWidthBeforeColours) {
  GeneratorTestContext t(31);
  t.attributes.widthRule = true;
  t.attributes.maxWidth = 10;
  ObjFillSettings s;
  s.count = 50;
  s.equalSides = false;
  s.shape = FillShape::Rectangles;
  auto ctx = t.ctx();
  const Drawing d = DrawObjFill(s, ctx);
  ASSERT_EQ(d.commands().size(), 4u * 50u);
  for (std::size_t i = 0; i < d.commands().size(); i += 4) {
    const Command& width = d.commands()[i];
    const Command& rect = d.commands()[i + 3];
    ASSERT_EQ(width.kind, CommandKind::PenWidth);
    EXPECT_EQ(d.commands()[i + 1].kind, CommandKind::PenColor);
    EXPECT_EQ(d.commands()[i + 2].kind, CommandKind::BrushColor);
    ASSERT_EQ(rect.kind, CommandKind::Rectangle);
    const int w = rect.c - rect.a;  // width 25..49 of 50: no .5 ties with L = 10
    EXPECT_EQ(width.a, static_cast<int>(std::lround(w * 10 / 50.0)));
    EXPECT_GE(rect.d - rect.b, 25);  // the height has its own draw
    EXPECT_LE(rect.d - rect.b, 49);
  }
}

TEST(ObjFill, SizeZeroWithWidthRuleCompletes) {
  GeneratorTestContext t(1);
  t.attributes.widthRule = true;
  t.attributes.maxWidth = 7;
  ObjFillSettings s;
  s.maxSize = 0;
  auto ctx = t.ctx();
  const Drawing d = DrawObjFill(s, ctx);
  const auto widths = CommandsOfKind(d, CommandKind::PenWidth);
  ASSERT_EQ(widths.size(), 150u);
  for (const Command& c : widths) EXPECT_EQ(c.a, 7);
}

// Colour of the start-up map at (x, y), 0..439: red inside 50..388, white on
// column and row 439, black elsewhere.
Colour StartUpMapColour(int x, int y) {
  if (x == 439 || y == 439) return kWhite;
  return x >= 50 && x <= 388 && y >= 50 && y <= 388 ? kRed : kBlack;
}

// "Lines" without "Equal sides": width draw, height draw (discarded), a, b (below
// 440 since h = 0), pen width, line colour from the map at (a + w div 2, b), one
// "Random" draw for the unused brush, then the vertical segment (b, a)-(b, a + w).
TEST(ObjFill, LinesStreamMatchesTheRules) {
  for (const bool equalSides : {false, true}) {
    SCOPED_TRACE(equalSides);
    GeneratorTestContext t(4242);
    t.attributes.widthRule = true;
    t.attributes.maxWidth = 7;
    t.attributes.line = ColourChoice::ColorMap;
    t.attributes.fill = ColourChoice::Random;
    ObjFillSettings s;
    s.count = 200;
    s.maxSize = 30;
    s.spread = 40;  // B = 12, fixed part 18: w = 18 + d
    s.equalSides = equalSides;
    s.shape = FillShape::Lines;
    auto ctx = t.ctx();
    const Drawing d = DrawObjFill(s, ctx);

    Random fresh(4242);
    std::vector<Command> expected;
    for (int i = 0; i < s.count; ++i) {
      const int w = 18 + fresh.RandomBelow(12);
      if (!equalSides) fresh.RandomBelow(12);  // the height, thrown away
      const int a = fresh.RandomBelow(440 - w);
      const int b = fresh.RandomBelow(440);
      expected.push_back({CommandKind::PenWidth, static_cast<int>(std::lround(w * 7 / 30.0))});
      expected.push_back(
          {CommandKind::PenColor, static_cast<std::int32_t>(StartUpMapColour(a + w / 2, b))});
      expected.push_back({CommandKind::BrushColor, fresh.RandomBelow(0xFFFFFF)});
      expected.push_back({CommandKind::MoveTo, b, a});
      expected.push_back({CommandKind::LineTo, b, a + w});
    }
    EXPECT_EQ(d.commands(), expected);
    EXPECT_EQ(t.random.seed(), fresh.seed());
  }
}

TEST(ObjFill, ReadsItsControls) {
  const NamedControls reader{{"Fill1_1", 7},   {"Fill1_2", 120}, {"Fill1_3", 33},
                             {"Fill1_CB1", 0}, {"Fill1_RB1", 0}, {"Fill1_RB2", 1}};
  const ObjFillSettings s = ReadObjFillSettings(reader);
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(s.maxSize, 120);
  EXPECT_EQ(s.spread, 33);
  EXPECT_FALSE(s.equalSides);
  EXPECT_EQ(s.shape, FillShape::Rectangles);
}

}  // namespace
}  // namespace kalido

/*
 * Checks DrawWeb through its recorded commands: the spacing of the line ends, the order of
 * commands for each line, and the numbers spent on colour. The seed left in the context tells
 * whether a colour choice drew from Random at all.
 */
#include "engine/generators/web.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/generators/generator_test_context.h"

namespace kalido {
namespace {

// The t values down the edges, by the rule t(i) = 440 * i div N.
std::vector<int> LineEnds(const Drawing& d) {
  std::vector<int> t;
  // Each line ends at (t, 440), so the x of its LineTo gives t.
  for (const Command& c : d.commands())
    if (c.kind == CommandKind::LineTo) t.push_back(c.a);
  return t;
}

TEST(DrawWeb, SpacesTheLinesByTruncatingDivision) {
  struct Case {
    int n;
    std::vector<int> t;
  };
  // For N = 3, 440 / 3 = 146.67 gives 146 and 880 / 3 = 293.33 gives 293. The multiplication comes
  // before the division, so the last end is exactly 440 and not 3 * 146 = 438.
  const Case cases[] = {
      {1, {0, 440}},
      {3, {0, 146, 293, 440}},
      {7, {0, 62, 125, 188, 251, 314, 377, 440}},
  };
  for (const Case& c : cases) {
    GeneratorTestContext f;
    auto ctx = f.ctx();
    EXPECT_EQ(LineEnds(DrawWeb({c.n}, ctx)), c.t) << "N = " << c.n;
  }
  GeneratorTestContext f;
  auto ctx = f.ctx();
  const std::vector<int> t = LineEnds(DrawWeb({100}, ctx));
  ASSERT_EQ(t.size(), 101u);
  EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 8),
            (std::vector<int>{0, 4, 8, 13, 17, 22, 26, 30}));
}

TEST(DrawWeb, EachLineIsColourMoveLineFromTheLeftEdgeToTheBottom) {
  GeneratorTestContext f;
  auto ctx = f.ctx();
  const Drawing d = DrawWeb({3}, ctx);
  // Four lines of three commands each, because both i = 0 and i = N are drawn.
  ASSERT_EQ(d.commands().size(), 12u);
  const int t[] = {0, 146, 293, 440};
  for (int i = 0; i < 4; ++i) {
    const Command* c = &d.commands()[3 * i];
    EXPECT_EQ(c[0], (Command{CommandKind::PenColor, 0}));
    EXPECT_EQ(c[1], (Command{CommandKind::MoveTo, 0, t[i]}));
    EXPECT_EQ(c[2], (Command{CommandKind::LineTo, t[i], 440}));
  }
  EXPECT_EQ(f.random.seed(), 0u) << "Default colour draws no number";
}

TEST(DrawWeb, RandomColourDrawsOneNumberPerLineAndColourMapsActLikeDefault) {
  GeneratorTestContext f;
  f.attributes.line = ColourChoice::Random;
  auto ctx = f.ctx();
  const Drawing d = DrawWeb({7}, ctx);
  // Has to start from the same seed as the default context for the two sequences to match.
  Random expected;
  for (const Command& c : d.commands()) {
    if (c.kind == CommandKind::PenColor) {
      EXPECT_EQ(static_cast<Colour>(c.a), static_cast<Colour>(expected.RandomBelow(0xFFFFFF)));
    }
  }
  // N = 7 spends eight numbers, one for each line including i = 0.
  EXPECT_EQ(f.random.seed(), expected.seed());

  for (ColourChoice choice : {ColourChoice::ColorMap, ColourChoice::RndColorMap}) {
    GeneratorTestContext g;
    g.attributes.line = choice;
    auto gctx = g.ctx();
    const Drawing black = DrawWeb({7}, gctx);
    EXPECT_EQ(g.random.seed(), 0u);
    for (const Command& c : black.commands()) {
      if (c.kind == CommandKind::PenColor) {
        EXPECT_EQ(c.a, 0);
      }
    }
  }
}

}  // namespace
}  // namespace kalido

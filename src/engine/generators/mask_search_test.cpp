#include "engine/generators/mask_search.h"

#include <gtest/gtest.h>

#include "engine/base/random_test_support.h"
#include "engine/generators/generator_test_context.h"

namespace kalido {
namespace {

TEST(MaskCandidateSearch, KnowsWhenNoCandidateCanBeAllowed) {
  struct Case {
    const char* name;
    std::vector<Point> allowed;
    bool canSucceed;
  } const cases[] = {
      // Box 200..200: the candidate bound would be -2.
      {"single pixel", {{200, 200}}, false},
      // Box 200..201: still below 2 wide.
      {"box one wide", {{200, 200}, {201, 201}}, false},
      // Box 10..400, candidates 10..397: both pixels lie outside them.
      {"pixels off the candidate rectangle", {{10, 400}, {400, 10}}, false},
      // Box 100..102: RandomBelow(0) pins every candidate to (100, 100).
      {"box two wide", {{100, 100}, {102, 102}}, true},
      // Box 100..104, candidates 100..101: only (101, 100) lies among them.
      {"pixel inside", {{101, 100}, {100, 104}, {104, 101}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mask mask = MaskAllowingOnly(c.allowed, /*invert=*/false);
    mask.SetMaskColor(false);
    EXPECT_EQ(MaskCandidateSearch(mask).canSucceed(), c.canSucceed);
    // The same pixels black on white, searched with "Invert mask".
    Mask inverted = MaskAllowingOnly(c.allowed, /*invert=*/true);
    inverted.SetMaskColor(true);
    EXPECT_EQ(MaskCandidateSearch(inverted).canSucceed(), c.canSucceed);
  }
}

TEST(MaskCandidateSearch, HopelessSearchSpendsNoDraws) {
  Mask mask = MaskAllowingOnly({{200, 200}}, false);
  mask.SetMaskColor(false);
  Random random(17);
  EXPECT_FALSE(MaskCandidateSearch(mask).Next(random));
  EXPECT_EQ(random.seed(), 17u);
}

// Candidates x := Left + RandomBelow(Right - Left - 2), then y likewise, until one
// is allowed; the rejected ones spend their two draws.
TEST(MaskCandidateSearch, DrawsCandidatesUntilOneIsAllowed) {
  // Box 100..104: candidates 100..101 both ways, of which only (101, 100) is allowed.
  Mask mask = MaskAllowingOnly({{101, 100}, {100, 104}, {104, 101}}, false);
  mask.SetMaskColor(false);
  const MaskCandidateSearch search(mask);
  Random random(2024), fresh(2024);
  for (int i = 0; i < 20; ++i) {
    int x, y;
    do {
      x = 100 + fresh.RandomBelow(2);
      y = 100 + fresh.RandomBelow(2);
    } while (!(x == 101 && y == 100));
    const auto p = search.Next(random);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Point{101, 100}));
    EXPECT_EQ(random.seed(), fresh.seed());
  }
}

TEST(MaskCandidateSearch, StartUpMaskOnlyAllowsTheWhiteFrame) {
  Mask mask = Mask::StartUp();
  mask.MeasureMask(false);  // box 1..438
  mask.SetMaskColor(false);
  const MaskCandidateSearch search(mask);
  ASSERT_TRUE(search.canSucceed());
  Random random(8);
  for (int i = 0; i < 2000; ++i) {
    const auto p = search.Next(random);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->x >= 1 && p->x <= 435 && p->y >= 1 && p->y <= 435);
    EXPECT_FALSE(p->x >= 50 && p->x <= 388 && p->y >= 50 && p->y <= 388);
  }
}

// With the mask off the search is left alone: x below the first bound, then y below
// the second. With it on, the start is the search's next candidate.
TEST(NextStrokeStart, DrawsPlainlyOrAsksTheSearch) {
  Mask mask = MaskAllowingOnly({{101, 100}, {100, 104}, {104, 101}}, false);
  mask.SetMaskColor(false);
  const MaskCandidateSearch search(mask);
  for (std::uint32_t seed : {0u, 99u, 0xDEADBEEFu}) {
    Random random(seed);
    HandRandom hand{seed};
    const int x = hand.Below(433);
    const int y = hand.Below(7);
    EXPECT_EQ(NextStrokeStart(search, false, random, 433, 7), (Point{x, y}));
    EXPECT_EQ(random.seed(), hand.seed);

    Random masked(seed), viaSearch(seed);
    EXPECT_EQ(NextStrokeStart(search, true, masked, 433, 7), search.Next(viaSearch));
    EXPECT_EQ(masked.seed(), viaSearch.seed());
  }
}

}  // namespace
}  // namespace kalido

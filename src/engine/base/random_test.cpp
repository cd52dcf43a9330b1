#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/random_test_support.h"

namespace kalido {
namespace {

// The seed sequence worked by hand: s1 = 0 * 134775813 + 1 = 1,
// s2 = 1 * 134775813 + 1 = 134775814, s3 = 134775814 * 134775813 + 1 mod 2^32.
TEST(RandomBelow, AdvancesTheSeedOnEveryCallAlsoForZero) {
  Random r;
  EXPECT_EQ(r.seed(), 0u);
  EXPECT_EQ(r.RandomBelow(0), 0);
  EXPECT_EQ(r.seed(), 1u);
  EXPECT_EQ(r.RandomBelow(0), 0);
  EXPECT_EQ(r.seed(), 134775814u);
  r.RandomBelow(-5);
  const std::uint64_t s3 = (134775814ull * 134775813ull + 1) % (1ull << 32);
  EXPECT_EQ(r.seed(), static_cast<std::uint32_t>(s3));
}

TEST(RandomBelow, ResultIsTheHighHalfOfSeedTimesBound) {
  struct Case {
    std::uint32_t seedBefore;
    std::int32_t n;
    std::int32_t expected;
  };
  // seed after the step = before * 0x08088405 + 1; result = (after * n) >> 32.
  const Case cases[] = {
      {0, 0xFFFFFF, 0},          // after = 1: (1 * n) >> 32 = 0
      {1, 100, 3},               // after = 134775814: 13477581400 >> 32 = 3
      {1, 0xFFFFFF, 526467},     // 134775814 * 16777215 >> 32
      {0xFFFFFFFFu, 1000, 968},  // after = 4160191484: 4160191484000 >> 32
      {0x12345678u, 1, 0},       // a bound of 1 always gives 0
  };
  for (const Case& c : cases) {
    Random r(c.seedBefore);
    const std::uint32_t after = c.seedBefore * 0x08088405u + 1u;
    EXPECT_EQ(r.RandomBelow(c.n), c.expected) << "seed " << c.seedBefore << " n " << c.n;
    EXPECT_EQ(r.seed(), after);
  }
}

TEST(RandomBelow, StaysBelowTheBoundAtTheLargestSeed) {
  // The largest possible seed after a step gives the largest result: n - 1.
  // The seed before it: s * 0x08088405 + 1 = 0xFFFFFFFF.
  const std::uint32_t before = SeedBefore(0xFFFFFFFFu);
  Random r(before);
  EXPECT_EQ(r.RandomBelow(0xFFFFFF), 0xFFFFFE);
  EXPECT_EQ(r.seed(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace kalido

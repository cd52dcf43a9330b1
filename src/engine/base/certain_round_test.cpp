#include "engine/base/certain_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/random.h"

namespace kalido {
namespace {

// The premise of the fast path: the double sine and cosine lie within the stated
// bound of the extended ones, over the angles the generators produce (curve
// parameters up to 500 times frequencies up to 6.28, ring angles up to ~12) and
// beyond, for both signs.
TEST(SinCosApprox, StaysWithinItsBoundOfTheExtendedResult) {
  Random random(7);
  for (int i = 0; i < 200000; ++i) {
    const Real scales[] = {12, 3200, 1e5L, 1e9L};
    const Real scale = scales[i % 4];
    Real angle = scale * random.RandomBelow(1 << 30) / (1 << 30);
    if (i % 2) angle = -angle;
    const ApproxSinCos sc = SinCosApprox(angle);
    ASSERT_LE(Fabs(sc.sin - Sin(angle)), sc.error) << static_cast<double>(angle);
    ASSERT_LE(Fabs(sc.cos - Cos(angle)), sc.error) << static_cast<double>(angle);
  }
}

TEST(SinCosApprox, ExactAtZeroAndBoundGrowsWithTheAngle) {
  const ApproxSinCos zero = SinCosApprox(0);
  EXPECT_EQ(zero.sin, 0);
  EXPECT_EQ(zero.cos, 1);
  EXPECT_LT(SinCosApprox(1).error, SinCosApprox(1000).error);
  EXPECT_LT(SinCosApprox(-1).error, SinCosApprox(-1000).error);
}

TEST(RoundIsCertain, CasesAroundHalvesAndLimits) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const struct {
    Real value, error;
    bool certain;
  } cases[] = {
      {2.3L, 1e-6L, true},
      {-2.3L, 1e-6L, true},
      {0, 0, true},
      {2.5L, 0, false},  // a tie: Round breaks it, an approximation must not
      {-2.5L, 0, false},
      {2.5L - 1e-9L, 1e-8L, false},  // within the error of a half
      {2.5L + 1e-9L, 0, false},      // within the slack of a half
      {2.5L + 1e-5L, 1e-6L, true},
      {0.4L, 0.05L, true},
      {0.4L, 0.2L, false},  // the half lies within reach
      {3.0L, 0.3L, false},  // too coarse to say anything
      {999999.2L, 1e-6L, true},
      {2e6L, 1e-6L, false},  // beyond the range where the test holds
      {inf, 0, false},
      {-inf, 0, false},
      {std::numeric_limits<Real>::quiet_NaN(), 0, false},
      {1.2L, std::numeric_limits<Real>::quiet_NaN(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundIsCertain(c.value, c.error), c.certain)
        << static_cast<double>(c.value) << " +- " << static_cast<double>(c.error);
}

// What the generators rely on: when the test says certain, every value within
// the error rounds as the approximation does.
TEST(RoundIsCertain, CertainMeansRoundCannotChangeWithinTheError) {
  Random random(11);
  int certain = 0;
  for (int i = 0; i < 100000; ++i) {
    const Real value = (random.RandomBelow(2000000) - 1000000) / 997.0L;
    const Real error = random.RandomBelow(1000) * 1e-6L;
    if (!RoundIsCertain(value, error)) continue;
    ++certain;
    ASSERT_EQ(Round(value - error), Round(value)) << static_cast<double>(value);
    ASSERT_EQ(Round(value + error), Round(value)) << static_cast<double>(value);
  }
  EXPECT_GT(certain, 50000);  // the test does not refuse everything
}

}  // namespace
}  // namespace kalido

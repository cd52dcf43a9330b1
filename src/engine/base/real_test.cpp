#include "engine/base/real.h"

#include <gtest/gtest.h>

namespace kalido {
namespace {

TEST(Round, TiesGoToEvenOtherwiseNearest) {
  struct Case {
    Real v;
    std::int32_t expected;
  };
  const Case cases[] = {{0.5L, 0},    {1.5L, 2},           {2.5L, 2},
                        {-0.5L, 0},   {-1.5L, -2},         {-2.5L, -2},
                        {2.4999L, 2}, {2.5001L, 3},        {311.127L, 311},
                        {-0.4L, 0},   {1e12L, 2147483647}, {-1e12L, -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(Round(c.v), c.expected) << static_cast<double>(c.v);
}

TEST(Round, DecidesOnTheExtendedValue) {
  // The decision is taken on the extended value, before any trip through double.
  EXPECT_EQ(Round((1 - 50 / 100.0L) * 5), 2);                 // exactly 2.5: ties to even
  EXPECT_EQ(Round(0.5L + 0x1p-63L), 1);                       // above the tie only in extended
  EXPECT_EQ(Round(static_cast<double>(0.5L + 0x1p-63L)), 0);  // the double is the tie
}

TEST(Div, TruncatesTowardsZero) {
  EXPECT_EQ(Div(7, 2), 3);
  EXPECT_EQ(Div(-7, 2), -3);
  EXPECT_EQ(Div(440 * 3, 7), 188);
}

}  // namespace
}  // namespace kalido

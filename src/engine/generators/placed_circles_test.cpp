#include "engine/generators/placed_circles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/random.h"

namespace kalido {
namespace {

struct FitCase {
  const char* name;
  int x, y, r;
  bool fits;
};

// Only the seed circle (0, 0, 5) is placed: a candidate fits when its distance
// from the corner is at least 5 + r.
TEST(CircleFits, AgainstTheSeedCircle) {
  const FitCase cases[] = {
      {"3-4-5 triangle, radius 0 touches", 3, 4, 0, true},
      {"3-4-5 triangle, radius 1 overlaps", 3, 4, 1, false},
      {"touching along the x axis", 10, 0, 5, true},
      {"one pixel too near along the x axis", 9, 0, 5, false},
      {"6-8-10 triangle touching with radius 5", 6, 8, 5, true},
      {"6-8-10 triangle overlapping with radius 6", 6, 8, 6, false},
      {"the corner itself with radius 0", 0, 0, 0, false},
      {"far away with a big radius", 439, 439, 600, true},
      {"far away with a too big radius", 439, 439, 617, false},
  };
  for (const FitCase& c : cases) {
    PlacedCircles placed;
    placed.Add({0, 0, 5});
    EXPECT_EQ(placed.CircleFits(c.x, c.y, c.r), c.fits) << c.name;
    const Circle seed[] = {{0, 0, 5}};
    EXPECT_EQ(CircleFitsScan(seed, c.x, c.y, c.r), c.fits) << c.name;
  }
}

TEST(CircleFits, EmptyListAcceptsAnything) {
  PlacedCircles placed;
  EXPECT_TRUE(placed.CircleFits(0, 0, 1000));
  EXPECT_TRUE(CircleFitsScan({}, 0, 0, 1000));
}

TEST(CircleFits, AnyPlacedCircleCanRefuse) {
  PlacedCircles placed;
  placed.Add({0, 0, 5});
  placed.Add({200, 200, 30});
  placed.Add({400, 50, 0});
  EXPECT_FALSE(placed.CircleFits(230, 200, 1));  // 30 + 1 > 30
  EXPECT_TRUE(placed.CircleFits(230, 200, 0));   // touches
  EXPECT_FALSE(placed.CircleFits(403, 54, 6));   // 0 + 6 > 5
  EXPECT_TRUE(placed.CircleFits(403, 54, 5));
  EXPECT_EQ(placed.maxRadius(), 30);
  EXPECT_EQ(placed.circles().size(), 3u);
}

// The bucketed test must answer exactly as the scan over the whole list, for
// every kind of list and candidate: small and huge radii, touching circles,
// clusters, and places outside the drawing square.
TEST(CircleFits, BucketedTestAgreesWithPlainScan) {
  Random random(12345);
  auto below = [&](int n) { return random.RandomBelow(n); };
  struct Layout {
    const char* name;
    int circles;
    int span;  // centres in -offset..span-offset-1
    int offset;
    int maxRadius;  // radii 0..maxRadius-1
  };
  const Layout layouts[] = {
      {"square, points only", 300, 440, 0, 1},
      {"square, small radii", 400, 440, 0, 20},
      {"square, NonOverlap radii", 300, 440, 0, 70},
      {"square, huge radii", 50, 440, 0, 20000},
      {"cluster", 200, 40, -200, 10},
      {"around the square", 200, 1000, 280, 60},
      {"beyond the safe range", 50, 100000, 50000, 300},
  };
  int refusals = 0, touching = 0, checks = 0;
  for (const Layout& layout : layouts) {
    for (int trial = 0; trial < 20; ++trial) {
      PlacedCircles placed;
      placed.Add({0, 0, 5});
      const int count = 1 + below(layout.circles);
      for (int i = 0; i < count; ++i)
        placed.Add({below(layout.span) - layout.offset, below(layout.span) - layout.offset,
                    below(layout.maxRadius)});
      for (int q = 0; q < 200; ++q) {
        int x = below(layout.span) - layout.offset;
        int y = below(layout.span) - layout.offset;
        int r = below(layout.maxRadius);
        if (q % 4 == 0) {
          // Exactly touching a placed circle along a 3-4-5 direction.
          const Circle& c = placed.circles()[below(static_cast<int>(placed.circles().size()))];
          const int k = 1 + below(40);
          x = c.x + 3 * k;
          y = c.y - 4 * k;
          r = 5 * k - c.r;
          if (r < 0) r = 0;
        } else if (q % 4 == 1) {
          // Overlapping a placed circle by one pixel along an axis.
          const Circle& c = placed.circles()[below(static_cast<int>(placed.circles().size()))];
          r = below(layout.maxRadius) + 1;
          const int gap = c.r + r - 1;
          x = below(2) ? c.x + gap : c.x - gap;
          y = c.y;
        }
        const bool expected = CircleFitsScan(placed.circles(), x, y, r);
        ASSERT_EQ(placed.CircleFits(x, y, r), expected)
            << layout.name << " candidate (" << x << ", " << y << ", " << r << ")";
        ++checks;
        refusals += expected ? 0 : 1;
        if (q % 4 == 0 && expected) ++touching;
        if (q % 4 == 1) {
          ASSERT_FALSE(expected) << layout.name;
        }
      }
    }
  }
  // Both answers occurred often, touching candidates among the accepted ones.
  EXPECT_GT(refusals, checks / 10);
  EXPECT_LT(refusals, checks - checks / 10);
  EXPECT_GT(touching, 100);
}

}  // namespace
}  // namespace kalido

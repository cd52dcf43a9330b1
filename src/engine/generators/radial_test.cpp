#include "engine/generators/radial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/real.h"
#include "engine/generators/tiling_test_support.h"

namespace kalido {
namespace {

RadialSettings Settings(int insideRadius, int radialLength, int arcLength) {
  return {insideRadius, radialLength, arcLength};
}

// (Round(d cos a) + 220, Round(d sin a) + 220)
Point OnCircle(long double d, long double a) {
  return {Round(d * std::cos(a)) + 220, Round(d * std::sin(a)) + 220};
}

double Distance(Point p) { return std::hypot(p.x - 220.0, p.y - 220.0); }

TEST(RadialRings, DefaultsFirstRingWorkedIndependently) {
  EXPECT_EQ(SegmentStep(20, 15), 0.75);

  // Seed 12345 draws θ0 = 2, w = 2 + 7 = 9, then the jitters 5, 41, 47, 25, 32, 5,
  // 2, 69 from RandomBelow(75): eight segments of 0.75 + k/300 rad until θ passes
  // 2 + 2π − 0.375. Corners worked at extended precision outside the program.
  const std::vector<Poly> firstRing = {
      {{212, 238}, {201, 227}, {195, 234}, {205, 244}},
      {{201, 227}, {203, 210}, {194, 210}, {192, 227}},
      {{203, 210}, {217, 200}, {212, 193}, {197, 203}},
      {{217, 200}, {233, 204}, {235, 196}, {219, 192}},
      {{233, 204}, {240, 219}, {248, 215}, {241, 200}},
      {{240, 219}, {235, 233}, {243, 236}, {248, 222}},
      {{235, 233}, {222, 240}, {226, 248}, {239, 241}},
      {{222, 240}, {204, 232}, {201, 241}, {218, 248}},
  };
  TilingTestContext t(12345);
  GeneratorContext ctx = t.ctx();
  const auto polygons = Polygons(DrawRadial(Settings(20, 7, 15), ctx));
  ASSERT_GT(polygons.size(), firstRing.size());
  EXPECT_EQ(std::vector<Poly>(polygons.begin(), polygons.begin() + 8), firstRing);
  // The next ring starts at r = 29 with θ0 = 5.
  EXPECT_EQ(polygons[8][0], OnCircle(29, 5));
  // 19 rings (two draws each) and 766 segments (one jitter each), same source.
  EXPECT_EQ(polygons.size(), 766u);
  EXPECT_EQ(t.random.seed(), SeedAfterDraws(12345, 2 * 19 + 766));
}

TEST(RadialRings, WidthIsDrawnRightAfterTheStartAngle) {
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    Random stream(seed);
    stream.RandomBelow(6);
    const int w = stream.RandomBelow(7) + 7;
    TilingTestContext t(seed);
    GeneratorContext ctx = t.ctx();
    const auto polygons = Polygons(DrawRadial(Settings(20, 7, 15), ctx));
    // The first segment starting off the circle of radius 20 opens the second ring.
    auto next = std::find_if(polygons.begin(), polygons.end(),
                             [](const Poly& p) { return Distance(p[0]) > 21; });
    ASSERT_NE(next, polygons.end());
    EXPECT_NEAR(Distance((*next)[0]), 20 + w, 0.75) << "seed " << seed;
  }
}

TEST(RadialRings, FirstRingTooShortForASegmentStillDrawsItsNumbers) {
  // R0 = 1: step = A, and A/2 >= 2π for A >= 13. Seed 9 draws θ0 = 1, w = 1 + 3,
  // then the next ring's θ0 = 5.
  struct Case {
    int arc;
    bool firstRingHasSegments;
  };
  for (const Case& c : {Case{12, true}, Case{13, false}, Case{20, false}}) {
    SCOPED_TRACE(c.arc);
    Random stream(9);
    const int theta0 = stream.RandomBelow(6);
    const int w = stream.RandomBelow(3) + 3;
    const int nextTheta0 = stream.RandomBelow(6);
    TilingTestContext t(9);
    GeneratorContext ctx = t.ctx();
    const auto polygons = Polygons(DrawRadial(Settings(1, 3, c.arc), ctx));
    ASSERT_FALSE(polygons.empty());
    EXPECT_EQ(polygons[0][0],
              c.firstRingHasSegments ? OnCircle(1, theta0) : OnCircle(1 + w, nextTheta0));
  }
}

TEST(RadialRings, ThinRingsNearTheEdgeHaveNoJitter) {
  // A = 3 at r >= 200: step × 100 rounds to 1 (at r = 200 it is 1.4999…, the
  // double nearest 0.015 times 100), so every jitter is RandomBelow(1) = 0 and the
  // segments follow each other at exactly step. A ring then has the segments
  // j = 0, 1, … with j × step < 2π − step/2.
  const std::uint32_t seed = 777;
  Random stream(seed);
  int r = 200;
  std::vector<std::pair<int, int>> rings;  // r, θ0
  std::vector<int> counts;
  while (r < 210) {
    const int theta0 = stream.RandomBelow(6);
    const int w = stream.RandomBelow(3) + 3;
    const long double step = 3.0L / r;
    const int count =
        static_cast<int>(std::ceil(static_cast<long double>((2 * kPi - step / 2) / step)));
    for (int j = 0; j < count; ++j) stream.RandomBelow(1);  // the jitters
    rings.emplace_back(r, theta0);
    counts.push_back(count);
    r += w;
  }
  ASSERT_EQ(rings.size(), 3u);

  TilingTestContext t(seed);
  GeneratorContext ctx = t.ctx();
  const auto polygons = Polygons(DrawRadial(Settings(200, 3, 3), ctx));
  std::size_t first = 0;
  for (std::size_t k = 0; k < rings.size(); ++k) {
    const auto [radius, theta0] = rings[k];
    const long double step = 3.0L / radius;
    ASSERT_LE(first + counts[k], polygons.size());
    for (int j = 0; j < counts[k]; ++j) {
      const Poly& p = polygons[first + j];
      EXPECT_EQ(p[0], OnCircle(radius, theta0 + j * step)) << "ring " << k << " segment " << j;
      EXPECT_EQ(p[1], OnCircle(radius, theta0 + (j + 1) * step))
          << "ring " << k << " segment " << j;
    }
    first += counts[k];
  }
  EXPECT_EQ(polygons.size(), first);
  EXPECT_EQ(t.random.seed(), stream.seed());
}

TEST(RadialMask, OnlyTheSegmentWhoseCentreIsAllowedIsRecorded) {
  // The first segment at defaults with seed 12345 has its centre at (203, 236)
  // (from the unrounded corners); no other segment has it, nor (204, 236).
  for (int dx : {0, 1}) {
    TilingTestContext t(12345);
    t.attributes.maskOn = true;
    t.attributes.maskInvert = true;
    t.mask = MaskWithBlackPixel(203 + dx, 236);
    GeneratorContext ctx = t.ctx();
    const auto cells = Cells(DrawRadial(Settings(20, 7, 15), ctx));
    ASSERT_EQ(cells.size(), 766u);
    for (std::size_t i = 0; i < cells.size(); ++i)
      EXPECT_EQ(cells[i].polygon.has_value(), dx == 0 && i == 0) << "segment " << i;
    EXPECT_EQ(t.mask.maskColor(), kBlack);
  }
}

TEST(RadialMask, SegmentsCentredOutsideTheSquareAreNeverRecorded) {
  // The last ring reaches past the square's sides: R0 = 170, widths 20..39.
  const RadialSettings settings = Settings(170, 20, 20);
  TilingTestContext off(18);
  off.attributes.line = ColourChoice::Random;
  GeneratorContext offCtx = off.ctx();
  const auto all = Cells(DrawRadial(settings, offCtx));

  TilingTestContext on(18);  // all-white mask, nothing refused inside the square
  on.attributes.line = ColourChoice::Random;
  on.attributes.maskOn = true;
  GeneratorContext onCtx = on.ctx();
  const auto masked = Cells(DrawRadial(settings, onCtx));

  ASSERT_EQ(masked.size(), all.size());
  EXPECT_EQ(on.random.seed(), off.random.seed());  // colours drawn for all
  int outside = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(masked[i].pen, all[i].pen);
    const Poly& p = *all[i].polygon;
    // The centre lies within a pixel of the middle of the rounded diagonal 1-3.
    const double cx = (p[0].x + p[2].x) / 2.0, cy = (p[0].y + p[2].y) / 2.0;
    const bool clearlyOut = cx < -1.5 || cy < -1.5 || cx > 440.5 || cy > 440.5;
    const bool clearlyIn = cx > 1.5 && cy > 1.5 && cx < 437.5 && cy < 437.5;
    if (clearlyOut) {
      ++outside;
      EXPECT_FALSE(masked[i].polygon) << "segment " << i;
    }
    if (clearlyIn) {
      EXPECT_EQ(masked[i].polygon, p) << "segment " << i;
    }
  }
  EXPECT_GT(outside, 0);
}

// The rings as the rules define them, every sine and cosine in extended
// precision: the generator must give exactly these polygons, also where it takes
// a faster road (see base/certain_round.h).
std::vector<Poly> ExtendedRings(const RadialSettings& s, std::uint32_t seed) {
  Random random(seed);
  std::vector<Poly> out;
  auto polar = [](Real length, Real angle) {
    return std::pair<double, double>(static_cast<double>(length * Cos(angle)),
                                     static_cast<double>(length * Sin(angle)));
  };
  auto at = [](Real v) { return Round(v) + 220; };
  for (int r = s.insideRadius; r < 210;) {
    const double theta0 = random.RandomBelow(6);
    const double step = SegmentStep(r, s.arcLength);
    const int w = random.RandomBelow(s.radialLength) + s.radialLength;
    double theta = theta0;
    while (static_cast<Real>(theta) <
           static_cast<Real>(theta0) + kTwoPi - static_cast<Real>(step) / 2) {
      const int jitter = random.RandomBelow(Round(static_cast<Real>(step) * 100));
      const double delta = static_cast<double>(step + static_cast<Real>(jitter) / 300);
      const Real th = theta, de = delta;
      const auto [ax, ay] = polar(r, th);
      const auto [bx, by] = polar(r, th + de);
      const auto [ox, oy] = polar(w, th + de / 2);
      out.push_back({{at(ax), at(ay)},
                     {at(bx), at(by)},
                     {at(static_cast<Real>(bx) + ox), at(static_cast<Real>(by) + oy)},
                     {at(static_cast<Real>(ax) + ox), at(static_cast<Real>(ay) + oy)}});
      theta = static_cast<double>(th + de);
    }
    r += w;
  }
  return out;
}

TEST(RadialRings, EveryCornerIsTheExtendedDefinitionRounded) {
  const RadialSettings settings[] = {
      {20, 7, 15}, {1, 3, 3}, {200, 20, 20}, {1, 20, 3}, {57, 4, 11}};
  for (const RadialSettings& s : settings) {
    for (std::uint32_t seed : {0u, 99u, 4000000000u}) {
      TilingTestContext t(seed);
      GeneratorContext ctx = t.ctx();
      EXPECT_EQ(Polygons(DrawRadial(s, ctx)), ExtendedRings(s, seed))
          << s.insideRadius << " " << s.radialLength << " " << s.arcLength << " seed " << seed;
    }
  }
}

}  // namespace
}  // namespace kalido

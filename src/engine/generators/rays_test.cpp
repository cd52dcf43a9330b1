/*
 * Checks both ray generators by reading the recorded commands back as rays and comparing them with
 * ends, widths and colours worked out separately. Points 1 and 2 are the centres; the distances to
 * points 3 and 4 set the radii r1 and r2 around them, so each test places points before it draws.
 * Where random numbers matter, a second generator with the same seed replays the expected draws in
 * order. Comparing the two seeds at the end catches a missing or surplus draw that the rays alone
 * might not show.
 */
#include "engine/generators/rays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/generators/generator_test_context.h"

namespace kalido {
namespace {

// The start-up colour map is red for 50..388, black around it.
struct RaysFixture : GeneratorTestContext {
  // Puts point n where its drawing coordinate is `at`.
  void Put(int n, Point at) {
    // The shape's corner lies 12 beyond the drawing coordinate on both axes: Put(2, {100, 150})
    // stores left 112 and top 162.
    points.shape(n).left = at.x + 12;
    points.shape(n).top = at.y + 12;
  }
};

// One ray as recorded: [pen width], pen colour, move to `from`, line to `to`.
struct Ray {
  // Empty when no pen width was recorded for the ray, which keeps that case apart from a recorded
  // width of 0.
  std::optional<int> width;
  Colour colour = 0;
  Point from, to;
};

// Walks the list without a fixed stride, since a ray takes three commands, or four when a pen
// width leads it. The first command out of pattern fails the test and ends the walk, so callers
// compare the number of rays before they index the result.
std::vector<Ray> RaysOf(const Drawing& d) {
  std::vector<Ray> rays;
  const std::vector<Command>& c = d.commands();
  for (std::size_t i = 0; i < c.size();) {
    Ray r;
    if (c[i].kind == CommandKind::PenWidth) r.width = c[i++].a;
    // The size test must come first: after a trailing pen width i equals the size, and even c[i]
    // would be out of range.
    if (i + 3 > c.size() || c[i].kind != CommandKind::PenColor ||
        c[i + 1].kind != CommandKind::MoveTo || c[i + 2].kind != CommandKind::LineTo) {
      ADD_FAILURE() << "command " << i << " does not start a ray";
      break;
    }
    r.colour = static_cast<Colour>(c[i].a);
    r.from = {c[i + 1].a, c[i + 1].b};
    r.to = {c[i + 2].a, c[i + 2].b};
    rays.push_back(r);
    i += 3;
  }
  return rays;
}

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// ---- Rays 1 ----

TEST(DrawRays1, OneRayRunsFromTheCircleAtPlusXToPoint1) {
  RaysFixture f;
  f.Put(2, {100, 150});
  f.Put(4, {136, 198});  // 36-48-60: r2 = 60
  f.Put(1, {300, 20});
  auto ctx = f.ctx();
  const Drawing d = DrawRays1({1, false}, ctx);
  // At k = 0 the angle is 0, so the ray leaves (100 + 60, 150). With the width rule off no
  // PenWidth command comes first.
  const std::vector<Command> expected = {
      {CommandKind::PenColor, 0}, {CommandKind::MoveTo, 160, 150}, {CommandKind::LineTo, 300, 20}};
  EXPECT_EQ(d.commands(), expected);
  EXPECT_EQ(f.random.seed(), 0u);  // no radius draw, default colour
}

TEST(DrawRays1, Point1OnPoint2GivesARegularStarTurningClockwise) {
  RaysFixture f;
  f.Put(1, {200, 200});
  f.Put(2, {200, 200});
  f.Put(4, {230, 160});  // r2 = 50
  auto ctx = f.ctx();
  const std::vector<Ray> rays = RaysOf(DrawRays1({4, false}, ctx));
  // y grows downwards, so the quarter turn at k = 1 adds 50 to y and lands below the centre; this
  // is what makes the order clockwise.
  const Point right{250, 200}, below{200, 250}, left{150, 200}, above{200, 150};
  ASSERT_EQ(rays.size(), 4u);
  EXPECT_EQ(rays[0].from, right);
  EXPECT_EQ(rays[1].from, below);
  EXPECT_EQ(rays[2].from, left);
  EXPECT_EQ(rays[3].from, above);
  for (const Ray& r : rays) EXPECT_EQ(r.to, (Point{200, 200}));
}

TEST(DrawRays1, EachOuterEndIsOneRoundingOfCentrePlusTheOffsetHeldAsDouble) {
  // N = 12, r = 9 around (100, 100). Worked in 64-bit-mantissa arithmetic: at
  // k = 1 and k = 5, 9 * sin a held as a double is exactly 4.5, so the sums are the
  // ties 104.5 -> 104. Unheld, k = 1 would give 104.50000000000000042 -> 105.
  RaysFixture f;
  f.Put(2, {100, 100});
  f.Put(4, {109, 100});
  f.Put(1, {300, 300});
  auto ctx = f.ctx();
  const std::vector<Ray> rays = RaysOf(DrawRays1({12, false}, ctx));
  // Not every half is a tie: k = 4 gives x = 95, where an exact 95.5 would go to the even 96, so
  // that offset lies just beyond -4.5.
  const Point expected[] = {{109, 100}, {108, 104}, {104, 108}, {100, 109}, {95, 108}, {92, 104},
                            {91, 100},  {92, 95},   {96, 92},   {100, 91},  {105, 92}, {108, 96}};
  ASSERT_EQ(rays.size(), 12u);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(rays[k].from, expected[k]) << "k = " << k;
}

TEST(DrawRays1, ManyRaysFollowTheAngle2kPiOverN) {
  RaysFixture f;
  f.Put(2, {220, 220});
  f.Put(4, {220, 420});  // r2 = 200
  f.Put(1, {10, 430});
  auto ctx = f.ctx();
  const std::vector<Ray> rays = RaysOf(DrawRays1({180, false}, ctx));
  ASSERT_EQ(rays.size(), 180u);
  for (int k = 0; k < 180; ++k) {
    const double a = 2 * k * std::numbers::pi / 180;
    // The expected end comes from plain doubles and lround, which may settle a near tie the other
    // way. A distance of sqrt(2) allows one unit on each axis.
    EXPECT_LE(Distance(rays[k].from, {static_cast<int>(std::lround(220 + 200 * std::cos(a))),
                                      static_cast<int>(std::lround(220 + 200 * std::sin(a)))}),
              std::sqrt(2.0))
        << "k = " << k;
    EXPECT_EQ(rays[k].to, (Point{10, 430}));
  }
}

TEST(DrawRays1, RandomRadiusIsDrawnBeforeTheColour) {
  RaysFixture f;
  // A random line colour costs a draw of its own, so taking colour before radius would change both
  // results.
  f.attributes.line = ColourChoice::Random;
  f.random.set_seed(4711);
  f.Put(2, {200, 210});
  f.Put(4, {320, 210});  // r2 = 120
  f.Put(1, {40, 40});
  auto ctx = f.ctx();
  const std::vector<Ray> rays = RaysOf(DrawRays1({30, true}, ctx));
  Random fresh(4711);
  ASSERT_EQ(rays.size(), 30u);
  for (int k = 0; k < 30; ++k) {
    const int r = fresh.RandomBelow(120);
    EXPECT_EQ(rays[k].colour, static_cast<Colour>(fresh.RandomBelow(0xFFFFFF))) << k;
    // Each coordinate is rounded once: the end lies within half a diagonal.
    EXPECT_NEAR(Distance(rays[k].from, {200, 210}), r, 0.71) << k;
    // Only k = 0 has angle 0, where the end follows exactly from the radius; the other rays are
    // checked by their distance from the centre.
    if (k == 0) {
      EXPECT_EQ(rays[k].from, (Point{200 + r, 210}));
    }
  }
  EXPECT_EQ(f.random.seed(), fresh.seed());
}

TEST(DrawRays1, RandomWithZeroRadiusStillDrawsOncePerRay) {
  RaysFixture f;
  f.Put(2, {150, 160});
  f.Put(4, {150, 160});
  f.Put(1, {30, 400});
  auto ctx = f.ctx();
  const std::vector<Ray> rays = RaysOf(DrawRays1({7, true}, ctx));
  ASSERT_EQ(rays.size(), 7u);
  for (const Ray& r : rays) {
    EXPECT_EQ(r.from, (Point{150, 160}));
    EXPECT_EQ(r.to, (Point{30, 400}));
  }
  Random fresh;
  // A bound of 0 must still go through the generator once per ray, so the replay makes seven such
  // draws and has to reach the same seed.
  for (int i = 0; i < 7; ++i) fresh.RandomBelow(0);
  EXPECT_EQ(f.random.seed(), fresh.seed());
}

TEST(DrawRays1, PenWidthIsMaxWidthTimesLengthOver280RoundedToEven) {
  struct Case {
    int maxWidth;
    Point point1;  // the ray runs from (140, 100) to Point1
    int width;
  };
  const Case cases[] = {
      {1, {280, 100}, 0},    // 140 / 280 = 0.5 -> 0: a zero-width pen
      {3, {280, 100}, 2},    // 1.5 -> 2
      {5, {280, 100}, 2},    // 2.5 -> 2
      {4, {140, 310}, 3},    // 4 * 210 / 280 = 3
      {32, {240, 200}, 16},  // 32 * 141.42 / 280 = 16.16
      {1, {140, 100}, 0},    // length 0
  };
  for (const Case& c : cases) {
    RaysFixture f;
    f.attributes.widthRule = true;
    f.attributes.maxWidth = c.maxWidth;
    f.Put(2, {100, 100});
    f.Put(4, {140, 100});
    f.Put(1, c.point1);
    auto ctx = f.ctx();
    const Drawing d = DrawRays1({1, false}, ctx);
    // Width, colour, move and line: the pen width is recorded even when it rounds to 0.
    ASSERT_EQ(d.commands().size(), 4u);
    EXPECT_EQ(d.commands()[0], (Command{CommandKind::PenWidth, c.width})) << c.maxWidth;
    EXPECT_EQ(d.commands()[1].kind, CommandKind::PenColor);
    EXPECT_EQ(d.commands()[2], (Command{CommandKind::MoveTo, 140, 100}));
  }
}

TEST(DrawRays1, ColourIsPickedAtPoint1ForEveryRay) {
  struct Case {
    Point point1, point2;
    Colour colour;
  };
  // The two ends of a ray lie in different colours in each case. First point 1 is in the red and
  // the outer ends, within 10 of (20, 20), are in the black; then it is the reverse. Picking at
  // the outer end would fail both.
  const Case cases[] = {
      {{100, 100}, {20, 20}, kRed},     // rays end in the black border
      {{20, 420}, {220, 220}, kBlack},  // rays start in the red middle
  };
  for (const Case& c : cases) {
    RaysFixture f;
    f.attributes.line = ColourChoice::ColorMap;
    f.Put(1, c.point1);
    f.Put(2, c.point2);
    f.Put(4, {c.point2.x + 10, c.point2.y});
    auto ctx = f.ctx();
    for (const Ray& r : RaysOf(DrawRays1({8, false}, ctx))) EXPECT_EQ(r.colour, c.colour);
  }
}

// ---- Rays 2 ----

TEST(DrawRays2, FirstRaysFromSeedZeroOnTheSetUpPage) {
  // Worked in 64-bit-mantissa arithmetic from the page's own setup: centres at
  // (208, 208), r1 = 120, r2 = 221, spread 50. Draws (b, f, a): (0, 1, 5.409),
  // (20, 13, 4.220), (32, 8, 2.338).
  RaysFixture f;
  SetupPoints(f.points, PointSetup::RayRing);
  auto ctx = f.ctx();
  const std::vector<Ray> rays = RaysOf(DrawRays2({3, 50}, ctx));
  ASSERT_EQ(rays.size(), 3u);
  // For the first ray ri = 0 + 120 and ro = 120 + 1. At angle 5.409 the rounded offsets are (77,
  // -92) and (78, -93), each added to the centre 208.
  const Point outer[] = {{286, 115}, {136, 73}, {97, 323}};
  const Point inner[] = {{285, 116}, {142, 85}, {102, 317}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rays[i].from, outer[i]) << i;
    EXPECT_EQ(rays[i].to, inner[i]) << i;
    EXPECT_FALSE(rays[i].width.has_value());
    EXPECT_EQ(rays[i].colour, kBlack);
  }
}

// Round(p / 100) for an integer p >= 0, ties to even, in integers.
int HundredthRounded(int p) {
  // 250 leaves q = 2 and rest 50 and stays at the even 2, while 150 leaves q = 1 and rises to 2.
  const int q = p / 100, rest = p % 100;
  return q + (rest > 50 || (rest == 50 && q % 2 == 1));
}

// A ray of Rays 2 from its draws, worked in double precision.
struct ExpectedRay {
  // -1 stands for no recorded width, a value that a computed width cannot take.
  int width;
  Colour colour;
  Point outer, inner;
};

TEST(DrawRays2, DrawsBThenFThenTheAngleThenTheColourForEveryRay) {
  struct Case {
    Point p1, p2;
    int r1, r2, spread;
    bool widthRule;
  };
  const Case cases[] = {
      {{200, 210}, {230, 190}, 30, 90, 73, true},    // centres apart
      {{208, 208}, {208, 208}, 120, 221, 50, true},  // the f bound is 50.5 -> 50
      {{100, 300}, {300, 100}, 40, 45, 50, true},    // 2.5 -> 2
      {{220, 220}, {220, 220}, 7, 10, 50, false},    // 1.5 -> 2
      {{220, 220}, {250, 220}, 10, 200, 100, true},  // f below the whole span
  };
  for (const Case& c : cases) {
    RaysFixture f;
    f.attributes.line = ColourChoice::Random;
    f.attributes.widthRule = c.widthRule;
    f.attributes.maxWidth = 9;
    f.random.set_seed(20240601);
    f.Put(1, c.p1);
    // Points 3 and 4 are set off along one axis only, so the distances are exactly r1 and r2.
    f.Put(3, {c.p1.x, c.p1.y - c.r1});
    f.Put(2, c.p2);
    f.Put(4, {c.p2.x + c.r2, c.p2.y});
    auto ctx = f.ctx();
    const std::vector<Ray> rays = RaysOf(DrawRays2({200, c.spread}, ctx));
    ASSERT_EQ(rays.size(), 200u);

    // The replay must keep the generator's order of calls, b, f, angle, colour, because each draw
    // starts from the state the one before left behind.
    Random fresh(20240601);
    const int span = c.r2 - c.r1;
    const int fBound = HundredthRounded(span * c.spread);
    for (int i = 0; i < 200; ++i) {
      const int b = fresh.RandomBelow(span);
      const int extra = fresh.RandomBelow(fBound);
      const double a = fresh.RandomBelow(6283) / 1000.0;
      const int ri = b + c.r1, ro = ri + extra;
      auto rounded = [](double v) {
        // A tie would make double and extended precision disagree.
        EXPECT_GT(std::abs(std::abs(v - std::trunc(v)) - 0.5), 1e-9) << v;
        return static_cast<int>(std::nearbyint(v));
      };
      ExpectedRay e;
      // The offset is rounded before the centre is added, as in DrawRays2. The order matters at a
      // tie: 4.5 with centre 1 gives 4 + 1 = 5, but 5.5 rounds to 6.
      e.inner = {rounded(ri * std::cos(a)) + c.p1.x, rounded(ri * std::sin(a)) + c.p1.y};
      e.outer = {rounded(ro * std::cos(a)) + c.p2.x, rounded(ro * std::sin(a)) + c.p2.y};
      // The length is measured between the rounded ends. With the centres apart it is not simply
      // ro - ri.
      const double length = Distance(e.outer, e.inner);
      e.width = c.widthRule ? static_cast<int>(std::nearbyint(9 * length / 100)) : -1;
      e.colour = static_cast<Colour>(fresh.RandomBelow(0xFFFFFF));

      const Ray& r = rays[i];
      EXPECT_EQ(r.to, e.inner) << "ray " << i << " r2 " << c.r2;
      EXPECT_EQ(r.from, e.outer) << "ray " << i << " r2 " << c.r2;
      EXPECT_EQ(r.colour, e.colour) << "ray " << i;
      EXPECT_EQ(r.width.value_or(-1), e.width) << "ray " << i;
    }
    EXPECT_EQ(f.random.seed(), fresh.seed());
  }
}

TEST(DrawRays2, SpreadZeroStillDrawsFAndLeavesRaysOfNoLength) {
  RaysFixture f;
  SetupPoints(f.points, PointSetup::RayRing);
  auto ctx = f.ctx();
  const std::vector<Ray> rays = RaysOf(DrawRays2({40, 0}, ctx));
  ASSERT_EQ(rays.size(), 40u);
  // Spread 0 makes the f bound 0, so ro equals ri, and as both centres are at (208, 208) the ends
  // coincide.
  for (const Ray& r : rays) {
    EXPECT_EQ(r.from, r.to);
    EXPECT_NEAR(Distance(r.to, {208, 208}), 170, 51);  // 120 <= ri <= 220
  }
  Random fresh;
  // Three draws a ray: b, f and the angle. The bound 1 is not the generator's own; the loop only
  // counts draws and relies on the seed advancing alike whatever the bound.
  for (int i = 0; i < 3 * 40; ++i) fresh.RandomBelow(1);
  EXPECT_EQ(f.random.seed(), fresh.seed());
}

TEST(DrawRays2, ColourIsPickedAtTheInnerEnd) {
  RaysFixture f;
  f.attributes.line = ColourChoice::ColorMap;
  SetupPoints(f.points, PointSetup::RayRing);
  auto ctx = f.ctx();
  // Inner radii run over 120..220 around 208, so along an axis an inner end can reach 428, past
  // the red limit of 388.
  int red = 0, black = 0;
  for (const Ray& r : RaysOf(DrawRays2({300, 100}, ctx))) {
    EXPECT_EQ(r.colour, f.colorMap.Sample(r.to.x, r.to.y));
    (r.colour == kRed ? red : black) += 1;
  }
  // Inner ends lie both inside and outside the red middle, so the test tells.
  EXPECT_GT(red, 0);
  EXPECT_GT(black, 0);
}

}  // namespace
}  // namespace kalido

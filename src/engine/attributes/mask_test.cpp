/*
 * Checks the mask from its pixels through measurement to candidate picking. Most tests paint a few
 * black pixels, call MeasureMask(true) so that black is the target, and compare the box, the frame
 * or the drawn points with numbers worked out by hand. Tests that ask what is allowed also call
 * SetMaskColor, because measuring does not set the allowed colour. The drawing tests run
 * HandRandom from the same seed beside Random, so both the values and the number of draws are
 * compared.
 */
#include "engine/attributes/mask.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/random_test_support.h"
#include "tests/support/point_bounds.h"

namespace kalido {
namespace {

Mask AllBlack() {
  Mask mask;
  for (int y = 0; y < Mask::kSize; ++y)
    for (int x = 0; x < Mask::kSize; ++x) mask.SetBlack(x, y, true);
  return mask;
}

// A white mask with black exactly at `points` (allowed when inverted).
Mask BlackAt(std::initializer_list<Point> points) {
  Mask mask;
  for (const Point& p : points) mask.SetBlack(p.x, p.y, true);
  return mask;
}

// Gathers the four measured edges so that one EXPECT_EQ compares them together; right and bottom
// are inclusive.
struct Box {
  int left, top, right, bottom;
  friend bool operator==(const Box&, const Box&) = default;
};
Box BoxOf(const Mask& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a Box in
// failure messages, so it must stay in the namespace of Box.
void PrintTo(const Box& b, std::ostream* os) {
  *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

TEST(MaskTest, StartUpMaskIsWhiteWithBlackSquare) {
  const Mask mask = Mask::StartUp();
  struct Case {
    int x, y;
    Colour expected;
  };
  const Case cases[] = {{49, 49, kWhite},   {50, 50, kBlack},   {388, 388, kBlack},
                        {389, 389, kWhite}, {439, 439, kWhite}, {0, 0, kWhite},
                        {50, 389, kWhite},  {388, 50, kBlack}};
  for (const Case& c : cases)
    EXPECT_EQ(mask.PixelAt(c.x, c.y), c.expected) << "(" << c.x << ", " << c.y << ")";
}

// StartUp only paints pixels, so the measured fields still hold their initial values. empty()
// becomes true only after a measurement that finds nothing or a restored state that says so.
TEST(MaskTest, UnmeasuredMaskIsNotEmptyWithZeroBox) {
  const Mask mask = Mask::StartUp();
  EXPECT_FALSE(mask.empty());
  EXPECT_EQ(BoxOf(mask), (Box{0, 0, 0, 0}));
}

TEST(MaskTest, MeasureMaskFindsTheBoxOfTheAllowedPixelsAndPlacesTheFrame) {
  struct Case {
    const char* name;
    Mask mask;
    bool invert;
    Box box;
    Mask::Frame frame;
  };
  // Frame sides are right - left and bottom - top, not pixel counts: the box 50..388 gives 338,
  // and a single pixel gives 0. The frame's corner is the box corner plus 16 in both directions.
  const Case cases[] = {
      // White is allowed; only 1..438 are examined, so the white border gives 1..438.
      {"start-up", Mask::StartUp(), false, {1, 1, 438, 438}, {17, 17, 437, 437}},
      {"start-up inverted", Mask::StartUp(), true, {50, 50, 388, 388}, {66, 66, 338, 338}},
      {"one pixel", BlackAt({{200, 200}}), true, {200, 200, 200, 200}, {216, 216, 0, 0}},
      {"two far pixels",
       BlackAt({{10, 400}, {400, 10}}),
       true,
       {10, 10, 400, 400},
       {26, 26, 390, 390}},
      {"edges of the examined square",
       BlackAt({{1, 438}, {438, 1}}),
       true,
       {1, 1, 438, 438},
       {17, 17, 437, 437}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases are const and MeasureMask changes the mask, so each case works on a copy.
    Mask mask = c.mask;
    mask.MeasureMask(c.invert);
    EXPECT_FALSE(mask.empty());
    EXPECT_EQ(BoxOf(mask), c.box);
    const Mask::Frame f = mask.FrameRect();
    EXPECT_EQ(f.left, c.frame.left);
    EXPECT_EQ(f.top, c.frame.top);
    EXPECT_EQ(f.width, c.frame.width);
    EXPECT_EQ(f.height, c.frame.height);
  }
}

TEST(MaskTest, NothingAllowedLeavesTheBoxOfTheLastMeasurement) {
  struct Case {
    const char* name;
    Mask pixels;
    bool invert;
  };
  // Column 0, column 439, row 0 and row 439 are never examined.
  Mask borderOnly = AllBlack();
  // These white pixels lie only on the outer border, so a scan for white over 1..438 must miss all
  // five.
  for (Point p : {Point{0, 5}, Point{439, 7}, Point{5, 0}, Point{7, 439}, Point{0, 0}})
    borderOnly.SetBlack(p.x, p.y, false);
  const Case cases[] = {{"all white inverted", Mask(), true},
                        {"all black", AllBlack(), false},
                        {"white only on the unexamined border", borderOnly, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mask mask = Mask::StartUp();
    mask.MeasureMask(true);  // box (50, 50)-(388, 388)
    // Replace the pixels, keep the measured state.
    for (int y = 0; y < Mask::kSize; ++y)
      for (int x = 0; x < Mask::kSize; ++x) mask.SetBlack(x, y, c.pixels.PixelAt(x, y) == kBlack);
    mask.MeasureMask(c.invert);
    EXPECT_TRUE(mask.empty());
    EXPECT_EQ(BoxOf(mask), (Box{50, 50, 388, 388}));
    EXPECT_EQ(mask.FrameRect().left, 66);
    EXPECT_EQ(mask.FrameRect().width, 338);
    // A later measurement that finds pixels clears the flag again.
    mask.MeasureMask(!c.invert);
    // In each case the examined square has a single colour, so measuring for the opposite one is
    // sure to find pixels.
    EXPECT_FALSE(mask.empty());
  }
}

TEST(MaskTest, MaskAllowsTheMaskColourInsideTheSquareOnly) {
  Mask mask = Mask::StartUp();
  mask.SetMaskColor(false);  // white allowed
  // Column and row 439 are inside the mask, so they can be allowed although MeasureMask does not
  // examine them.
  EXPECT_TRUE(mask.MaskAllows(439, 200));
  EXPECT_TRUE(mask.MaskAllows(200, 439));
  EXPECT_TRUE(mask.MaskAllows(49, 49));
  EXPECT_FALSE(mask.MaskAllows(50, 50));
  mask.SetMaskColor(true);  // black allowed
  EXPECT_FALSE(mask.MaskAllows(439, 200));
  EXPECT_FALSE(mask.MaskAllows(200, 439));
  EXPECT_TRUE(mask.MaskAllows(50, 50));
  EXPECT_TRUE(mask.MaskAllows(388, 388));
  for (bool invert : {false, true}) {
    mask.SetMaskColor(invert);
    // Coordinates outside are refused for both colours, so inverting the mask does not open the
    // outside.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {440, 0}, {0, 440}, {-5, 500}})
      EXPECT_FALSE(mask.MaskAllows(x, y)) << "(" << x << ", " << y << ")";
  }
}

TEST(MaskTest, PickMaskCandidateDrawsXThenYFromTheBox) {
  Mask mask = BlackAt({{20, 30}, {120, 330}});
  // The bounds follow from right - left - 2 and bottom - top - 2: 120 - 20 - 2 = 98 and 330 - 30 -
  // 2 = 298.
  mask.MeasureMask(true);  // box (20, 30)-(120, 330): bounds 98 and 298
  for (std::uint32_t seed : {0u, 41u, 0x89ABCDEFu}) {
    Random random(seed);
    HandRandom hand{seed};
    for (int i = 0; i < 20; ++i) {
      // x has to be drawn before y; swapping the two would pair the wrong random values with each
      // axis.
      const int x = 20 + hand.Below(98);
      const int y = 30 + hand.Below(298);
      EXPECT_EQ(mask.PickMaskCandidate(random), (Point{x, y}));
    }
    // Equal seeds at the end show that exactly two draws were made for each candidate.
    EXPECT_EQ(random.seed(), hand.seed);
  }
}

TEST(MaskTest, PickMaskCandidateCoversLeftToRightMinusThree) {
  Mask mask = Mask::StartUp();
  mask.MeasureMask(false);  // box (1, 1)-(438, 438)
  Random random(0);
  PointBounds candidates;
  // The bound is 438 - 1 - 2 = 435, so the offsets run 0..434 and the candidates 1..435. The many
  // draws are there to reach both ends, and the fixed seed makes the outcome repeatable.
  for (int i = 0; i < 20000; ++i) candidates.Add(mask.PickMaskCandidate(random));
  EXPECT_EQ(candidates.minX, 1);
  EXPECT_EQ(candidates.maxX, 435);
  EXPECT_EQ(candidates.minY, 1);
  EXPECT_EQ(candidates.maxY, 435);
}

TEST(MaskTest, PickMaskCandidateOnABoxTwoWideGivesItsLeftEdge) {
  Mask mask = BlackAt({{100, 100}, {102, 200}});
  mask.MeasureMask(true);  // box (100, 100)-(102, 200)
  Random random(5);
  HandRandom hand{5};
  for (int i = 0; i < 10; ++i) {
    // The x bound is 102 - 100 - 2 = 0. Leaving out this draw would shift every later y value.
    hand.Below(0);  // still drawn, as RandomBelow(0) advances the seed
    const int y = 100 + hand.Below(98);
    EXPECT_EQ(mask.PickMaskCandidate(random), (Point{100, y}));
  }
  EXPECT_EQ(random.seed(), hand.seed);
}

TEST(MaskTest, WithoutACandidateRangeNothingIsDrawnAndNothingAllowed) {
  // One pixel gives a box with sides of length 0, below the 2 that HasCandidateRange asks for.
  Mask mask = BlackAt({{200, 200}});
  mask.MeasureMask(true);
  mask.SetMaskColor(true);
  EXPECT_FALSE(mask.HasCandidateRange());
  Random random(77);
  const Point p = mask.PickMaskCandidate(random);
  // An unchanged seed proves that the early return comes before any draw.
  EXPECT_EQ(random.seed(), 77u);
  EXPECT_FALSE(mask.MaskAllows(p.x, p.y));
  // False even though (200, 200) itself is black and allowed, because no draw could yield it.
  EXPECT_FALSE(mask.CandidateSearchCanSucceed());
}

TEST(MaskTest, CandidateSearchCanSucceedOnlyWithAnAllowedPixelInTheCandidateRectangle) {
  struct Case {
    const char* name;
    std::vector<Point> black;
    bool expected;
  };
  // A pixel counts only if both coordinates are drawable. With the box 10..400, (10, 398) fails on
  // y alone, while (397, 397) is the last corner that passes. With the box (100, 100)-(102, 200),
  // y ends at 197, so (100, 199) fails despite its column.
  const Case cases[] = {
      // Box (10, 10)-(400, 400), candidates 10..397: neither pixel is one of them.
      {"two far pixels", {{10, 400}, {400, 10}}, false},
      {"plus one inside", {{10, 400}, {400, 10}, {397, 397}}, true},
      {"corner of the candidate rectangle", {{10, 10}, {400, 400}}, true},
      {"just outside it", {{10, 398}, {398, 10}, {400, 400}}, false},
      // Box (100, 100)-(102, 200): x is always 100.
      {"two wide, allowed at the left edge", {{100, 150}, {102, 100}, {101, 200}}, true},
      {"two wide, nothing at the left edge", {{101, 100}, {102, 200}, {100, 199}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mask mask;
    for (const Point& p : c.black) mask.SetBlack(p.x, p.y, true);
    mask.MeasureMask(true);
    // The allowed colour has to match the measured one; left at white, the search would accept the
    // background pixels instead.
    mask.SetMaskColor(true);
    EXPECT_EQ(mask.CandidateSearchCanSucceed(), c.expected);
    if (!c.expected) {
      // Whatever is drawn, no candidate is allowed.
      Random random(1);
      // Sampling backs up the negative answer through PickMaskCandidate itself, so the scanned
      // rectangle and the drawn range cannot drift apart unnoticed in these cases.
      for (int i = 0; i < 5000; ++i) {
        const Point p = mask.PickMaskCandidate(random);
        ASSERT_FALSE(mask.MaskAllows(p.x, p.y)) << p.x << ", " << p.y;
      }
    }
  }
}

}  // namespace
}  // namespace kalido

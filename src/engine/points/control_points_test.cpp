/*
 * Checks where points sit in drawing coordinates, how pair radii are rounded and selected, and
 * what the page setups show, hide and place. The tests start either from default points, whose
 * four places all differ, or from StartUp, which has both centres parked at 220. Expected
 * positions are 12 less than the places set.
 */
#include "engine/points/control_points.h"
#include "engine/generators/page_registry.h"

#include <gtest/gtest.h>

namespace kalido {
namespace {

// Puts point n's top-left corner at (left, top).
void Place(ControlPoints& p, int n, int left, int top) {
  p.shape(n).left = left;
  p.shape(n).top = top;
}

TEST(ControlPoints, PositionIsThePixelUnderTheShapesCentre) {
  ControlPoints p;
  EXPECT_EQ(p.Position(1), (Point{100, 100}));
  EXPECT_EQ(p.Position(2), (Point{196, 196}));
  EXPECT_EQ(p.Position(3), (Point{100, 4}));
  EXPECT_EQ(p.Position(4), (Point{396, 196}));
  Place(p, 4, 3, -40);  // dragged out of the square, up and left
  EXPECT_EQ(p.Position(4), (Point{-9, -52}));
}

TEST(PointRadius, RoundsTheDistanceOfThePairToNearest) {
  struct Case {
    int dx, dy, expected;
    const char* why;
  };
  // Sums of squares are whole numbers while (k + 0.5)^2 ends in .25, so an exact half cannot
  // arise; the close cases sit right beside one. 224^2 + 15^2 = 50401 against 224.5^2 = 50400.25
  // goes up, 225^2 + 15^2 = 50850 against 225.5^2 = 50850.25 goes down.
  const Case cases[] = {
      {0, 0, 0, "coincident"},
      {3, 4, 5, "3-4-5"},
      {-4, 3, 5, "sign does not matter"},
      {1, 1, 1, "1.414"},
      {224, 15, 225, "224.5017: just above the half, up to the odd 225"},
      {225, 15, 225, "225.4994: just below the half, down to the odd 225"},
      {230, 34, 232, "232.4995: just below the half"},
  };
  for (const Case& c : cases) {
    ControlPoints p;
    Place(p, 1, 150, 150);
    Place(p, 3, 150 + c.dx, 150 + c.dy);
    EXPECT_EQ(p.PointRadius(1), c.expected) << c.why;
    // The same offsets in pair 2.
    Place(p, 2, 30, 400);
    // The offsets are swapped and negated here, which leaves the sum of squares, and so the
    // radius, unchanged.
    Place(p, 4, 30 - c.dy, 400 - c.dx);
    EXPECT_EQ(p.PointRadius(2), c.expected) << c.why;
  }
}

TEST(PointRadius, OneSelectsThePairOfPoint1AnyOtherNumberThePairOfPoint2) {
  ControlPoints p;
  Place(p, 1, 0, 0);
  Place(p, 3, 6, 8);  // 10
  Place(p, 2, 0, 0);
  Place(p, 4, 0, 7);  // 7
  EXPECT_EQ(p.PointRadius(1), 10);
  for (int n : {2, 0, 3, -1, 99}) EXPECT_EQ(p.PointRadius(n), 7) << n;
}

TEST(PointRadius, PointsFarOutsideTheWindowDoNotOverflow) {
  ControlPoints p;
  // Each difference is 2^32 - 1, too wide for 32 bits, and the distance, about 6.07e9, exceeds the
  // int32 limit as well.
  Place(p, 2, -2147483647 - 1, -2147483647 - 1);
  Place(p, 4, 2147483647, 2147483647);
  EXPECT_EQ(p.PointRadius(2), 2147483647);  // saturated
  EXPECT_EQ(p.Position(2), (Point{-2147483647 - 1, -2147483647 - 1}));
}

TEST(SetupPoints, Rays2PlacesTheRadiusPointsAfreshOnEveryEntry) {
  ControlPoints p = ControlPoints::StartUp();
  EXPECT_FALSE(SetupPoints(p, PointSetup::RayRing));
  EXPECT_EQ(p.PointRadius(1), 120);
  EXPECT_EQ(p.PointRadius(2), 221);  // Round(sqrt(220^2 + 20^2)) = Round(220.907)
  EXPECT_EQ(p.Position(1), (Point{208, 208}));
  EXPECT_EQ(p.Position(2), (Point{208, 208}));
  EXPECT_EQ(p.Position(3), (Point{208, 88}));
  EXPECT_EQ(p.Position(4), (Point{428, 188}));
  EXPECT_TRUE(p.guide1Visible);
  EXPECT_TRUE(p.guide2Visible);
  EXPECT_FALSE(p.shape(1).visible);
  EXPECT_FALSE(p.shape(2).visible);
  EXPECT_TRUE(p.shape(3).visible);
  EXPECT_TRUE(p.shape(4).visible);

  Place(p, 3, 10, 10);
  Place(p, 4, 300, 250);
  // Hidden parks only the centres and leaves Point3 and Point4 where they were put, so the radii
  // below come back through RayRing alone.
  SetupPoints(p, PointSetup::Hidden);
  SetupPoints(p, PointSetup::RayRing);
  EXPECT_EQ(p.PointRadius(1), 120);
  EXPECT_EQ(p.PointRadius(2), 221);
}

TEST(SetupPoints, Rays1ShowsBothCentresAndGuide2AndKeepsPlaces) {
  ControlPoints p = ControlPoints::StartUp();
  Place(p, 3, 50, 60);
  EXPECT_TRUE(
      SetupPoints(p, PointSetup::RayFan));  // the window then lets the line-width controls follow
  // After any other page both centres lie parked on top of each other.
  EXPECT_EQ(p.Position(1), (Point{208, 208}));
  EXPECT_EQ(p.Position(2), (Point{208, 208}));
  EXPECT_EQ(p.Position(3), (Point{38, 48}));  // hidden, unmoved
  EXPECT_EQ(p.Position(4), (Point{396, 196}));
  EXPECT_TRUE(p.shape(1).visible);
  EXPECT_TRUE(p.shape(2).visible);
  EXPECT_FALSE(p.shape(3).visible);
  EXPECT_TRUE(p.shape(4).visible);
  EXPECT_FALSE(p.guide1Visible);
  EXPECT_TRUE(p.guide2Visible);

  // Rays 1 again: the centres are shown where they are, not parked.
  Place(p, 1, 300, 310);
  EXPECT_TRUE(SetupPoints(p, PointSetup::RayFan));
  EXPECT_EQ(p.Position(1), (Point{288, 298}));
}

TEST(SetupPoints, OtherPagesHideAndParkEverything) {
  for (int page : {0, 1, 4, 8, 13}) {
    ControlPoints p;
    // Starting from RayRing turns on both guides and both radius points, and the centres are then
    // moved off 220, so hiding and parking each have something to undo.
    SetupPoints(p, PointSetup::RayRing);
    Place(p, 1, 5, 6);
    Place(p, 2, 7, 8);
    EXPECT_FALSE(SetupPagePoints(p, page));
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(p.shape(n).visible) << page << " " << n;
    EXPECT_FALSE(p.guide1Visible);
    EXPECT_FALSE(p.guide2Visible);
    EXPECT_EQ(p.Position(1), (Point{208, 208}));
    EXPECT_EQ(p.Position(2), (Point{208, 208}));
  }
  ControlPoints p;
  // The default places would betray a parking or placing setup: parking takes Point1's left from
  // 112 to 220, and RayRing takes Point4's top from 208 to 200.
  const ControlPoints before = p;
  for (int page : {-1, 14}) SetupPagePoints(p, page);
  EXPECT_EQ(p.shapes[0].left, before.shapes[0].left);
  EXPECT_EQ(p.shapes[3].top, before.shapes[3].top);
}

}  // namespace
}  // namespace kalido

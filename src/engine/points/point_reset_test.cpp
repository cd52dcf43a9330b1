#include "engine/points/point_reset.h"

#include <gtest/gtest.h>

#include "engine/generators/page_registry.h"
#include "engine/points/point_drag.h"

namespace kalido {
namespace {

// Drags point `tag` by (dx, dy) with the window's mouse rules.
void Drag(ControlPoints& p, int tag, int dx, int dy) {
  PointDrag drag;
  PointMouseDown(p, drag, tag, false, 4, 4);
  PointMouseMove(p, drag, tag, 4 + dx, 4 + dy);
  PointMouseUp(drag);
}

// Rays 1 shows its points where they are; after start-up they are the parked
// centres (208, 208) and Point4 at its stored place (396, 196), Point3 hidden at
// (100, 4). A reset goes back there from wherever the user dragged them.
TEST(ResetPoints, Rays1PutsThePointsWhereItsFirstVisitShowsThem) {
  ControlPoints p = ControlPoints::StartUp();
  SetupPagePoints(p, PageIndex(PageId::Rays1));
  Drag(p, 1, 60, -30);   // Point1 carries the hidden Point3
  Drag(p, 2, -100, 40);  // Point2 carries Point4
  Drag(p, 4, 15, 15);
  ASSERT_NE(p.Position(1), (Point{208, 208}));
  ASSERT_NE(p.Position(3), (Point{100, 4}));

  EXPECT_TRUE(ResetPoints(p, GeneratorPageAt(PageId::Rays1).points));
  EXPECT_EQ(p.Position(1), (Point{208, 208}));
  EXPECT_EQ(p.Position(2), (Point{208, 208}));
  EXPECT_EQ(p.Position(3), (Point{100, 4}));
  EXPECT_EQ(p.Position(4), (Point{396, 196}));
  // sqrt(188^2 + 12^2) = 188.38
  EXPECT_EQ(p.PointRadius(2), 188);
  EXPECT_TRUE(p.shape(1).visible && p.shape(2).visible && p.shape(4).visible);
  EXPECT_FALSE(p.shape(3).visible);
  EXPECT_FALSE(p.guide1Visible);
  EXPECT_TRUE(p.guide2Visible);
  // Already there: a second reset changes nothing.
  EXPECT_FALSE(ResetPoints(p, PointSetup::RayFan));
}

// Rays 1 after Rays 2, whose setup moved Point3 and Point4: the reset still puts
// them at their stored places, not where Rays 2 left them.
TEST(ResetPoints, Rays1AfterRays2StillUsesTheStoredPlaces) {
  ControlPoints p = ControlPoints::StartUp();
  SetupPagePoints(p, PageIndex(PageId::Rays2));
  SetupPagePoints(p, PageIndex(PageId::Rays1));
  ASSERT_EQ(p.Position(4), (Point{428, 188}));
  EXPECT_TRUE(ResetPoints(p, PointSetup::RayFan));
  EXPECT_EQ(p.Position(3), (Point{100, 4}));
  EXPECT_EQ(p.Position(4), (Point{396, 196}));
}

// Rays 2 places its radius points on every entry: (208, 88) and (428, 188), radii
// 120 and Round(sqrt(220^2 + 20^2)) = 221.
TEST(ResetPoints, Rays2PutsTheRadiusPointsBack) {
  ControlPoints p = ControlPoints::StartUp();
  SetupPagePoints(p, PageIndex(PageId::Rays2));
  EXPECT_FALSE(ResetPoints(p, PointSetup::RayRing));
  Drag(p, 3, 0, 50);
  EXPECT_EQ(p.PointRadius(1), 70);
  EXPECT_TRUE(ResetPoints(p, PointSetup::RayRing));
  EXPECT_EQ(p.Position(3), (Point{208, 88}));
  EXPECT_EQ(p.Position(4), (Point{428, 188}));
  EXPECT_EQ(p.PointRadius(1), 120);
  EXPECT_EQ(p.PointRadius(2), 221);
}

TEST(ResetPoints, PagesWithoutPointsHaveNothingToReset) {
  for (const GeneratorPage& page : GeneratorPages()) {
    ControlPoints p = ControlPoints::StartUp();
    SetupPagePoints(p, PageIndex(page.id));
    const bool has = SetupHasPoints(page.points);
    EXPECT_EQ(has, page.id == PageId::Rays1 || page.id == PageId::Rays2) << page.caption;
    if (has) continue;
    p.shape(3).left = 5;  // a place no reset of such a page touches
    EXPECT_FALSE(ResetPoints(p, page.points)) << page.caption;
    EXPECT_EQ(p.shape(3).left, 5);
  }
}

}  // namespace
}  // namespace kalido

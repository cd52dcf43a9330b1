#include "engine/points/point_drag.h"
#include "engine/generators/page_registry.h"

#include <gtest/gtest.h>

namespace kalido {
namespace {

// The mouse as the window reports it: the pointer in window coordinates, each event
// given relative to the top-left corner of the point that holds the mouse.
struct Mouse {
  ControlPoints& points;
  PointDrag drag;
  int tag = 0;
  int x = 0, y = 0;
  int redraws = 0;

  void Press(int n, int atX, int atY, bool ctrl = false) {
    tag = n;
    x = atX;
    y = atY;
    if (PointMouseDown(points, drag, n, ctrl, x - points.shape(n).left, y - points.shape(n).top))
      ++redraws;
  }
  bool MoveTo(int toX, int toY) {
    x = toX;
    y = toY;
    const bool redraw =
        PointMouseMove(points, drag, tag, x - points.shape(tag).left, y - points.shape(tag).top);
    redraws += redraw;
    return redraw;
  }
  void Release() { PointMouseUp(drag); }
};

ControlPoints AfterPage(int page) {
  ControlPoints p = ControlPoints::StartUp();
  SetupPagePoints(p, page);
  return p;
}

TEST(PointDrag, Rays2Point3OutwardStopsWithin5OfPoint4AndLaterMovesAreTestedAfresh) {
  ControlPoints p = AfterPage(3);  // r1 = 120 (Point3 at top 100), r2 = 221
  Mouse m{p, {}};
  m.Press(3, 224, 104);
  EXPECT_EQ(m.drag.DragStartX, 4);
  EXPECT_EQ(m.drag.DragStartY, 4);
  struct Step {
    int pointerY, top;
    bool accepted;
  };
  // Point1 sits at top 220 right below Point3: the radius is 220 - top. A step is
  // accepted only if r1 + 5 < 221 afterwards, so r1 may reach 215 but not 216.
  const Step steps[] = {
      {94, 90, true},  {54, 50, true}, {14, 10, true},  // r1 = 210
      {-6, 10, false},                                  // r1 would be 230
      {-1, 10, false},                                  // 225, pointer further out
      {9, 5, true},                                     // 215: the point catches up
      {8, 5, false},                                    // 216: 216 + 5 >= 221
      {54, 50, true},                                   // back in
      {54, 50, true},                                   // no change of place, still a redraw
  };
  int redraws = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(m.MoveTo(224, s.pointerY), s.accepted) << "pointer y " << s.pointerY;
    redraws += s.accepted;
    EXPECT_EQ(p.shape(3).top, s.top) << "pointer y " << s.pointerY;
    EXPECT_EQ(p.shape(3).left, 220);
  }
  EXPECT_EQ(m.redraws, redraws);
  EXPECT_EQ(p.PointRadius(1), 170);
  EXPECT_EQ(p.Position(1), (Point{208, 208}));  // hidden centres never move
}

TEST(PointDrag, Rays2Point4InwardStopsLikewise) {
  ControlPoints p = AfterPage(3);
  Mouse m{p, {}};
  m.Press(4, 444, 204);
  int refusedAt = 0;
  for (int x = 443; x > 300 && !refusedAt; --x)
    if (!m.MoveTo(x, 204)) refusedAt = x;
  // Left 344: Round(sqrt(124^2 + 20^2)) = Round(125.6) = 126 > 120 + 5. Left 343
  // would give Round(124.6) = 125, refused.
  EXPECT_EQ(refusedAt, 347);
  EXPECT_EQ(p.shape(4).left, 344);
  EXPECT_EQ(p.shape(4).top, 200);
  EXPECT_EQ(p.PointRadius(2), 126);
  EXPECT_TRUE(m.MoveTo(400, 204));  // outward again, accepted
  EXPECT_EQ(p.shape(4).left, 396);
}

TEST(PointDrag, Rays1CentresCarryTheirPartnersShownOrHidden) {
  ControlPoints p = AfterPage(2);
  ASSERT_EQ(p.PointRadius(2), 188);  // Round(sqrt(188^2 + 12^2)) = Round(188.38)
  Mouse m{p, {}};
  m.Press(2, 223, 223);
  EXPECT_TRUE(m.MoveTo(253, 206));
  EXPECT_EQ(p.Position(2), (Point{238, 191}));
  EXPECT_EQ(p.Position(4), (Point{426, 179}));
  EXPECT_EQ(p.PointRadius(2), 188);
  EXPECT_EQ(p.Position(1), (Point{208, 208}));
  m.Release();

  // Point4 alone changes the radius; Rays 1 sets no limit.
  m.Press(4, 440, 195);
  EXPECT_TRUE(m.MoveTo(252, 207));
  EXPECT_EQ(p.Position(4), (Point{238, 191}));
  EXPECT_EQ(p.PointRadius(2), 0);
  EXPECT_EQ(p.Position(2), (Point{238, 191}));
  m.Release();

  const Point point3 = p.Position(3);
  m.Press(1, 222, 222);
  EXPECT_TRUE(m.MoveTo(212, 262));
  EXPECT_EQ(p.Position(1), (Point{198, 248}));
  EXPECT_EQ(p.Position(3), (Point{point3.x - 10, point3.y + 40}));
  EXPECT_FALSE(p.shape(3).visible);
}

TEST(PointDrag, CtrlClickParksACentreAndTheDragStillBegins) {
  ControlPoints p = AfterPage(2);
  p.shape(2).left = 250;
  p.shape(2).top = 203;
  Mouse m{p, {}};
  m.Press(2, 255, 208, /*ctrl=*/true);
  EXPECT_EQ(m.redraws, 1);
  EXPECT_EQ(p.Position(2), (Point{208, 208}));
  EXPECT_EQ(p.Position(4), (Point{396, 196}));  // the partner stays
  EXPECT_TRUE(m.drag.Dragging);
  EXPECT_EQ(m.drag.DragStartX, 5);

  // The first move, even with the pointer still, brings the point back under it,
  // and the partner moves by the same jump.
  EXPECT_TRUE(m.MoveTo(255, 208));
  EXPECT_EQ(p.shape(2).left, 250);
  EXPECT_EQ(p.shape(2).top, 203);
  EXPECT_EQ(p.Position(4), (Point{426, 179}));
  m.Release();

  // Released without a move: the point stays parked.
  m.Press(2, 251, 204, true);
  m.Release();
  EXPECT_EQ(p.Position(2), (Point{208, 208}));
  EXPECT_FALSE(m.MoveTo(300, 300));
  EXPECT_EQ(p.Position(2), (Point{208, 208}));

  // Ctrl on a radius point only starts an ordinary drag.
  const PointShape point4 = p.shape(4);
  m.Press(4, point4.left + 1, point4.top + 1, true);
  EXPECT_EQ(m.redraws, 3);  // two parkings and one step: no parking here
  EXPECT_EQ(p.shape(4).left, point4.left);
  EXPECT_TRUE(m.drag.Dragging);
}

TEST(PointDrag, HoveringAndMovesAfterTheReleaseDoNothing) {
  ControlPoints p = AfterPage(2);
  PointDrag drag;
  EXPECT_FALSE(PointMouseMove(p, drag, 1, 30, 30));
  EXPECT_EQ(p.shape(1).left, 220);
  EXPECT_FALSE(PointMouseDown(p, drag, 1, false, 2, 3));
  EXPECT_TRUE(PointMouseMove(p, drag, 1, 2, 3));  // no change, still a redraw
  EXPECT_TRUE(PointMouseMove(p, drag, 1, 12, 3));
  EXPECT_EQ(p.shape(1).left, 230);
  PointMouseUp(drag);
  EXPECT_FALSE(drag.Dragging);
  EXPECT_FALSE(PointMouseMove(p, drag, 1, 40, 40));
  EXPECT_EQ(p.shape(1).left, 230);
  EXPECT_EQ(p.shape(1).top, 220);
}

}  // namespace
}  // namespace kalido

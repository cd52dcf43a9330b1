// The Rays pages in the window, and the control points driven by real mouse events
// delivered through the window, as the platform delivers them.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include "engine/drawing/raster.h"
#include "engine/generators/page_registry.h"
#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/square_context_menu.h"

using namespace kalido;

namespace {

// Mouse events at window client coordinates: the window finds the widget under
// the pointer and holds the mouse for it while a button is down.
void Press(TForm1& form, QPoint at, Qt::KeyboardModifiers mods = {},
           Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(form.windowHandle(), button, mods, at);
}
void Move(TForm1& form, QPoint at) { QTest::mouseMove(form.windowHandle(), at); }
void Release(TForm1& form, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseRelease(form.windowHandle(), button, {}, at);
}

std::vector<Point> CommandPoints(const Drawing& d, CommandKind kind) {
  std::vector<Point> points;
  for (const Command& c : d.commands())
    if (c.kind == kind) points.push_back({c.a, c.b});
  return points;
}

}  // namespace

class RaysWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void rays1DragMovesThePressedPointAndItsPartnerUntilRelease() {
    TForm1& form = *form_;
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    QVERIFY(form.Point1->isVisible() && form.Point2->isVisible() && form.Point4->isVisible());
    QVERIFY(!form.Point3->isVisible());
    QCOMPARE(form.Point1->pos(), form.Point2->pos());  // both parked, Point1 on top
    const ControlPoints& points = form.session().points();
    const Point point3 = points.Position(3);

    int redraws = form.redrawCount();
    Press(form, {223, 223});
    QCOMPARE(form.redrawCount(), redraws);  // a plain press draws nothing
    Move(form, {303, 263});                 // far off the point: the window holds it
    QCOMPARE(form.Point1->pos(), QPoint(300, 260));
    QCOMPARE(form.Point2->pos(), QPoint(220, 220));
    QCOMPARE(points.Position(3), (Point{point3.x + 80, point3.y + 40}));
    QCOMPARE(form.redrawCount(), ++redraws);
    for (const Point& end : CommandPoints(*form.session().currentDrawing(), CommandKind::LineTo))
      QCOMPARE(end, (Point{288, 248}));
    // A move that reports no change of place still redraws. (The platform drops a
    // move to the pointer's own position, so this one goes to the point directly.)
    QMouseEvent still(QEvent::MouseMove, QPointF(3, 3), form.Point1->mapToGlobal(QPointF(3, 3)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.Point1, &still);
    QCOMPARE(form.Point1->pos(), QPoint(300, 260));
    QCOMPARE(form.redrawCount(), ++redraws);
    Release(form, {303, 263});
    QCOMPARE(form.redrawCount(), redraws);

    Move(form, {320, 300});  // no button: nothing follows
    QCOMPARE(form.Point1->pos(), QPoint(300, 260));
    QCOMPARE(form.redrawCount(), redraws);
  }

  void ctrlClickParksPoint2AndTheNextMoveBringsItBack() {
    TForm1& form = *form_;
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    const ControlPoints& points = form.session().points();
    Press(form, {222, 222});  // Point1, on top; take it out of the way
    Move(form, {42, 42});
    Release(form, {42, 42});
    Press(form, {222, 222});  // now Point2, which carries Point4
    Move(form, {152, 302});
    Release(form, {152, 302});
    QCOMPARE(form.Point2->pos(), QPoint(150, 300));
    QCOMPARE(form.Point4->pos(), QPoint(338, 288));

    const int redraws = form.redrawCount();
    Press(form, {155, 305}, Qt::ControlModifier);
    QCOMPARE(form.Point2->pos(), QPoint(220, 220));
    QCOMPARE(form.Point4->pos(), QPoint(338, 288));
    QCOMPARE(form.redrawCount(), redraws + 1);
    // The first ray starts at P2 + (r2, 0); r2 = Round(sqrt(118^2 + 68^2)) = 136.
    QCOMPARE(CommandPoints(*form.session().currentDrawing(), CommandKind::MoveTo).front(),
             (Point{344, 208}));
    QCOMPARE(points.PointRadius(2), 136);

    // The first move puts the point back under the pointer, at the spot where it was
    // grabbed, and the partner moves by the same jump.
    Move(form, {156, 305});
    QCOMPARE(form.Point2->pos(), QPoint(151, 300));
    QCOMPARE(form.Point4->pos(), QPoint(269, 368));
    Release(form, {156, 305});

    Press(form, {152, 301}, Qt::ControlModifier);
    Release(form, {152, 301});
    QCOMPARE(form.Point2->pos(), QPoint(220, 220));  // released unmoved: stays parked
  }

  void rightButtonDragsHoldTheMouseLikeTheLeft() {
    TForm1& form = *form_;
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    Press(form, {410, 210}, {}, Qt::RightButton);
    Move(form, {100, 400});
    QCOMPARE(form.Point4->pos(), QPoint(98, 398));
    Release(form, {100, 400}, Qt::RightButton);
    Move(form, {150, 150});
    QCOMPARE(form.Point4->pos(), QPoint(98, 398));
  }

  void rays2RefusesAStepThatBringsTheRadiiWithin5() {
    TForm1& form = *form_;
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays2));
    QVERIFY(!form.Point1->isVisible() && !form.Point2->isVisible());
    QCOMPARE(form.Point3->pos(), QPoint(220, 100));
    QCOMPARE(form.Point4->pos(), QPoint(440, 200));
    const int redraws = form.redrawCount();
    Press(form, {224, 104});
    Move(form, {224, 5});  // r1 would be 219 against r2 = 221
    QCOMPARE(form.Point3->pos(), QPoint(220, 100));
    QCOMPARE(form.redrawCount(), redraws);
    Move(form, {224, 14});  // r1 = 210: accepted
    QCOMPARE(form.Point3->pos(), QPoint(220, 10));
    QCOMPARE(form.redrawCount(), redraws + 1);
    Release(form, {224, 14});
    // Every entry to the page puts the radius points back.
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Web));
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays2));
    QCOMPARE(form.Point3->pos(), QPoint(220, 100));
  }

  void guideLinesArePaintedOnImage1ButNotInTheDrawing() {
    TForm1& form = *form_;
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays2));
    const Drawing& drawing = *form.session().currentDrawing();
    QCOMPARE(drawing.commands().size(), 3u * 150u);
    for (const Command& c : drawing.commands())
      if (c.kind == CommandKind::PenColor) QCOMPARE(static_cast<Colour>(c.a), kBlack);
    // Guide 1 runs from (208, 208) up to (208, 88), guide 2 to (428, 188).
    const PixelImage& shown = form.image1Pixels();
    QCOMPARE(shown.ColourAt(208, 150), kRed);
    QCOMPARE(shown.ColourAt(208, 89), kRed);
    QCOMPARE(shown.ColourAt(318, 198), kRed);
    PixelImage drawn;
    RasterizeDrawing(drawing, drawn);
    for (int y = 0; y < PixelImage::kHeight; ++y)
      for (int x = 0; x < PixelImage::kWidth; ++x)
        if (drawn.ColourAt(x, y) == kRed) QFAIL("red in the drawing");

    // Rays 1 draws guide 2 only: Point2 to Point4 (still at (428, 188)), not Point1
    // to the hidden Point3 (still at (208, 88)).
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    QCOMPARE(form.image1Pixels().ColourAt(318, 198), kRed);
    QVERIFY(form.image1Pixels().ColourAt(208, 150) != kRed);
  }

  void rays1SliderRedrawsOnlyWhileTheWindowIsShown() {
    TForm1& form = *form_;
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    auto* slider = form.findChild<QSlider*>("Rays1_1");
    auto* label = form.findChild<QLabel*>("Rays1_L1");
    auto* random = form.findChild<QCheckBox*>("Rays1_CB2");
    QVERIFY(slider && label && random);
    QCOMPARE(label->text(), QString("Number of rays"));
    QCOMPARE(slider->value(), 100);
    QCOMPARE(slider->maximum(), 180);
    int redraws = form.redrawCount();
    slider->setValue(7);
    QCOMPARE(label->text(), QString("Number of rays = 7"));
    QCOMPARE(form.redrawCount(), ++redraws);
    QCOMPARE(form.session().currentDrawing()->commands().size(), 3u * 7u);

    const std::uint32_t seed = form.session().random().seed();
    QTest::mouseClick(random, Qt::LeftButton);
    QVERIFY(random->isChecked());
    QCOMPARE(form.redrawCount(), ++redraws);
    Random expected(seed);
    for (int i = 0; i < 7; ++i) expected.RandomBelow(form.session().points().PointRadius(2));
    QCOMPARE(form.session().random().seed(), expected.seed());

    form.hide();
    slider->setValue(9);
    QCOMPARE(label->text(), QString("Number of rays = 9"));
    QCOMPARE(form.redrawCount(), redraws);
  }

  void rays2SlidersWriteTheirCaptionsAndRedraw() {
    TForm1& form = *form_;
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays2));
    auto* rays = form.findChild<QSlider*>("Rays2_1");
    auto* spread = form.findChild<QSlider*>("Rays2_2");
    auto* raysLabel = form.findChild<QLabel*>("Rays2_L1");
    auto* spreadLabel = form.findChild<QLabel*>("Rays2_L2");
    QVERIFY(rays && spread && raysLabel && spreadLabel);
    QCOMPARE(spreadLabel->text(), QString("Spread"));
    QCOMPARE(spread->value(), 50);
    const int redraws = form.redrawCount();
    rays->setValue(500);
    QCOMPARE(raysLabel->text(), QString("Number of rays = 500"));
    QCOMPARE(form.session().currentDrawing()->commands().size(), 3u * 500u);
    spread->setValue(0);
    QCOMPARE(spreadLabel->text(), QString("Spread = 0 %"));
    QCOMPARE(form.redrawCount(), redraws + 2);
    // Spread 0 on this page: every ray is a move and a line to the same place.
    const Drawing& d = *form.session().currentDrawing();
    QCOMPARE(CommandPoints(d, CommandKind::MoveTo), CommandPoints(d, CommandKind::LineTo));
  }

  void rays1SetupLetsTheLineWidthControlsFollowTheirCheckBox() {
    TForm1& form = *form_;
    auto* box = form.findChild<QCheckBox*>("LW_CB1");
    auto* label = form.findChild<QLabel*>("LW_L1");
    auto* slider = form.findChild<QSlider*>("LW_1");
    QVERIFY(box && label && slider);
    QVERIFY(label->isHidden() && slider->isHidden());  // hidden by the start-up click
    // Checked without its click handler: only the Rays 1 setup brings them out.
    {
      const QSignalBlocker block(box);
      box->setChecked(true);
    }
    QVERIFY(label->isHidden() && slider->isHidden());
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    QVERIFY(!label->isHidden() && !slider->isHidden());
    {
      const QSignalBlocker block(box);
      box->setChecked(false);
    }
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays2));  // Rays 2 leaves them alone
    QVERIFY(!label->isHidden() && !slider->isHidden());
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    QVERIFY(label->isHidden() && slider->isHidden());
  }

  // "Reset points" on Rays 1 puts the points where the page shows them after
  // start-up: both centres parked at window place (220, 220), Point4 at its stored
  // place (408, 208) and the hidden Point3 at (112, 16). It redraws once; a reset
  // with nothing to move draws nothing and adds no history entry. Pages without
  // points do not offer it.
  void resetPointsOnRays1PutsThePointsBackAndOnlyThere() {
    TForm1& form = *form_;
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    QCOMPARE(form.Point1->pos(), QPoint(220, 220));
    Press(form, {224, 224});  // Point1, on top; the hidden Point3 follows
    Move(form, {300, 150});
    Release(form, {300, 150});
    Press(form, {224, 224});  // Point2, carrying Point4
    Move(form, {150, 300});
    Release(form, {150, 300});
    QCOMPARE(form.Point1->pos(), QPoint(296, 146));
    QCOMPARE(form.Point2->pos(), QPoint(146, 296));
    QCOMPARE(form.Point4->pos(), QPoint(334, 284));

    QMenu* menu = form.squareMenu();
    QAction* reset = menu->actions().value(0);
    QVERIFY(reset && reset->text() == "Reset points");
    auto openMenu = [&] {
      QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, QPoint(400, 60));
      return QTest::qWaitFor([&] { return menu->isVisible(); });
    };
    QVERIFY(openMenu());
    QVERIFY(reset->isVisible() && reset->isEnabled());
    const int redraws = form.redrawCount();
    const std::size_t entries = form.history().size();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(reset).center());
    QTRY_COMPARE(form.redrawCount(), redraws + 1);
    QCOMPARE(form.history().size(), entries + 1);
    QCOMPARE(form.Point1->pos(), QPoint(220, 220));
    QCOMPARE(form.Point2->pos(), QPoint(220, 220));
    QCOMPARE(form.Point3->pos(), QPoint(112, 16));
    QCOMPARE(form.Point4->pos(), QPoint(408, 208));
    QVERIFY(form.Point1->isVisible() && form.Point2->isVisible() && form.Point4->isVisible());
    QVERIFY(!form.Point3->isVisible());
    // The rays fan out from the parked centre to a circle of radius 188 around it:
    // the first ray starts at (208 + 188, 208).
    const std::vector<Point> starts =
        CommandPoints(*form.session().currentDrawing(), CommandKind::MoveTo);
    QVERIFY(!starts.empty());
    QCOMPARE(starts.front(), (Point{396, 208}));

    // Nothing left to reset: no redraw, no entry, and the entry is greyed.
    form.ResetPoints();
    QCOMPARE(form.redrawCount(), redraws + 1);
    QCOMPARE(form.history().size(), entries + 1);
    QVERIFY(openMenu());
    QVERIFY(reset->isVisible() && !reset->isEnabled());
    menu->close();

    // A page without points: not offered, and a reset does nothing.
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Web));
    const int webRedraws = form.redrawCount();
    QVERIFY(openMenu());
    QVERIFY(!reset->isVisible());
    menu->close();
    form.ResetPoints();
    QCOMPARE(form.redrawCount(), webRedraws);
  }

 private:
  std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(RaysWindowTest)
#include "rays_uitest.moc"

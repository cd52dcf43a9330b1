/*
 * Drives the Mosaic and Radial pages through the real main window and checks what reaches the
 * drawing. The Mosaic test fixes the clock, so it can compare the whole drawing with one recorded
 * directly by the engine. The Radial test leaves the clock alone and checks properties that hold
 * for any seed. Both use the window's redraw counter to show that one change of a control means
 * one redraw.
 */
#include <QLabel>
#include <QSlider>
#include <QtTest>
#include <cmath>
#include <memory>

#include "engine/generators/mosaic.h"
#include "engine/generators/page_registry.h"
#include "engine/generators/radial.h"
#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/radio_group_widget.h"

namespace kalido {

// The Mosaic and Radial pages inside the main window.
class MosaicPagesTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  static T* Get(TForm1& form, const char* name) {
    auto* w = form.findChild<T*>(name);
    // qFatal ends the whole test program, so a wrong name or type is reported here and not as a
    // null pointer later.
    if (!w) qFatal("no control %s", name);
    return w;
  }
  // Counts the polygons with exactly this many points, which tells hexagons (6) from quads (4).
  // Each comparison adds 0 or 1.
  static int Polygons(TForm1& form, int points) {
    int n = 0;
    const Drawing& d = *form.session().currentDrawing();
    for (const Command& c : d.commands())
      n += c.kind == CommandKind::Polygon && static_cast<int>(c.count) == points;
    return n;
  }
  // The drawing the engine records for `settings` from the clock value `clock`.
  static Drawing Expected(const MosaicSettings& settings, std::uint32_t clock, TForm1& form) {
    // Random state and attributes start fresh, while the colour map, mask, points and frame are
    // the window's own. A match therefore shows that the page's drawing doesn't depend on random
    // numbers drawn earlier.
    Random random;
    Attributes attributes;
    FixedSeedClock fixed(clock);
    PatternSession& s = form.session();
    GeneratorContext ctx{random,     attributes, s.colorMap(), s.mask(),
                         s.points(), true,       fixed,        s.frame()};
    return DrawMosaic(settings, ctx);
  }

 private slots:
  void mosaicPageRedrawsOnShapeAndSliders() {
    TForm1 form;
    form.show();
    // The clock has to be replaced before the page is switched, so that the first Mosaic drawing
    // already uses the known value.
    form.session().SetClock(std::make_unique<FixedSeedClock>(4711));
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Mosaic));

    QCOMPARE(Get<QLabel>(form, "Label13")->text(), QString("# of cells"));
    QCOMPARE(Get<QLabel>(form, "Label14")->text(), QString("Deform, %"));
    QCOMPARE(Get<QLabel>(form, "Label15")->text(), QString("Cell Spacing"));
    QCOMPARE(Get<QSlider>(form, "MTB2")->geometry(), QRect(16, 80, 273, 25));
    auto* group = Get<RadioGroup>(form, "RadioGroup1");
    QCOMPARE(group->title(), QString("Cell Shape"));
    QCOMPARE(group->geometry(), QRect(88, 176, 129, 57));
    QCOMPARE(group->itemIndex(), 1);
    QCOMPARE(Polygons(form, 6), 400);
    // Default settings have to agree with the controls' starting positions, or this comparison
    // fails before anything is clicked.
    QCOMPARE(*form.session().currentDrawing(), Expected(MosaicSettings{}, 4711, form));

    // "Quad" redraws once, with the same clock value.
    int before = form.redrawCount();
    group->item(0)->click();
    QCOMPARE(form.redrawCount(), before + 1);
    MosaicSettings quads;
    quads.shape = CellShape::Quad;
    QCOMPARE(*form.session().currentDrawing(), Expected(quads, 4711, form));

    // Each slider redraws and no label changes.
    before = form.redrawCount();
    // QSlider sends valueChanged only when the value really changes, so these three values must
    // differ from the starting positions for the count to rise by 3.
    Get<QSlider>(form, "MTB1")->setValue(1);
    Get<QSlider>(form, "MTB2")->setValue(0);
    Get<QSlider>(form, "MTB3")->setValue(-10);
    QCOMPARE(form.redrawCount(), before + 3);
    QCOMPARE(Get<QLabel>(form, "Label13")->text(), QString("# of cells"));
    // The fields follow the controls: MTB1 at 1, MTB2 at 0, MTB3 at -10, then the shape chosen
    // above. These settings give 4 quads in all.
    quads = {1, 0, -10, CellShape::Quad};
    QCOMPARE(*form.session().currentDrawing(), Expected(quads, 4711, form));
    QCOMPARE(Polygons(form, 4), 4);
  }

  void radialSlidersRedrawWithFixedLabels() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Radial));
    QCOMPARE(Get<QLabel>(form, "Label16")->text(), QString("Inside radius"));
    QCOMPARE(Get<QLabel>(form, "Label17")->text(), QString("Radial length"));
    QCOMPARE(Get<QLabel>(form, "Label18")->text(), QString("Arc length"));
    QCOMPARE(Get<QLabel>(form, "Label18")->geometry().topLeft(), QPoint(24, 120));
    QVERIFY(Polygons(form, 4) > 0);

    const int before = form.redrawCount();
    // Read before the sliders move, for the check below that redrawing has changed the seed.
    const std::uint32_t seed = form.session().random().seed();
    Get<QSlider>(form, "RTB1")->setValue(200);
    Get<QSlider>(form, "RTB2")->setValue(20);
    Get<QSlider>(form, "RTB3")->setValue(20);
    QCOMPARE(form.redrawCount(), before + 3);
    QCOMPARE(Get<QLabel>(form, "Label16")->text(), QString("Inside radius"));
    QVERIFY(form.session().random().seed() != seed);
    // One ring from r = 200, since every width is at least 20.
    for (const Command& c : form.session().currentDrawing()->commands())
      if (c.kind == CommandKind::Polygon) {
        // The first point of a segment lies on its inner edge. Measured from the centre (220,
        // 220), a point at (420, 220) gives d = 200; the margin of 1 on either side allows for
        // coordinates slightly off the circle.
        const Point p = form.session().currentDrawing()->PointsOf(c)[0];
        const double d = std::hypot(p.x - 220.0, p.y - 220.0);
        QVERIFY2(d > 199 && d < 201, "every segment starts on the circle of radius 200");
      }
  }
};

}  // namespace kalido

// Runs the private slots as separate tests, each with a window of its own. The moc include below
// is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(kalido::MosaicPagesTest)
#include "mosaic_pages_uitest.moc"

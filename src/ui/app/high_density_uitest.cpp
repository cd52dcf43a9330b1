// The window on a screen with two device pixels per pixel (run with
// QT_SCALE_FACTOR=2): the pattern view is drawn at 880 x 880 device pixels by the
// scaled display rule, the data views stay pictures of their 440 x 440 pixels.
#include <QApplication>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include "engine/drawing/scaled_raster.h"
#include "ui/app/main_window.h"
#include "ui/app/scaled_square_uitest_support.h"
#include "ui/widgets/page_control_widget.h"

using namespace kalido;

namespace {

// The square as the screen shows it: the window's device pixels under it, with
// everything that lies above the pattern view.
QImage ShownSquare(TForm1& form) {
  return form.grab(QRect(16, 16, 440, 440)).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class HighDensityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

  // The first picture, pixel for pixel, is the renderer's at scale 2; only the
  // copy button (window 424,426, 24 x 24) covers part of it.
  void firstPictureIsTheScaledRendering() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage expected =
        RenderPng({"--page", "13", "--runs", "11", "--format", "png", "--scale", "2"});
    QCOMPARE(expected.size(), QSize(880, 880));
    const QImage shown = ShownSquare(form);
    QCOMPARE(shown.size(), QSize(880, 880));
    QCOMPARE(DifferingOutsideButton(shown, expected, 2), 0);
  }

  // On Rays 2 guide line 1 runs from the parked Point1 (208,208) up to Point3
  // (208,88): device column 416, one device pixel wide.
  void guideLinesAreOneDevicePixelWide() {
    TForm1 form;
    QVERIFY(ShowRays2WithGuideLine(form));
    const QImage shown = ShownSquare(form);
    for (int y : {200, 300, 400}) {
      QVERIFY2(IsRed(shown.pixel(416, y)), qPrintable(QString::number(y)));
      QVERIFY(!IsRed(shown.pixel(415, y)));
      QVERIFY(!IsRed(shown.pixel(417, y)));
    }
  }

  // The colour map is data: its pixels are shown as they are, two device pixels
  // each, without blending at the red square's edge (pixel 50).
  void colourMapViewIsNotSmoothed() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.TabSet1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QImage shown = ShownSquare(form);
    QCOMPARE(shown.pixel(99, 200), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(100, 200), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(101, 200), qRgb(255, 0, 0));
  }

  // Another density draws the kept drawing again: no generator run, no random
  // number, the same picture as the renderer's at that scale.
  void newDensityRedrawsTheKeptDrawing() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int redraws = form.redrawCount();
    const std::uint32_t seed = form.session().random().seed();
    form.ShowSquareAtScale(3);
    QCOMPARE(form.redrawCount(), redraws);
    QCOMPARE(form.session().random().seed(), seed);
    ScaledPixelImage expected(3);
    RasterizeDrawingScaled(*form.session().currentDrawing(), expected);
    QVERIFY(form.squarePixels() == expected);
  }
};

QTEST_MAIN(HighDensityTest)
#include "high_density_uitest.moc"

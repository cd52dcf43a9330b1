// The window moved between screens of different density: three screens side by
// side with 1, 2 and 1.5 device pixels per pixel. Run as
//   screen_move_uitest                  the densities are Qt's per-screen factors
//                                       (how they come on X11)
//   screen_move_uitest platform-ratios  the screens report them themselves
// On each screen the square shows the same drawing, drawn at that screen's density
// from the very first picture there, with no generator run and no random number.
#include <QApplication>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QWindow>
#include <QtMath>

#include "engine/drawing/scaled_raster.h"
#include "ui/app/main_window.h"
#include "ui/app/scaled_square_uitest_support.h"
#include "ui/widgets/page_control_widget.h"

using namespace kalido;

namespace {

QScreen* ScreenOfRatio(qreal ratio) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->devicePixelRatio() == ratio) return screen;
  return nullptr;
}

// Moves the window onto the screen of `ratio`, at the place it opens at on the
// first one, as a window manager would; pending events are not processed. False
// when the window did not reach that screen and its density.
[[nodiscard]] bool MoveTo(TForm1& form, qreal ratio) {
  QScreen* screen = ScreenOfRatio(ratio);
  if (!screen) return false;
  form.move(screen->geometry().topLeft() + QPoint(46, 43));
  return form.screen() == screen && form.devicePixelRatioF() == ratio;
}

// What the window shows now: grabbing paints it afresh, as the screen would.
QImage Shown(TForm1& form, const QRect& rect) {
  return form.grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class ScreenMoveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (qreal ratio : {1.0, 2.0, 1.5})
      QVERIFY2(ScreenOfRatio(ratio), qPrintable(QString::number(ratio)));
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
  }

  // The start-up drawing on every screen, back and forth: the square's device
  // pixels are the renderer's at that screen's scale (outside the copy button,
  // window 424,426, 24 x 24), in the first picture after each move.
  void sameDrawingAtEachScreensScale() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int redraws = form.redrawCount();
    const std::uint32_t seed = form.session().random().seed();
    const std::string recipe = form.CurrentRecipe();
    QImage expected[3];
    for (int k : {1, 2})
      expected[k] = RenderPng(
          {"--page", "13", "--runs", "11", "--format", "png", "--scale", QString::number(k)});
    for (qreal ratio : {2.0, 1.0, 2.0, 1.0}) {
      QVERIFY(MoveTo(form, ratio));
      const int k = qRound(ratio);
      const int differing =
          DifferingOutsideButton(Shown(form, QRect(16, 16, 440, 440)), expected[k], k);
      QVERIFY2(differing == 0,
               qPrintable(QString("%1 pixels differ at ratio %2").arg(differing).arg(ratio)));
      QCoreApplication::processEvents();
      QCOMPARE(form.squarePixels().scale(), k);
    }
    QCOMPARE(form.redrawCount(), redraws);
    QCOMPARE(form.session().random().seed(), seed);
    QCOMPARE(form.CurrentRecipe(), recipe);
  }

  // On a screen of 1.5 the square is drawn at 2 and scaled down to 660 device
  // pixels; back on a whole-number screen it is sharp again.
  void fractionalScreenDrawsAtTheNextWholeScale() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const std::uint32_t seed = form.session().random().seed();
    ScaledPixelImage atTwo(2);
    RasterizeDrawingScaled(*form.session().currentDrawing(), atTwo);
    QVERIFY(MoveTo(form, 1.5));
    QCOMPARE(Shown(form, QRect(16, 16, 440, 440)).size(), QSize(660, 660));
    QCoreApplication::processEvents();
    QVERIFY(form.squarePixels() == atTwo);
    QVERIFY(MoveTo(form, 1.0));
    QCoreApplication::processEvents();
    const QImage atOne = RenderPng({"--page", "13", "--runs", "11", "--format", "png"});
    QCOMPARE(DifferingOutsideButton(Shown(form, QRect(16, 16, 440, 440)), atOne, 1), 0);
    QCOMPARE(form.session().random().seed(), seed);
  }

  // Rays 2 with guide line 1 shown: after each move the guide from Point1
  // (208,208) up to Point3 (208,88) is one device pixel wide, at device column
  // 208 k of the square, and Point3's black outline is one device pixel wide.
  void guideLinesAndPointsFollowTheScreen() {
    TForm1 form;
    QVERIFY(ShowRays2WithGuideLine(form));
    const int redraws = form.redrawCount();
    const PointShape point3 = form.session().points().shape(3);
    for (qreal ratio : {2.0, 1.0, 2.0}) {
      QVERIFY(MoveTo(form, ratio));
      const int k = qRound(ratio);
      const QImage square = Shown(form, QRect(16, 16, 440, 440));
      for (int y : {100, 150, 200}) {
        const QString where = QString("ratio %1, y %2").arg(ratio).arg(y);
        QVERIFY2(IsRed(square.pixel(208 * k, y * k)), qPrintable(where));
        QVERIFY2(!IsRed(square.pixel(208 * k - 1, y * k)), qPrintable(where));
        QVERIFY2(!IsRed(square.pixel(208 * k + 1, y * k)), qPrintable(where));
      }
      const QImage point = Shown(form, QRect(point3.left, point3.top, 8, 8));
      QCOMPARE(point.pixel(0, 4 * k), qRgb(0, 0, 0));
      QCOMPARE(point.pixel(1, 4 * k), qRgb(0, 0, 255));
      QCOMPARE(point.pixel(8 * k - 1, 4 * k), qRgb(0, 0, 0));
      QCOMPARE(point.pixel(8 * k - 2, 4 * k), qRgb(0, 0, 255));
    }
    QCoreApplication::processEvents();
    QCOMPARE(form.redrawCount(), redraws);
  }

  // On the screen of 1.5 the square is drawn at 2 and scaled down smoothly; guide
  // line 1 (column 208 of the square, rows 88 to 208) is painted over it at the
  // screen's own pixels, so it is as at 1x: pure red, no paler blend beside it, one
  // pixel wide, which is device column 312 or 313 (1.5 x 208 to 1.5 x 209) or both.
  // A move between 2 and 1.5 (the same scale) switches between the two ways.
  void guideLineKeepsItsColourAndWidthOnAFractionalScreen() {
    TForm1 form;
    QVERIFY(ShowRays2WithGuideLine(form));
    for (qreal ratio : {1.5, 2.0, 1.5}) {
      QVERIFY(MoveTo(form, ratio));
      const QImage square = Shown(form, QRect(16, 16, 440, 440));
      for (int y : {100, 150, 200}) {
        const QString where = QString("ratio %1, y %2").arg(ratio).arg(y);
        QList<int> red;
        for (int x = qFloor(200 * ratio); x <= qCeil(216 * ratio); ++x) {
          const QRgb p = square.pixel(x, qRound(y * ratio));
          if (IsRed(p))
            red << x;
          else
            QVERIFY2(p == qRgb(255, 255, 255), qPrintable(where));
        }
        if (ratio == 2.0) {
          QVERIFY2(red == QList<int>{416}, qPrintable(where));  // one device pixel at 2
        } else {
          QVERIFY2(
              red == QList<int>{312} || red == QList<int>{313} || red == QList<int>({312, 313}),
              qPrintable(where));
        }
      }
    }
  }

  // The window is of fixed size, 792 x 508 pixels, on every screen: when the window
  // system hands it to a screen of another density with its device pixels kept (as
  // X11 does when it is moved), it takes its size again in the new ones.
  void windowKeepsItsSizeOnEveryScreen() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (qreal ratio : {2.0, 1.5, 1.0, 1.5, 2.0}) {
      QScreen* screen = ScreenOfRatio(ratio);
      QVERIFY(screen);
      form.windowHandle()->setScreen(screen);
      QTRY_COMPARE(form.windowHandle()->size(), QSize(792, 508));
      QTRY_COMPARE(form.size(), QSize(792, 508));
      QCOMPARE(form.devicePixelRatioF(), ratio);
      QCOMPARE(form.grab().size(), QSize(qRound(792 * ratio), qRound(508 * ratio)));
    }
  }
};

int main(int argc, char** argv) {
  // Three screens in a row, 1200 x 1200 device pixels each.
  const bool platformRatios = argc > 1 && qstrcmp(argv[1], "platform-ratios") == 0;
  const QByteArray config = KALIDO_SOURCE_DIR "/src/ui/app/testdata/three_screens" +
                            QByteArray(platformRatios ? "_of_own_ratios" : "") + ".json";
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
  if (!platformRatios) qputenv("QT_SCREEN_SCALE_FACTORS", "ONE=1;TWO=2;ONE_AND_A_HALF=1.5");
  QApplication app(argc, argv);
  ScreenMoveTest test;
  QStringList args = QCoreApplication::arguments();
  if (platformRatios) args.removeAt(1);
  return QTest::qExec(&test, args);
}

#include "screen_move_uitest.moc"

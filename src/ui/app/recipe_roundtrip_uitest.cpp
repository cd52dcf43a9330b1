// A copied SVG carries the kalido-render command line that reproduces it: run that
// line and compare its command listing with the copied drawing's.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QXmlStreamReader>

#include "engine/drawing/vector_writers.h"
#include "engine/generators/page_registry.h"
#include "engine/generators/seed_clock.h"
#include "output/drawing_mime_qt.h"
#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/point_shape_widget.h"

using namespace kalido;

namespace {

QString CopiedRecipe() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime) return {};
  QXmlStreamReader svg(mime->data(kSvgMime));
  while (!svg.atEnd()) {
    svg.readNext();
    if (svg.isStartElement() && svg.name() == QLatin1String("metadata"))
      return svg.readElementText();
  }
  return {};
}

// Runs the recorded line (its first line; notes follow on later lines).
QByteArray RunRecipe(const QString& recipe) {
  QStringList args = recipe.section('\n', 0, 0).split(' ', Qt::SkipEmptyParts);
  if (args.isEmpty() || args.takeFirst() != "kalido-render")
    return "not a recipe: " + recipe.toUtf8();
  QProcess render;
  render.start(KALIDO_RENDER_PATH, args);
  render.waitForFinished(60000);
  return render.readAllStandardOutput();
}

// The window with its message boxes caught.
class RefusalsCaught : public TForm1 {
 public:
  QStringList errors;

 protected:
  void ShowFileError(const QString& message) override { errors << message; }
};

QByteArray CurrentListing(TForm1& form) {
  return QByteArray::fromStdString(WriteCommandListing(*form.session().currentDrawing()));
}

}  // namespace

class RecipeRoundTripTest : public QObject {
  Q_OBJECT
 private slots:
  void copiedRecipesReproduceTheirDrawings() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.session().SetClock(std::make_unique<FixedSeedClock>(123456789));
    auto copyAndCompare = [&](const char* what) {
      QTest::mouseClick(form.SpeedButton9, Qt::LeftButton);
      const QString recipe = CopiedRecipe();
      QVERIFY2(recipe.startsWith("kalido-render --page "), what);
      QCOMPARE(RunRecipe(recipe), CurrentListing(form));
    };

    // The start-up picture: the eleventh run, so the seed is not 0.
    copyAndCompare("start-up");

    // Web with random colours.
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Web));
    form.findChild<QRadioButton*>("Color_LC2")->click();
    form.findChild<QSlider*>("Web1_1")->setValue(17);
    copyAndCompare("web");

    // OBJ Fill rectangles with random fill, after several redraws.
    form.findChild<QRadioButton*>("Color_LC1")->click();
    form.findChild<QRadioButton*>("Color_FC2")->click();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::ObjFill));
    form.findChild<QRadioButton*>("Fill1_RB2")->click();
    form.findChild<QSlider*>("Fill1_2")->setValue(120);
    copyAndCompare("obj fill");

    // Rays 1 after a drag of Point2 (its partner follows).
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays1));
    QTest::mousePress(form.Point2, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 14), form.Point2->mapToGlobal(QPointF(30, 14)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.Point2, &move);
    QTest::mouseRelease(form.Point2, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    copyAndCompare("rays 1");

    // Mosaic reseeds from the clock: the recipe carries the value it read.
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Mosaic));
    form.findChild<QSlider*>("MTB1")->setValue(7);
    copyAndCompare("mosaic");
    QVERIFY(CopiedRecipe().contains("--clock 123456789"));
  }

  // A recipe written as the README writes commands opens in the window as the
  // renderer draws the same words; one that cannot draw the same again is refused.
  void recipesInTheRenderersWordsOpen() {
    RefusalsCaught form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const char* recipes[] = {
        "kalido-render --page Web --set Web1_1=7            # the 8 lines of the Web pattern",
        "--set Color_LC2=1 --runs 2 --set Web1_1=3 --page web",
        "kalido-render --page 'Rays 1' --set Rays1_1=37 --set Point1=100,300 --seed 3",
    };
    for (const char* recipe : recipes) {
      QVERIFY2(form.OpenRecipe(QByteArray(recipe), "the recipe"),
               qPrintable(form.errors.join("\n")));
      QString line = QString::fromUtf8(recipe).section('#', 0, 0).replace("'Rays 1'", "2");
      if (!line.startsWith("kalido-render")) line.prepend("kalido-render ");
      QCOMPARE(CurrentListing(form), RunRecipe(line));
    }
    const QByteArray listing = CurrentListing(form);
    for (const char* bad :
         {"kalido-render --page Mosaic --set MTB1=7", "kalido-render --page Liss1 --set SS1=-5",
          "kalido-render --page Web -o drawing.svg"}) {
      form.errors.clear();
      QVERIFY(!form.OpenRecipe(QByteArray(bad), "the recipe"));
      QCOMPARE(form.errors.size(), 1);
      QCOMPARE(CurrentListing(form), listing);
    }
    QVERIFY(form.errors.front().contains("--output names a file"));
  }
};

QTEST_MAIN(RecipeRoundTripTest)
#include "recipe_roundtrip_uitest.moc"

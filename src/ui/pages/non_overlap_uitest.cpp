// The NonOverlap page in the window: the start-up picture and the handlers.
#include <QRadioButton>
#include <QTest>

#include "engine/generators/generator_test_context.h"
#include "engine/generators/non_overlap.h"
#include "engine/generators/page_registry.h"
#include "ui/app/main_window.h"
#include "ui/pages/non_overlap_page.h"
#include "ui/widgets/page_control_widget.h"

using namespace kalido;

namespace {

// Replays the program's random sequence: one NonOverlap run per redraw, each with
// the settings the page showed at that moment.
class Replay {
 public:
  explicit Replay(const DrawingFrame& frame) { t_.frame = frame; }
  Drawing Run(const NonOverlapSettings& s, int times = 1) {
    Drawing d;
    for (int i = 0; i < times; ++i) {
      GeneratorContext ctx = t_.ctx();
      d = DrawNonOverlap(s, ctx);
    }
    return d;
  }

 private:
  GeneratorTestContext t_;
};

const NonOverlapSettings kStartUp{600, 0, 50, 0};

}  // namespace

class NonOverlapWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Three redraws while the window is created and eight while it is first
  // shown: the first picture is the eleventh run from seed 0, at every start.
  void firstPictureIsTheEleventhRun() {
    for (int start = 0; start < 2; ++start) {
      TForm1 form;
      QCOMPARE(form.PageControl1->currentIndex(), PageIndex(kStartPage));
      form.show();
      QCOMPARE(form.redrawCount(), 11);
      QVERIFY(form.session().currentDrawing().has_value());
      QVERIFY(*form.session().currentDrawing() == Replay(form.session().frame()).Run(kStartUp, 11));
    }
  }

  void startCaptionsAndControls() {
    TForm1 form;
    auto* page = form.findChild<NonOverlapPage*>();
    QVERIFY(page);
    QCOMPARE(page->OC_GB1->title(), QString("# of shapes = 600"));
    QCOMPARE(page->OC_GB3->title(), QString("Min. radius = 0"));
    QCOMPARE(page->OC_GB2->title(), QString("Max. radius = 50"));
    QCOMPARE(page->OC_TB1->value(), 600);
    QCOMPARE(page->OC_TB1->singleStep(), 50);
    QCOMPARE(page->OC_TB1->pageStep(), 100);
    QCOMPARE(page->OC_TB3->maximum(), 50);
    QCOMPARE(page->OC_TB2->minimum(), 10);
    QCOMPARE(page->OC_TB2->maximum(), 70);
    QCOMPARE(page->OC_RG1->title(), QString("Spread type"));
    QCOMPARE(page->OC_RG1->itemIndex(), 0);
    QCOMPARE(page->OC_RG1->item(2)->text(), QString("Down"));
    QCOMPARE(page->OC_TB1->parentWidget(), page->OC_GB1);
    QCOMPARE(page->OC_TB1->geometry(), QRect(8, 24, 249, 25));
    // Top to bottom: shapes, minimum, maximum, spread type, all inside the page.
    QVERIFY(page->OC_GB1->y() < page->OC_GB3->y());
    QVERIFY(page->OC_GB3->y() < page->OC_GB2->y());
    QVERIFY(page->OC_GB2->y() < page->OC_RG1->y());
    QCOMPARE(page->OC_GB2->size(), QSize(265, 57));
    QVERIFY(QRect(QPoint(0, 0), form.PageControl1->pageArea().size())
                .contains(page->OC_RG1->geometry()));
  }

  // Lowering the maximum below the minimum: OC_TB3 drops and redraws with its
  // caption, then OC_TB2 writes its own and redraws again. Raising it moves
  // nothing else.
  void maximumCarriesTheMinimum() {
    TForm1 form;
    form.show();
    auto* page = form.findChild<NonOverlapPage*>();
    Replay replay(form.session().frame());
    replay.Run(kStartUp, form.redrawCount());

    page->OC_TB3->setValue(40);
    QCOMPARE(page->OC_GB3->title(), QString("Min radius = 40"));
    replay.Run({600, 40, 50, 0});

    const int before = form.redrawCount();
    page->OC_TB2->setValue(30);
    QCOMPARE(form.redrawCount() - before, 2);
    QCOMPARE(page->OC_TB3->maximum(), 30);
    QCOMPARE(page->OC_TB3->value(), 30);
    QCOMPARE(page->OC_GB3->title(), QString("Min radius = 30"));
    QCOMPARE(page->OC_GB2->title(), QString("Max radius = 30"));
    replay.Run({600, 30, 30, 0});
    const Drawing second = replay.Run({600, 30, 30, 0});
    QVERIFY(*form.session().currentDrawing() == second);

    page->OC_TB2->setValue(60);
    QCOMPARE(form.redrawCount() - before, 3);
    QCOMPARE(page->OC_TB3->maximum(), 60);
    QCOMPARE(page->OC_TB3->value(), 30);
    QCOMPARE(page->OC_GB3->title(), QString("Min radius = 30"));
    QCOMPARE(page->OC_GB2->title(), QString("Max radius = 60"));
    QVERIFY(*form.session().currentDrawing() == replay.Run({600, 30, 60, 0}));
  }

  void shapesAndSpreadTypeRedraw() {
    TForm1 form;
    form.show();
    auto* page = form.findChild<NonOverlapPage*>();
    Replay replay(form.session().frame());
    replay.Run(kStartUp, form.redrawCount());

    page->OC_TB1->setValue(100);
    QCOMPARE(page->OC_GB1->title(), QString("# of Shapes = 100"));
    QVERIFY(*form.session().currentDrawing() == replay.Run({100, 0, 50, 0}));

    const int before = form.redrawCount();
    // On the button's indicator: only indicator and text take clicks.
    QTest::mouseClick(page->OC_RG1->item(1), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(page->OC_RG1->itemIndex(), 1);
    QCOMPARE(form.redrawCount() - before, 1);
    QVERIFY(*form.session().currentDrawing() == replay.Run({100, 0, 50, 1}));
  }
};

QTEST_MAIN(NonOverlapWindowTest)
#include "non_overlap_uitest.moc"

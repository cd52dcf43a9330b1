// The Rapid, Liss1 and Liss2 pages in the window: the spin boxes' start values,
// the fine-step buttons, the radius-rule box and the curves they draw.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "engine/generators/generator_test_context.h"
#include "engine/generators/liss1.h"
#include "engine/generators/liss2.h"
#include "engine/generators/page_registry.h"
#include "engine/generators/rapid.h"
#include "ui/app/main_window.h"
#include "ui/pages/liss1_page.h"
#include "ui/pages/liss2_page.h"
#include "ui/pages/rapid_page.h"
#include "ui/widgets/page_control_widget.h"

using namespace kalido;

namespace {

// The order matters: the start texts in the first test are matched to these names by position.
const char* const kSpinNames[] = {"SS1",  "SS2",     "SS3",     "ESS1",    "ESS2",
                                  "ESS3", "Liss2_2", "Liss2_3", "Liss2_4", "Liss2_5"};

// Expects a drawing of exactly two commands with the polyline second. Anything else, including no
// drawing at all, gives an empty list, so a check of the point count fails.
std::vector<Point> PolylineOf(const std::optional<Drawing>& d) {
  if (!d || d->commands().size() != 2 || d->commands()[1].kind != CommandKind::Polyline) return {};
  const auto pts = d->PointsOf(d->commands()[1]);
  return {pts.begin(), pts.end()};
}

// Draws the settings with a test context of its own that takes over just the form's frame. The
// result can then be compared whole with the drawing that the window recorded from its controls.
template <typename Settings, typename Draw>
Drawing Expected(const TForm1& form, const Settings& s, Draw draw) {
  GeneratorTestContext t;
  t.frame = const_cast<TForm1&>(form).session().frame();
  GeneratorContext ctx = t.ctx();
  return draw(s, ctx);
}

}  // namespace

class CurvesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The boxes are built at 0; showing the window gives them their start values,
  // in order, and each one whose text changes redraws: eight of the ten.
  void showGivesTheSpinBoxesTheirStartValues() {
    TForm1 form;
    for (const char* name : kSpinNames) {
      auto* spin = form.findChild<SuperSpin*>(name);
      QVERIFY2(spin, name);
      QCOMPARE(spin->text(), QString("0"));
    }
    auto* rule = form.findChild<QComboBox*>("Liss2_F");
    QVERIFY(rule);
    // No entry is selected yet, although the box already shows the text of the first one.
    QCOMPARE(rule->currentIndex(), -1);
    QCOMPARE(rule->currentText(), QString("r*sin(f3*f)"));

    const int created = form.redrawCount();
    form.show();
    // SS2 and Liss2_5 start at "0", the text they were built with, so these two do not change and
    // do not redraw.
    QCOMPARE(form.redrawCount() - created, 8);
    const char* const texts[] = {"1.2", "0", "1.09", "1.3", "0.1", "1.4", "1", "1", "1", "0"};
    for (int i = 0; i < 10; ++i)
      QCOMPARE(form.findChild<SuperSpin*>(kSpinNames[i])->text(), QString(texts[i]));
    QCOMPARE(rule->currentIndex(), 0);
    QCOMPARE(rule->currentText(), QString("r*sin(f3*f)"));
    QCOMPARE(form.findChild<SuperSpin*>("SS1")->maxValue(), 6.28L);
    QCOMPARE(form.findChild<SuperSpin*>("ESS1")->maxValue(), 2.0L);
    QCOMPARE(form.findChild<SuperSpin*>("Liss2_5")->increment(), 0.1L);
  }

  void eachPageDrawsItsCurveFromTheStartValues() {
    TForm1 form;
    form.show();
    struct Case {
      int page;
      std::size_t points;
      Point first;
    };
    for (const Case& c :
         {Case{0, 628, {420, 220}}, Case{1, 1570, {440, 220}}, Case{10, 1570, {220, 220}}}) {
      form.PageControl1->setCurrentIndex(c.page);
      const auto pts = PolylineOf(form.session().currentDrawing());
      QCOMPARE(pts.size(), c.points);
      QVERIFY(pts[0] == c.first);
    }
    // The loop ended on page 10, so the current drawing is still that page's. Equality also ties
    // the start values of the controls to the defaults of Liss2Settings.
    QVERIFY(*form.session().currentDrawing() == Expected(form, Liss2Settings{}, DrawLiss2));
  }

  void rapidControlsRedraw() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Rapid));
    auto* page = form.findChild<RapidPage*>();
    QVERIFY(page);
    QCOMPARE(page->epic1_L1->text(), QString("Number of steps"));
    page->epic1_1->setValue(100);
    QCOMPARE(page->epic1_L1->text(), QString("Number of steps = 100"));
    int before = form.redrawCount();
    page->epic1_R2->setValue(10);
    page->epic1_R3->setValue(20);
    QCOMPARE(form.redrawCount() - before, 2);
    before = form.redrawCount();
    page->ESS2->setValue(0.5L);
    QCOMPARE(form.redrawCount() - before, 1);
    // Just the fields changed above are set; the others rely on the defaults being equal to the
    // start values of the page.
    RapidSettings s;
    s.steps = 100;
    s.r2 = 10;
    s.r3 = 20;
    s.s2 = 0.5;
    QVERIFY(*form.session().currentDrawing() == Expected(form, s, DrawRapid));
    QVERIFY(PolylineOf(form.session().currentDrawing())[0] == (Point{325, 220}));
  }

  // "+.01" and "-.01" step the box their Tag names, past its range if need be;
  // the redraw comes from the box's change event.
  void fineStepButtons() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Liss1));
    auto* page = form.findChild<Liss1Page*>();
    QVERIFY(page);
    // 6.28 is the maximum of SS1, so the next step to 6.29 shows that the buttons may leave the
    // range. The counter is read afterwards, because this call may redraw too.
    page->SS1->setValue(6.28L);
    int before = form.redrawCount();
    QTest::mouseClick(page->SpeedButton1, Qt::LeftButton);
    QCOMPARE(page->SS1->text(), QString("6.29"));
    QCOMPARE(form.redrawCount() - before, 1);
    Liss1Settings s;
    s.f1 = 6.29;
    QVERIFY(*form.session().currentDrawing() == Expected(form, s, DrawLiss1));

    QTest::mouseClick(page->SpeedButton6, Qt::LeftButton);  // Tag 2: SS2
    QCOMPARE(page->SS2->text(), QString("-0.01"));
    QTest::mouseClick(page->SpeedButton7, Qt::LeftButton);  // Tag 3: SS3
    QCOMPARE(page->SS3->text(), QString("1.08"));
    // Stepping SS2 and SS3 must not have touched SS1.
    QCOMPARE(page->SS1->text(), QString("6.29"));

    // A button with no spin box of its tag changes nothing and does not redraw.
    page->SpeedButton3->setProperty("Tag", 7);
    before = form.redrawCount();
    QTest::mouseClick(page->SpeedButton3, Qt::LeftButton);
    QCOMPARE(form.redrawCount(), before);
    QCOMPARE(page->SS3->text(), QString("1.08"));

    auto* liss2 = form.findChild<Liss2Page*>();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Liss2));
    QTest::mouseClick(liss2->SpeedButton20, Qt::LeftButton);  // Tag 3: Liss2_4
    QCOMPARE(liss2->Liss2_4->text(), QString("1.01"));
    QTest::mouseClick(liss2->SpeedButton23, Qt::LeftButton);  // Tag 4: Liss2_5
    QCOMPARE(liss2->Liss2_5->text(), QString("-0.01"));
    // The steps went to the boxes with tags 3 and 4, so this one keeps its start value.
    QCOMPARE(liss2->Liss2_2->text(), QString("1"));
  }

  void decXStartsAtTheCentreLine() {
    TForm1 form;
    // Showing the window comes first because the spin boxes hold 0 until then.
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Liss1));
    auto* page = form.findChild<Liss1Page*>();
    const int before = form.redrawCount();
    QTest::mouseClick(page->Liss1_CB1, Qt::LeftButton);
    QCOMPARE(form.redrawCount() - before, 1);
    QVERIFY(page->Liss1_CB1->isChecked());
    QVERIFY(PolylineOf(form.session().currentDrawing())[0] == (Point{220, 220}));
  }

  // Typing into the radius-rule box leaves no entry selected: r stays 220.
  void typedRadiusRuleSelectsNoEntry() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Liss2));
    auto* page = form.findChild<Liss2Page*>();
    QVERIFY(page);
    int before = form.redrawCount();
    page->Liss2_F->setCurrentIndex(1);
    QCOMPARE(form.redrawCount() - before, 1);
    Liss2Settings s;
    s.radiusRule = 1;
    QVERIFY(*form.session().currentDrawing() == Expected(form, s, DrawLiss2));

    page->Liss2_F->lineEdit()->setFocus();
    // Moves the cursor to the end without selecting, so that the typed keys are appended; a
    // selected text would be replaced by them.
    page->Liss2_F->lineEdit()->end(false);
    before = form.redrawCount();
    QTest::keyClicks(page->Liss2_F->lineEdit(), "+1");
    QCOMPARE(form.redrawCount() - before, 2);  // one per key
    QCOMPARE(page->Liss2_F->currentIndex(), -1);
    QCOMPARE(page->Liss2_F->currentText(), QString("r*sin(f)*cos(f3*f)+1"));
    s.radiusRule = -1;
    QVERIFY(*form.session().currentDrawing() == Expected(form, s, DrawLiss2));
    // With r at 220 the curve starts at 220 + 220 = 440.
    QVERIFY(PolylineOf(form.session().currentDrawing())[0] == (Point{440, 220}));

    page->Liss2_F->setCurrentIndex(0);
    // The count still runs from before the typing: two keys and this selection make three. With
    // the first rule back, the curve starts in the centre again.
    QCOMPARE(form.redrawCount() - before, 3);
    QVERIFY(PolylineOf(form.session().currentDrawing())[0] == (Point{220, 220}));
  }
};

QTEST_MAIN(CurvesWindowTest)
#include "curves_uitest.moc"

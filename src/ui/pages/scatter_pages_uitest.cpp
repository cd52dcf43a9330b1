/*
 * Drives the real main window through its pages and checks captions, redraw counts and the
 * commands of the resulting drawing. A test builds its own window, selects a page by index, finds
 * controls by object name and moves them as a user would. What was drawn is then read back from
 * the window's session. The small lookup and counting helpers at the top are shared by the tests,
 * and the caption test runs once for each row of its table.
 */
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include "engine/generators/page_registry.h"
#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"

namespace kalido {

// The OBJ Fill, Rnd path/points/lines, Crv line and Web pages inside the main window.
class ScatterPagesTest : public QObject {
  Q_OBJECT

 private:
  // A missing label gives a placeholder text instead of a null pointer, so the comparison in the
  // test fails and prints the name that was not found.
  static QString Text(TForm1& form, const char* label) {
    auto* l = form.findChild<QLabel*>(label);
    return l ? l->text() : QString("<missing %1>").arg(label);
  }
  // Ends the whole test program when the slider is missing, because callers use the result without
  // a null check.
  static QSlider* Slider(TForm1& form, const char* name) {
    auto* s = form.findChild<QSlider*>(name);
    if (!s) qFatal("no slider %s", name);
    return s;
  }
  static int CountOf(const Drawing& d, CommandKind kind) {
    int n = 0;
    // The comparison adds 1 for a matching command and 0 for any other.
    for (const Command& c : d.commands()) n += c.kind == kind;
    return n;
  }
  // Commands of `kind` in the current drawing; -1 without one.
  static int CurrentCount(TForm1& form, CommandKind kind) {
    // The drawing is optional; -1 can't be mistaken for a drawing that has no such command, which
    // gives 0.
    const auto& d = form.session().CurrentDrawing();
    return d ? CountOf(*d, kind) : -1;
  }

 private slots:
  // Each caption label shows its stored text until its slider moves; then every move
  // writes the caption and redraws once.
  void captionsFollowTheirSliders_data() {
    // Names and types here must match the QFETCH lines of the test, and the rows must stream their
    // values in this same order.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    struct Row {
      PageId page;
      const char *label, *stored, *slider;
      int position;
      const char* caption;
    };
    // A position has to differ from the slider's starting value, since setting an unchanged value
    // emits no signal and the caption would stay as stored. Trailing and double blanks in the
    // captions are part of the expected text, as in "Max angle = 270  deg".
    const Row rows[] = {
        {PageId::ObjFill, "Fill1_L1", "Number of objects", "Fill1_1", 12, "Number of objects = 12"},
        {PageId::ObjFill, "Fill1_L2", "Max. size", "Fill1_2", 80, "Max. size = 80 "},
        {PageId::ObjFill, "Fill1_L3", "Spread", "Fill1_3", 35, "Spread = 35 %"},
        {PageId::RndPath, "Line1_L1", "Number of points", "Line1_1", 2, "Number of points = 2"},
        {PageId::RndPoints, "Line2_L1", "Number of lines", "Line2_1", 40, "Number of lines = 40"},
        {PageId::RndPoints, "Line2_L2", "Line width spread", "Line2_2", 70,
         "Line width spread = 70 %"},
        {PageId::RndLines, "Line4_L1", "Number of objects", "Line4_1", 33, "Number of lines = 33"},
        {PageId::RndLines, "Line4_L2", "Max. length", "Line4_2", 120, "Max. length = 120 "},
        {PageId::RndLines, "Line4_L3", "Length spread", "Line4_3", 10, "Length spread = 10 %"},
        {PageId::RndLines, "Line4_L4", "Max angle", "Line4_4", 270, "Max angle = 270  deg"},
        {PageId::CrvLine, "Line3_L1", "Number of steps", "Line3_1", 1, "Number of steps = 1"},
        {PageId::CrvLine, "Line3_L2", "Max length", "Line3_2", 9, "Max length = 9 "},
        {PageId::CrvLine, "Line3_L3", "Length spread", "Line3_3", 0, "Length spread = 0 %"},
        {PageId::CrvLine, "Line3_L4", "Max angle", "Line3_4", 0, "Max angle = 0 "},
        {PageId::Web, "Web1_L1", "Number of steps", "Web1_1", 7, "Number of steps = 7"},
    };
    // A slider occurs in one row only, so its name identifies the row in a failure report.
    for (const Row& r : rows)
      QTest::newRow(r.slider) << PageIndex(r.page) << r.label << r.stored << r.slider << r.position
                              << r.caption;
  }

  void captionsFollowTheirSliders() {
    QFETCH(int, page);
    QFETCH(QString, label);
    QFETCH(QString, stored);
    QFETCH(QString, slider);
    QFETCH(int, position);
    QFETCH(QString, caption);
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(page);
    // The byte arrays are kept in variables because the pointers from constData() are valid only
    // while their arrays live.
    const QByteArray labelName = label.toLatin1(), sliderName = slider.toLatin1();
    QCOMPARE(Text(form, labelName.constData()), stored);
    // Counted after the page switch, so that a redraw caused by the switch itself is not charged
    // to the slider.
    const int before = form.redrawCount();
    Slider(form, sliderName.constData())->setValue(position);
    QCOMPARE(form.redrawCount(), before + 1);
    QCOMPARE(Text(form, labelName.constData()), caption);
  }

  void objFillSlidersButtonsAndBoxRedraw() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::ObjFill));
    // The count before any control is touched; moving the first slider to 12 below brings it down
    // to 12.
    QCOMPARE(CurrentCount(form, CommandKind::Ellipse), 150);

    const int before = form.redrawCount();
    Slider(form, "Fill1_1")->setValue(12);
    Slider(form, "Fill1_2")->setValue(80);
    Slider(form, "Fill1_3")->setValue(35);
    // Three moves give three redraws: changes are not gathered into one.
    QCOMPARE(form.redrawCount(), before + 3);
    QCOMPARE(CurrentCount(form, CommandKind::Ellipse), 12);

    // A new kind redraws once; the box and the radio buttons each redraw.
    form.findChild<QRadioButton*>("Fill1_RB3")->click();
    QCOMPARE(form.redrawCount(), before + 4);
    // This kind yields one LineTo per object, so the 12 set by the slider shows up again under
    // another command kind.
    QCOMPARE(CurrentCount(form, CommandKind::LineTo), 12);
    form.findChild<QRadioButton*>("Fill1_RB3")->click();  // already checked
    QCOMPARE(form.redrawCount(), before + 4);
    form.findChild<QCheckBox*>("Fill1_CB1")->click();
    QCOMPARE(form.redrawCount(), before + 5);
    form.findChild<QRadioButton*>("Fill1_RB2")->click();
    QCOMPARE(CurrentCount(form, CommandKind::Rectangle), 12);
  }

  void rndPagesDrawTheirSettings() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::RndPath));
    Slider(form, "Line1_1")->setValue(2);
    // A reference into the session, so it is used only before the next page switch or slider move.
    const Drawing& path = *form.session().CurrentDrawing();
    QCOMPARE(CountOf(path, CommandKind::Polyline), 1);
    // The path is the last command, and its point count equals the slider's 2.
    QCOMPARE(path.commands().back().count, 2u);

    form.PageControl1->setCurrentIndex(PageIndex(PageId::RndPoints));
    QCOMPARE(Text(form, "Label1"), QString("(!) Only if 'Line width depends of length' launched"));
    Slider(form, "Line2_1")->setValue(40);
    Slider(form, "Line2_2")->setValue(70);
    form.findChild<QRadioButton*>("Line2_RB3")->click();
    const Drawing& strokes = *form.session().CurrentDrawing();
    // One MoveTo per stroke, so the count equals the slider's 40.
    QCOMPARE(CountOf(strokes, CommandKind::MoveTo), 40);
    // Commands 1 and 2 are taken as the start and end of the first stroke; one other command comes
    // before them.
    const Command& first = strokes.commands()[1];
    const Command& end = strokes.commands()[2];
    QCOMPARE(end.a - first.a, 2);  // diagonal
    QCOMPARE(end.b - first.b, 2);

    form.PageControl1->setCurrentIndex(PageIndex(PageId::RndLines));
    // Taken after the switch to this page, so the four slider moves account for exactly four
    // redraws.
    const int before = form.redrawCount();
    Slider(form, "Line4_1")->setValue(33);
    Slider(form, "Line4_2")->setValue(120);
    Slider(form, "Line4_3")->setValue(10);
    Slider(form, "Line4_4")->setValue(270);
    QCOMPARE(form.redrawCount(), before + 4);
    QCOMPARE(CurrentCount(form, CommandKind::LineTo), 33);
  }

  void rndPointsKeepOldDrawingWhileHidden() {
    TForm1 form;  // never shown
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Web));
    // A copy, not a reference: the later comparison would otherwise set the session's drawing
    // against itself.
    const Drawing web = *form.session().CurrentDrawing();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::RndPoints));
    Slider(form, "Line2_1")->setValue(10);
    QCOMPARE(*form.session().CurrentDrawing(), web);
  }

  // With one step, and with length spread and maximum angle at 0, the test can expect exact
  // coordinates: a single command whose two points run from (0, 0) to (440, 0).
  void crvLineDrawsItsSettings() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::CrvLine));
    Slider(form, "Line3_1")->setValue(1);
    Slider(form, "Line3_2")->setValue(9);
    Slider(form, "Line3_3")->setValue(0);
    Slider(form, "Line3_4")->setValue(0);
    const Drawing& d = *form.session().CurrentDrawing();
    QCOMPARE(d.commands().size(), std::size_t{1});
    const auto pts = d.PointsOf(d.commands()[0]);
    QCOMPARE(pts.size(), std::size_t{2});
    QCOMPARE(pts[0], (Point{0, 0}));
    QCOMPARE(pts[1], (Point{440, 0}));
  }
};

}  // namespace kalido

// Supplies main() with an application object, which widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(kalido::ScatterPagesTest)
#include "scatter_pages_uitest.moc"

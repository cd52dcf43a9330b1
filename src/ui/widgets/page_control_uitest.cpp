/*
 * Drives a real PageControl through its public calls and through simulated mouse and key events,
 * then checks the wrapped tab rows, the page area and the currentChanged signals. Each test builds
 * its own control, so no state passes from one to the next. Geometry is compared with font
 * metrics, a reference QTabBar or the other tab rectangles, because row breaks and tab heights
 * depend on font and style. Tests that count signals attach their spy after the setup they do not
 * want counted.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "ui/widgets/page_control_widget.h"

using kalido::PageControl;

namespace {

// The position in this list is the tab index the tests use: 0 is "Rapid" and 13 is "NonOverlap".
const QStringList kGeneratorCaptions = {
    "Rapid",     "Liss1",    "Rays 1", "Rays 2", "OBJ Fill", "Rnd path", "Rnd points",
    "Rnd lines", "Crv line", "Web",    "Liss2",  "Mosaic",   "Radial",   "NonOverlap"};
const QStringList kAttributeCaptions = {"Line Width", "Color", "Mask"};

QFont WindowFont() {
  QFont font;
  // A size in pixels, not points, keeps the text from scaling with the screen's resolution.
  font.setPixelSize(11);
  return font;
}

std::unique_ptr<PageControl> MakeControl(const QStringList& captions, QSize size) {
  auto control = std::make_unique<PageControl>();
  control->setFont(WindowFont());
  control->setFixedSize(size);
  // The control takes ownership of the pages through its stack. They have no children, so they ask
  // for no height of their own.
  for (const QString& caption : captions) control->addPage(new QWidget, caption);
  return control;
}

// The tab rows as seen on screen: tab indexes grouped by their top edge, keyed by it.
std::map<int, std::vector<int>> RowsByTop(const PageControl& control) {
  // The map is sorted by top edge, so walking it goes from the highest row down, and the indexes
  // within a row ascend. The row tests rely on both.
  std::map<int, std::vector<int>> rows;
  for (int i = 0; i < control.count(); ++i) rows[control.tabRect(i).top()].push_back(i);
  return rows;
}

int LowestTabBottom(const PageControl& control) {
  int bottom = -1;
  for (int i = 0; i < control.count(); ++i) bottom = std::max(bottom, control.tabRect(i).bottom());
  return bottom;
}

}  // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the test of the same name.
class PageControlTest : public QObject {
  Q_OBJECT

 private slots:
  void generatorTabsAllFitWithoutOverlap();
  void tabsFillRowsInCaptionOrder();
  void attributeTabsFormOneRow();
  void tabHeightIsTheStyles();
  void selectedRowMovesNextToPage_data();
  void selectedRowMovesNextToPage();
  void clickSelectsPage_data();
  void clickSelectsPage();
  void clickOnCurrentTabEmitsNothing();
  void setCurrentIndexEmitsOnlyOnChange();
  void ctrlTabCyclesFromInsideAPage();
  void arrowsMoveOnlyWhenTabsHaveFocus();
  void rewrapsWhenWidthChanges();
  void badInputIsRefused();
};

void PageControlTest::generatorTabsAllFitWithoutOverlap() {
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  control->setCurrentIndex(13);
  QCOMPARE(control->count(), 14);
  const QRect inside = control->rect();
  const QFontMetrics metrics(WindowFont());
  for (int i = 0; i < 14; ++i) {
    const QRect tab = control->tabRect(i);
    QVERIFY2(inside.contains(tab), qPrintable(control->tabText(i)));
    QVERIFY(tab.width() > metrics.horizontalAdvance(kGeneratorCaptions[i]));
    // Starting at i + 1 compares each pair once, 91 pairs for 14 tabs.
    for (int j = i + 1; j < 14; ++j) QVERIFY(!tab.intersects(control->tabRect(j)));
  }
  QVERIFY(control->rowCount() > 1);
  // Distinct top edges must be as many as the rows, so no two rows may lie at the same height.
  QCOMPARE(static_cast<int>(RowsByTop(*control).size()), control->rowCount());
}

void PageControlTest::tabsFillRowsInCaptionOrder() {
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  for (const auto& [top, row] : RowsByTop(*control)) {
    // Each row holds consecutive captions, left to right, and (being one of several
    // rows) spans the whole width.
    for (std::size_t k = 1; k < row.size(); ++k) {
      QCOMPARE(row[k], row[k - 1] + 1);
      // QRect::right() is the last pixel inside, left + width - 1, so a neighbour without gap or
      // overlap starts at right() + 1.
      QCOMPARE(control->tabRect(row[k]).left(), control->tabRect(row[k - 1]).right() + 1);
    }
    QCOMPARE(control->tabRect(row.front()).left(), 0);
    QCOMPARE(control->tabRect(row.back()).right(), control->width() - 1);
  }
}

void PageControlTest::attributeTabsFormOneRow() {
  auto control = MakeControl(kAttributeCaptions, {305, 131});
  control->setCurrentIndex(1);
  QCOMPARE(control->rowCount(), 1);
  const QFontMetrics metrics(WindowFont());
  int x = 0;
  for (int i = 0; i < 3; ++i) {
    const QRect tab = control->tabRect(i);
    QCOMPARE(tab.top(), 0);
    QCOMPARE(tab.left(), x);
    QVERIFY(tab.width() > metrics.horizontalAdvance(kAttributeCaptions[i]));
    // Carries the expected left edge of the next tab; after the loop it is the total width of the
    // three tabs.
    x = tab.right() + 1;
  }
  QVERIFY(x < 305);  // a single row keeps its natural widths
  QVERIFY(control->rect().contains(control->pageArea()));
  QVERIFY(control->pageArea().top() > control->tabRect(0).center().y());
  // 131 / 2 is 65, so the page must keep more than half of the control's height.
  QVERIFY(control->pageArea().height() > 131 / 2);
}

// The height can equal that of a plain QTabBar only because the pages are empty: pages with tall
// contents would make the control lower its rows to give them room.
void PageControlTest::tabHeightIsTheStyles() {
  QTabBar reference;
  reference.setFont(WindowFont());
  reference.addTab("Rapid");
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  for (int i = 0; i < control->count(); ++i) {
    QCOMPARE(control->tabRect(i).height(), reference.tabRect(0).height());
  }
}

void PageControlTest::selectedRowMovesNextToPage_data() {
  QTest::addColumn<int>("selected");
  for (int i : {0, 4, 5, 9, 12, 13}) QTest::addRow("tab %d", i) << i;
}

// Which tabs share a row is read from the layout, not assumed, so the expected order holds for
// whatever number of rows the style yields.
void PageControlTest::selectedRowMovesNextToPage() {
  QFETCH(int, selected);
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  control->show();
  control->setCurrentIndex(selected);

  const auto rows = RowsByTop(*control);
  const int n = static_cast<int>(rows.size());
  // Rows in filling order are ranked by their first caption; on screen they must run
  // upwards from the selected tab's row in that cyclic order.
  std::vector<int> firstIndexes;
  for (const auto& [top, row] : rows) firstIndexes.push_back(row.front());
  std::vector<int> fillOrder = firstIndexes;
  std::sort(fillOrder.begin(), fillOrder.end());
  // A row's rank is the place of its first tab among the sorted first tabs: with rows starting at
  // 0, 5 and 10, the row starting at 5 has rank 1.
  auto fillRank = [&](int firstIndex) {
    return static_cast<int>(std::find(fillOrder.begin(), fillOrder.end(), firstIndex) -
                            fillOrder.begin());
  };
  int selectedRank = -1;
  for (const auto& [top, row] : rows) {
    if (std::find(row.begin(), row.end(), selected) != row.end())
      selectedRank = fillRank(row.front());
  }
  int levelFromPage = n - 1;  // the map runs from the top row down
  for (const auto& [top, row] : rows) {
    // With those three rows and tab 7 selected, selectedRank is 1. From the top down the expected
    // ranks are (1 + 2) % 3 = 0, (1 + 1) % 3 = 2 and (1 + 0) % 3 = 1, which puts the selected row
    // at the bottom.
    QCOMPARE(fillRank(row.front()), (selectedRank + levelFromPage) % n);
    --levelFromPage;
  }

  const QRect tab = control->tabRect(selected);
  QCOMPARE(tab.bottom(), LowestTabBottom(*control));
  const QRect area = control->pageArea();
  QVERIFY(control->rect().contains(area));
  QVERIFY(area.top() > tab.center().y());
  // Lets the page area begin up to 2 pixels above the lowest tab's bottom edge, as styles may
  // overlap the tabs with the page frame.
  QVERIFY(area.top() >= LowestTabBottom(*control) - 2);
}

void PageControlTest::clickSelectsPage_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("target");
  QTest::addRow("same row") << 13 << 12;
  QTest::addRow("row above") << 13 << 0;
  QTest::addRow("middle row") << 0 << 7;
  QTest::addRow("last row from first") << 0 << 13;
}

void PageControlTest::clickSelectsPage() {
  QFETCH(int, start);
  QFETCH(int, target);
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  control->setCurrentIndex(start);
  control->show();
  QVERIFY(QTest::qWaitForWindowExposed(control.get()));
  // The spy is attached after the start page is selected, so that it counts the click alone.
  QSignalSpy spy(control.get(), &PageControl::currentChanged);

  // The click point is taken before the selection changes; afterwards the target's row may have
  // moved down to the page, which is why the last check reads tabRect() again.
  QTest::mouseClick(control.get(), Qt::LeftButton, {}, control->tabRect(target).center());

  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.at(0).at(0).toInt(), target);
  QCOMPARE(control->currentIndex(), target);
  for (int i = 0; i < control->count(); ++i) QCOMPARE(control->page(i)->isVisible(), i == target);
  QWidget* shown = control->page(target);
  // The page sits inside the stack, not directly in the control, so its origin has to be mapped
  // before it can be compared with pageArea().
  const QRect onControl(shown->mapTo(control.get(), QPoint(0, 0)), shown->size());
  // Without this check, an empty page could match an empty page area below.
  QVERIFY(!onControl.isEmpty());
  QCOMPARE(onControl, control->pageArea());
  QVERIFY(control->rect().contains(onControl));
  QVERIFY(onControl.top() > control->tabRect(target).center().y());
}

void PageControlTest::clickOnCurrentTabEmitsNothing() {
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  control->setCurrentIndex(13);
  control->show();
  QVERIFY(QTest::qWaitForWindowExposed(control.get()));
  QSignalSpy spy(control.get(), &PageControl::currentChanged);
  QTest::mouseClick(control.get(), Qt::LeftButton, {}, control->tabRect(13).center());
  QCOMPARE(spy.count(), 0);
  QCOMPARE(control->currentIndex(), 13);
  // A click in the page area or a right click on another tab changes nothing either.
  QTest::mouseClick(control.get(), Qt::LeftButton, {}, control->pageArea().center());
  QTest::mouseClick(control.get(), Qt::RightButton, {}, control->tabRect(0).center());
  QCOMPARE(spy.count(), 0);
  QCOMPARE(control->currentIndex(), 13);
}

void PageControlTest::setCurrentIndexEmitsOnlyOnChange() {
  PageControl control;
  QSignalSpy spy(&control, &PageControl::currentChanged);
  // With no pages there is no current one, and the index is -1.
  QCOMPARE(control.currentIndex(), -1);
  control.addPage(new QWidget, "Line Width");
  control.addPage(new QWidget, "Color");
  control.addPage(new QWidget, "Mask");
  QCOMPARE(spy.count(), 1);  // the first page became current
  QCOMPARE(spy.at(0).at(0).toInt(), 0);
  QCOMPARE(control.currentIndex(), 0);

  struct Step {
    int index;
    int expectedCurrent;
    bool emits;
  };
  // The steps run on one control, each starting where the last one ended, so their order matters.
  // The indexes -1 and 3 lie just outside the valid 0 to 2 and must leave page 1 current.
  for (const Step& step : {Step{1, 1, true}, Step{1, 1, false}, Step{-1, 1, false},
                           Step{3, 1, false}, Step{2, 2, true}, Step{0, 0, true}}) {
    spy.clear();
    control.setCurrentIndex(step.index);
    QCOMPARE(control.currentIndex(), step.expectedCurrent);
    QCOMPARE(spy.count(), step.emits ? 1 : 0);
    if (step.emits) QCOMPARE(spy.at(0).at(0).toInt(), step.expectedCurrent);
  }
}

void PageControlTest::ctrlTabCyclesFromInsideAPage() {
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  control->setCurrentIndex(13);
  control->show();
  QVERIFY(QTest::qWaitForWindowExposed(control.get()));
  QSignalSpy spy(control.get(), &PageControl::currentChanged);

  // The key goes to the page, which ignores it, so Qt passes it up to the control. Forward from 13
  // gives (13 + 1) % 14 = 0; backward adds 13, and (0 + 13) % 14 = 13.
  QTest::keyClick(control->page(13), Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(control->currentIndex(), 0);
  QTest::keyClick(control->page(0), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(control->currentIndex(), 13);
  QCOMPARE(spy.count(), 2);
}

void PageControlTest::arrowsMoveOnlyWhenTabsHaveFocus() {
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  auto* button = new QPushButton("Go", control->page(13));
  // The button's page has to be the current one, as a hidden button cannot take the focus.
  control->setCurrentIndex(13);
  control->show();
  // Waits for an active window, not merely an exposed one, because hasFocus() is true only in the
  // active window.
  QVERIFY(QTest::qWaitForWindowActive(control.get()));

  // A button passes arrows on; they reach the control but must not switch pages.
  button->setFocus();
  QVERIFY(button->hasFocus());
  QTest::keyClick(button, Qt::Key_Left);
  QCOMPARE(control->currentIndex(), 13);

  control->setFocus();
  QTest::keyClick(control.get(), Qt::Key_Left);
  QCOMPARE(control->currentIndex(), 12);
  QTest::keyClick(control.get(), Qt::Key_Right);
  QTest::keyClick(control.get(), Qt::Key_Right);  // already on the last page
  QCOMPARE(control->currentIndex(), 13);
}

void PageControlTest::rewrapsWhenWidthChanges() {
  auto control = MakeControl(kGeneratorCaptions, {305, 321});
  const int narrowRows = control->rowCount();
  control->setFixedSize(2000, 321);
  // The control is never shown here, so this does not depend on a resize event: rowCount() wraps
  // the tabs again when the size differs from the one last laid out.
  QCOMPARE(control->rowCount(), 1);
  QVERIFY(narrowRows > 1);
  // A control narrower than one caption puts one tab on each row, cut to its width.
  const int tabHeight = control->tabRect(0).height();
  // Room for 14 rows of one tab each, plus 30 pixels for the page and its frame.
  control->setFixedSize(40, 14 * tabHeight + 30);
  QCOMPARE(control->rowCount(), 14);
  for (int i = 0; i < 14; ++i) QVERIFY(control->rect().contains(control->tabRect(i)));
  QVERIFY(control->rect().contains(control->pageArea()));
  // Too low for its rows: nothing breaks, the page area is just empty.
  control->setFixedSize(40, 60);
  QVERIFY(control->pageArea().isEmpty());
}

void PageControlTest::badInputIsRefused() {
  PageControl control;
  QCOMPARE(control.addPage(nullptr, "Rapid"), -1);
  QWidget* page = new QWidget;
  // Index 0 shows that the refused null page left no entry behind.
  QCOMPARE(control.addPage(page, "Rapid"), 0);
  // A page may be added only once, even under another caption; the checks below confirm that the
  // first caption stays.
  QCOMPARE(control.addPage(page, "Again"), -1);
  QCOMPARE(control.count(), 1);
  QCOMPARE(control.page(-1), nullptr);
  QCOMPARE(control.page(1), nullptr);
  QCOMPARE(control.tabText(5), QString());
  QVERIFY(control.tabRect(-3).isEmpty());
  QCOMPARE(control.page(0), page);
  QCOMPARE(control.tabText(0), QString("Rapid"));
}

// The test class is defined in this .cpp, so its moc code has to be included here, after the
// class.
QTEST_MAIN(PageControlTest)
#include "page_control_uitest.moc"

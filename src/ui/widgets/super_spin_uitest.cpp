/*
 * Tests the numeric box SuperSpin through its static text conversions and by sending it key, mouse
 * and focus events. Most tests are table-driven: a `_data` slot fills the rows, and Qt Test runs
 * the slot of the same name once per row. Numbers travel as long double, since the box has to keep
 * more precision than a double holds. Signal spies count the change and beep signals, so a test
 * checks how often the box reports as well as what it shows. The focus tests first wait for an
 * active window, because focus takes hold only there.
 */
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <clocale>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/base/real.h"
#include "ui/widgets/super_spin_widget.h"
#include "ui/widgets/widget_control_reader.h"

using kalido::Real;
using kalido::SuperSpin;

// Qt's test data cannot carry a long double directly.
struct Extended {
  long double v;
};
// addColumn<Extended>() and QFETCH need the type registered with Qt's meta-type system. The macro
// has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Extended)

namespace {

Extended X(long double v) { return Extended{v}; }

// Counts what one box reports while a test drives it.
struct Watch {
  // The spies count from construction on, so a test builds its Watch after the setup whose signals
  // it does not want counted.
  explicit Watch(SuperSpin* box)
      : changes(box, &SuperSpin::changed), beeps(box, &SuperSpin::beeped) {}
  QSignalSpy changes;
  QSignalSpy beeps;
};

// A box and a second control to move the focus to, in an active window.
struct FocusRig {
  QWidget window;
  SuperSpin* box = new SuperSpin;
  QLineEdit* other = new QLineEdit;
  // The layout is installed on `window`, so addWidget() makes the window the parent of both
  // controls and they are deleted with it.
  FocusRig() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    // Only a request to the window system: a test must wait with qWaitForWindowActive() before it
    // moves the focus.
    window.activateWindow();
  }
};

// Centre of one of the box's arrow buttons, as the style lays them out.
QPoint ArrowCentre(SuperSpin* box, QStyle::SubControl arrow) {
  QStyleOptionSpinBox option;
  // The style computes the button from the rectangle, frame and step flags in the option. They
  // have to match the box as it is drawn, or the click could land beside the arrow.
  option.initFrom(box);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                       QStyle::SC_SpinBoxEditField;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.frame = box->hasFrame();
  return box->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, box).center();
}

void Type(SuperSpin* box, const QString& keys) {
  // With everything selected, the first accepted key replaces the old text. If every key is
  // refused, the old text stays.
  box->selectAll();
  QTest::keyClicks(box, keys);
}

}  // namespace

class SuperSpinTest : public QObject {
  Q_OBJECT

 private slots:
  void startsAtZero();
  void formatsPlainDecimals_data();
  void formatsPlainDecimals();
  void formatIgnoresLocale();
  void infinitiesShowAsLargestValue();
  void readsText_data();
  void readsText();
  void emptyTextReadsZero();
  void programSetIgnoresRangeAndSameTextIsSilent();
  void fineStepsStayExact();
  void typingFiltersAndReportsEachChange_data();
  void typingFiltersAndReportsEachChange();
  void stepsWithinRange_data();
  void stepsWithinRange();
  void programValuePulledBackWhenFocusLeaves();
  void focusOutReformatsAndClamps_data();
  void focusOutReformatsAndClamps();
};

void SuperSpinTest::startsAtZero() {
  SuperSpin box;
  QCOMPARE(box.text(), QStringLiteral("0"));
  QVERIFY(box.value() == 0);
  QVERIFY(box.minValue() == 0);
  // Compared in full precision: where long double is wider than double, an increment taken from
  // the double 0.1 would fail here.
  QVERIFY(box.increment() == 0.1L);
}

void SuperSpinTest::formatsPlainDecimals_data() {
  QTest::addColumn<Extended>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("1.2") << X(1.2L) << "1.2";
  QTest::newRow("zero") << X(0) << "0";
  // Zero is shown without a sign, so a negative zero gives the same text as the row above.
  QTest::newRow("negative zero") << X(-0.0L) << "0";
  QTest::newRow("1.09") << X(1.09L) << "1.09";
  QTest::newRow("6.28") << X(6.28L) << "6.28";
  // A double near 6.28 is off by less than 4.5e-16, far below half a unit of the 14th decimal
  // (5e-15), so the rounding hides the difference.
  QTest::newRow("6.28 held as a double") << X(6.28) << "6.28";
  QTest::newRow("1.2 + 0.01") << X(1.2L + 0.01L) << "1.21";
  QTest::newRow("6.28 + 0.01") << X(6.28L + 0.01L) << "6.29";
  QTest::newRow("0 - 0.01") << X(0 - 0.01L) << "-0.01";
  QTest::newRow("1.2 + 0.1") << X(1.2L + 0.1L) << "1.3";
  QTest::newRow("0.1 three times") << X(0.1L + 0.1L + 0.1L) << "0.3";
  QTest::newRow("whole number") << X(42) << "42";
  QTest::newRow("no separators") << X(1234567.5L) << "1234567.5";
  QTest::newRow("large") << X(1e20L) << "100000000000000000000";
  // 1/3 and 2/3 cut at the 14th decimal: down and up.
  QTest::newRow("one third") << X(1.0L / 3) << "0.33333333333333";
  QTest::newRow("two thirds") << X(2.0L / 3) << "0.66666666666667";
  // Half a unit of the 14th decimal is 5e-15: 4e-15 falls below it and becomes 0, in the next row
  // without a minus sign left over, while 6e-15 rounds up to 1e-14.
  QTest::newRow("below the last decimal") << X(4e-15L) << "0";
  QTest::newRow("tiny negative") << X(-4e-15L) << "0";
  QTest::newRow("rounds up to the last decimal") << X(6e-15L) << "0.00000000000001";
  // The rounding carries through all the decimals into the units. The zeros behind the point go,
  // but the one in "10" has to stay.
  QTest::newRow("carry into the units") << X(9.999999999999999L) << "10";
  QTest::newRow("not a number") << X(std::numeric_limits<long double>::quiet_NaN()) << "0";
}

void SuperSpinTest::formatsPlainDecimals() {
  QFETCH(Extended, value);
  QFETCH(QString, text);
  QCOMPARE(SuperSpin::FormatValue(value.v), text);
  SuperSpin box;
  // The box must show the very text the static function returns.
  box.setValue(value.v);
  QCOMPARE(box.text(), text);
}

void SuperSpinTest::formatIgnoresLocale() {
  // A default-constructed QLocale copies the current default, which is put back below.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // setlocale() returns null and changes nothing when the locale is not installed; the test then
  // still covers Qt's own locale.
  const bool cLocaleSwitched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  const QString text = SuperSpin::FormatValue(1234.5L);
  const Real back = SuperSpin::ParseValue(QStringLiteral("1.5"));
  // Both locales are restored before the first comparison: a failing QCOMPARE returns from the
  // function at once and would leave the German settings to the tests that follow.
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(saved);
  QCOMPARE(text, QStringLiteral("1234.5"));
  QVERIFY(back == 1.5L);
  if (!cLocaleSwitched) qInfo("de_DE.UTF-8 not installed: only Qt's locale was switched");
}

void SuperSpinTest::infinitiesShowAsLargestValue() {
  // The largest long double, about 1.19e4932, has 4933 integer digits.
  const long double inf = std::numeric_limits<long double>::infinity();
  const QString up = SuperSpin::FormatValue(inf);
  QCOMPARE(up.size(), 4933);
  QVERIFY(up.startsWith(QStringLiteral("11897")));
  // All 4933 digits are written out, so reading them back gives exactly the largest value, not a
  // neighbour of it.
  QVERIFY(SuperSpin::ParseValue(up) == std::numeric_limits<long double>::max());
  QCOMPARE(SuperSpin::FormatValue(-inf), QLatin1Char('-') + up);
}

void SuperSpinTest::readsText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<Extended>("value");
  QTest::newRow("empty") << "" << X(0);
  // Signs and points without a digit occur while a number is being typed, so they read as 0
  // instead of failing.
  QTest::newRow("lone minus") << "-" << X(0);
  QTest::newRow("lone plus") << "+" << X(0);
  QTest::newRow("lone point") << "." << X(0);
  QTest::newRow("minus point") << "-." << X(0);
  QTest::newRow("trailing zero") << "1.50" << X(1.5L);
  QTest::newRow("leading point") << ".5" << X(0.5L);
  QTest::newRow("trailing point") << "5." << X(5);
  QTest::newRow("negative") << "-0.01" << X(-0.01L);
  QTest::newRow("plus sign") << "+2" << X(2);
  QTest::newRow("leading zeros") << "007" << X(7);
  // The comparison is exact, so where long double is wider, a reading that went through double
  // would miss 6.29L.
  QTest::newRow("extended precision") << "6.29" << X(6.29L);
  // 1 followed by 5000 zeros lies past the limit of about 1.19e4932 and reads as the largest
  // finite value, not as infinity or 0.
  QTest::newRow("beyond long double")
      << "1" + QString(5000, QLatin1Char('0')) << X(std::numeric_limits<long double>::max());
}

void SuperSpinTest::readsText() {
  QFETCH(QString, text);
  QFETCH(Extended, value);
  QVERIFY(SuperSpin::ParseValue(text) == value.v);
  // Generators read the box through the window's control reader, which must agree
  // with the box, also past the range of any real.
  QWidget page;
  auto* box = new SuperSpin(&page);
  // The name must be set before the reader is built: its constructor looks up the names of the
  // control table once and ignores others.
  box->setObjectName("SS1");
  // Written straight into the inner edit, because setValue() would turn "1.50" into "1.5" and the
  // odd forms would never be read.
  box->findChild<QLineEdit*>()->setText(text);
  QVERIFY(kalido::WidgetControlReader(&page).Value("SS1") == value.v);
}

void SuperSpinTest::emptyTextReadsZero() {
  SuperSpin box;
  box.setValue(1.2L);
  Watch watch(&box);
  box.selectAll();
  QTest::keyClick(&box, Qt::Key_Backspace);
  // An emptied box stays empty while it has not lost the focus; only its value reads as 0.
  QCOMPARE(box.text(), QString());
  QCOMPARE(watch.changes.count(), 1);
  QVERIFY(box.value() == 0);
}

// The change counts are running totals: 0 after the repeated "0", 1 after "6.29", still 1 after
// the double 6.29, and 2 after "-0.01".
void SuperSpinTest::programSetIgnoresRangeAndSameTextIsSilent() {
  SuperSpin box;
  box.setMaxValue(6.28L);
  Watch watch(&box);
  box.setValue(0);  // the box already shows "0"
  QCOMPARE(watch.changes.count(), 0);
  box.setValue(6.28L + 0.01L);
  QCOMPARE(box.text(), QStringLiteral("6.29"));
  QCOMPARE(watch.changes.count(), 1);
  box.setValue(6.29);  // a different number with the same text
  QCOMPARE(watch.changes.count(), 1);
  box.setValue(0 - 0.01L);
  QCOMPARE(box.text(), QStringLiteral("-0.01"));
  QCOMPARE(watch.changes.count(), 2);
  QCOMPARE(watch.beeps.count(), 0);
}

// What the "+.01" and "-.01" buttons do: read, add in extended precision, set.
void SuperSpinTest::fineStepsStayExact() {
  SuperSpin box;
  box.setMaxValue(6.28L);
  box.setValue(6.28L);
  box.setValue(box.value() + 0.01L);
  QCOMPARE(box.text(), QStringLiteral("6.29"));
  box.setValue(1.2L);
  // Each round reads the text back, and that text is rounded to 14 decimals, so the error of one
  // addition is not carried into the next: 1.2 + 50 * 0.01 shows as "1.7".
  for (int i = 0; i < 50; ++i) box.setValue(box.value() + 0.01L);
  QCOMPARE(box.text(), QStringLiteral("1.7"));
  // 171 steps take off 1.71, so the run goes through "0" and ends one step below the minimum.
  for (int i = 0; i < 171; ++i) box.setValue(box.value() - 0.01L);
  QCOMPARE(box.text(), QStringLiteral("-0.01"));
}

void SuperSpinTest::typingFiltersAndReportsEachChange_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("changes");
  // Every accepted key is one change, the first one included although it also removes the selected
  // "0": four keys, four changes.
  QTest::newRow("number") << "12.5"
                          << "12.5" << 4;
  // A refused key changes nothing and emits nothing, so only 1, 2 and 3 count.
  QTest::newRow("letters refused") << "1x2e3"
                                   << "123" << 3;
  QTest::newRow("second point refused") << "1.2.3"
                                        << "1.23" << 4;
  QTest::newRow("leading sign") << "-0.5"
                                << "-0.5" << 4;
  QTest::newRow("sign only first") << "3-4+"
                                   << "34" << 2;
  // The comma is refused like the space and is not taken for a decimal point, hence 156 and not
  // 1.56.
  QTest::newRow("no separators") << "1,5 6"
                                 << "156" << 3;
  QTest::newRow("nothing valid") << "abc"
                                 << "0" << 0;
}

void SuperSpinTest::typingFiltersAndReportsEachChange() {
  QFETCH(QString, keys);
  QFETCH(QString, text);
  QFETCH(int, changes);
  SuperSpin box;
  Watch watch(&box);
  Type(&box, keys);
  QCOMPARE(box.text(), text);
  QCOMPARE(watch.changes.count(), changes);
  // beeped() belongs to steps and pull-backs; a key the validator refuses does not raise it.
  QCOMPARE(watch.beeps.count(), 0);
}

void SuperSpinTest::stepsWithinRange_data() {
  QTest::addColumn<Extended>("max");
  QTest::addColumn<Extended>("increment");
  QTest::addColumn<Extended>("start");
  QTest::addColumn<bool>("up");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("beeps");
  const Extended max = X(6.28L), inc = X(0.1L);
  QTest::newRow("up") << max << inc << X(1.2L) << true << "1.3" << 0;
  QTest::newRow("down") << max << inc << X(1.2L) << false << "1.1" << 0;
  // 0.1 - 0.1 lands on the bound itself, which is within the range.
  QTest::newRow("down to the minimum") << max << inc << X(0.1L) << false << "0" << 0;
  QTest::newRow("up onto the maximum") << max << inc << X(6.18L) << true << "6.28" << 0;
  // 1.2L + 0.1L lies a hair above 1.3L, yet the box shows "1.3": the bound is reached.
  QTest::newRow("sum a hair above the maximum") << X(1.3L) << inc << X(1.2L) << true << "1.3" << 0;
  QTest::newRow("refused at the minimum") << max << inc << X(0) << false << "0" << 1;
  QTest::newRow("refused at the maximum") << max << inc << X(6.28L) << true << "6.28" << 1;
  // 6.2 + 0.1 would be 6.3. The step is refused whole, and the box stays at 6.2 instead of
  // stopping at 6.28.
  QTest::newRow("refused past the maximum") << max << inc << X(6.2L) << true << "6.2" << 1;
  QTest::newRow("refused below the minimum") << max << inc << X(0.05L) << false << "0.05" << 1;
  // From outside the range a step only returns to the nearest bound, with one beep and whatever
  // its direction: 6.29 stepped down gives 6.28, not 6.19.
  QTest::newRow("above pulled back on up") << max << inc << X(6.29L) << true << "6.28" << 1;
  QTest::newRow("above pulled back on down") << max << inc << X(6.29L) << false << "6.28" << 1;
  QTest::newRow("below pulled back on up") << max << inc << X(-0.01L) << true << "0" << 1;
  QTest::newRow("below pulled back on down") << max << inc << X(-0.01L) << false << "0" << 1;
  // The double nearest 0.3 lies below 0.3L; the box still takes "0.3" as the bound.
  QTest::newRow("maximum given as a double") << X(0.3) << inc << X(0.2L) << true << "0.3" << 0;
  // 1.95 + 0.1 would be 2.05, past the maximum of 2, so the text stays.
  QTest::newRow("other range") << X(2) << inc << X(1.95L) << true << "1.95" << 1;
  QTest::newRow("other increment") << max << X(0.25L) << X(1) << true << "1.25" << 0;
}

// Each row is stepped once by the Up/Down key and once by an arrow button.
void SuperSpinTest::stepsWithinRange() {
  QFETCH(Extended, max);
  QFETCH(Extended, increment);
  QFETCH(Extended, start);
  QFETCH(bool, up);
  QFETCH(QString, text);
  QFETCH(int, beeps);
  for (const bool byKey : {true, false}) {
    // A new window and box for each pass, so the key's step cannot affect the arrow's.
    QWidget window;
    auto* box = new SuperSpin(&window);
    box->resize(120, 30);
    window.show();
    box->setMaxValue(max.v);
    box->setIncrement(increment.v);
    // setValue() does not apply the range, which lets a row start at 6.29 or -0.01.
    box->setValue(start.v);
    const QString before = box->text();
    Watch watch(box);
    if (byKey) {
      QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
    } else {
      const QPoint at = ArrowCentre(box, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
      QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
    }
    const char* how = byKey ? "key" : "arrow";
    // The message names the pass, key or arrow, that failed.
    QVERIFY2(box->text() == text, how);
    QVERIFY2(watch.beeps.count() == beeps, how);
    // A step writes the text once or not at all: the refused 6.2 gives a beep and no change, 6.29
    // pulled back to 6.28 gives a beep and one change.
    QVERIFY2(watch.changes.count() == (text == before ? 0 : 1), how);
  }
}

void SuperSpinTest::focusOutReformatsAndClamps_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("beep");
  QTest::addColumn<int>("changes");
  QTest::newRow("above the maximum") << "7"
                                     << "6.28" << true << 1;
  QTest::newRow("trailing zero") << "1.50"
                                 << "1.5" << false << 1;
  // The text is already in standard form and within the range, so leaving the box rewrites
  // nothing.
  QTest::newRow("standard already") << "2"
                                    << "2" << false << 0;
  // The text reads as exactly the maximum, so it is only reformatted and no beep is due.
  QTest::newRow("the maximum, long form") << "6.280"
                                          << "6.28" << false << 1;
  // 007.0 reads as 7 and goes to "6.28" directly. Passing through "7" first would count two
  // changes.
  QTest::newRow("long form above, one rewrite") << "007.0"
                                                << "6.28" << true << 1;
  QTest::newRow("below the minimum") << "-3"
                                     << "0" << true << 1;
  // An empty text reads as 0, which is within the range: the box fills in "0" without a beep.
  QTest::newRow("empty") << ""
                         << "0" << false << 1;
  QTest::newRow("lone minus") << "-"
                              << "0" << false << 1;
  QTest::newRow("leading point") << ".5"
                                 << "0.5" << false << 1;
}

void SuperSpinTest::focusOutReformatsAndClamps() {
  QFETCH(QString, typed);
  QFETCH(QString, text);
  QFETCH(bool, beep);
  QFETCH(int, changes);
  FocusRig rig;
  QVERIFY(QTest::qWaitForWindowActive(&rig.window));
  rig.box->setMaxValue(6.28L);
  rig.box->setFocus(Qt::TabFocusReason);
  QVERIFY(rig.box->hasFocus());
  rig.box->setValue(1);  // so that an empty typed text still differs from the start
  rig.box->selectAll();
  if (typed.isEmpty())
    QTest::keyClick(rig.box, Qt::Key_Backspace);
  else
    QTest::keyClicks(rig.box, typed);
  // Confirms that the typed form is still in the box, so that any rewriting seen below comes from
  // the focus leaving.
  QCOMPARE(rig.box->text(), typed);

  // Created after the typing, so the counts cover only what the focus change causes.
  Watch watch(rig.box);
  rig.other->setFocus(Qt::TabFocusReason);
  QCOMPARE(rig.box->text(), text);
  QCOMPARE(watch.beeps.count(), beep ? 1 : 0);
  QCOMPARE(watch.changes.count(), changes);
  // A pull-back takes the focus back to the box, so a beep and a kept focus go together; otherwise
  // the other control has it.
  QCOMPARE(rig.box->hasFocus(), beep);
  QCOMPARE(rig.other->hasFocus(), !beep);
}

// "+.01" may push a box past its maximum; the next time the focus leaves it, the
// value comes back, and after that the focus may leave freely.
void SuperSpinTest::programValuePulledBackWhenFocusLeaves() {
  FocusRig rig;
  QVERIFY(QTest::qWaitForWindowActive(&rig.window));
  rig.box->setMaxValue(6.28L);
  rig.box->setValue(6.28L + 0.01L);
  rig.box->setFocus(Qt::TabFocusReason);
  // The value is already past the maximum here; the spies start just before the focus leaves.
  Watch watch(rig.box);
  rig.other->setFocus(Qt::TabFocusReason);
  QCOMPARE(rig.box->text(), QStringLiteral("6.28"));
  QCOMPARE(watch.beeps.count(), 1);
  QCOMPARE(watch.changes.count(), 1);
  // The box corrected itself during the first attempt to leave and took the focus back.
  QVERIFY(rig.box->hasFocus());
  // The second attempt finds 6.28, which is within the range, so the focus moves on and both
  // totals stay at 1.
  rig.other->setFocus(Qt::TabFocusReason);
  QVERIFY(rig.other->hasFocus());
  QCOMPARE(watch.beeps.count(), 1);
  QCOMPARE(watch.changes.count(), 1);
}

// Supplies main() with a QApplication. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(SuperSpinTest)
#include "super_spin_uitest.moc"

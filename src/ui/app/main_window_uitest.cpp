#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/controls/control_table.h"
#include "engine/drawing/raster.h"
#include "engine/generators/page_registry.h"
#include "output/drawing_mime_qt.h"
#include "ui/app/escape_key_watcher.h"
#include "ui/app/main_window.h"
#include "ui/pages/data_page.h"
#include "ui/pages/generator_page_factory.h"
#include "ui/widgets/control_factory.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/radio_group_widget.h"
#include "ui/widgets/spin_controls.h"
#include "ui/widgets/square_view_widget.h"
#include "ui/widgets/status_bar_widget.h"
#include "ui/widgets/super_spin_widget.h"
#include "ui/widgets/widget_control_reader.h"

using namespace kalido;

namespace {

bool CarriesAValue(QWidget* w) {
  return qobject_cast<QSlider*>(w) || qobject_cast<QAbstractButton*>(w) ||
         qobject_cast<RadioGroup*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<SuperSpin*>(w);
}

bool IsOfKind(QWidget* w, ControlKind kind) {
  switch (kind) {
    case ControlKind::Slider:
      return qobject_cast<QSlider*>(w);
    case ControlKind::CheckBox:
      return qobject_cast<QCheckBox*>(w);
    case ControlKind::RadioButton:
      return qobject_cast<QRadioButton*>(w);
    case ControlKind::RadioGroup:
      return qobject_cast<RadioGroup*>(w);
    case ControlKind::ComboBox:
      return qobject_cast<QComboBox*>(w);
    case ControlKind::SpinBox:
      return qobject_cast<SuperSpin*>(w);
  }
  return false;
}

// True when `f` throws an exception of type E.
template <class E, class F>
bool Throws(F&& f) {
  try {
    f();
  } catch (const E&) {
    return true;
  }
  return false;
}

std::uint32_t ReadU32(const QByteArray& b, int offset) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.constData() + offset, 4);
  return v;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsInTheStoredLayout() {
    TForm1 form;
    form.show();
    QCOMPARE(form.size(), QSize(792, 508));
    QCOMPARE(form.minimumSize(), form.maximumSize());  // fixed size
    QCOMPARE(form.windowTitle(), QString("KALIDO (for ORBEN)"));
    QCOMPARE(form.PageControl1->currentIndex(), PageIndex(kStartPage));
    QCOMPARE(form.PageControl2->currentIndex(), 1);
    QCOMPARE(form.TabSet1->currentIndex(), 0);
    QCOMPARE(form.PageControl1->count(), 14);
    const char* captions[] = {"Rapid",    "Liss1",      "Rays 1",    "Rays 2",    "OBJ Fill",
                              "Rnd path", "Rnd points", "Rnd lines", "Crv line",  "Web",
                              "Liss2",    "Mosaic",     "Radial",    "NonOverlap"};
    for (int i = 0; i < 14; ++i) QCOMPARE(form.PageControl1->tabText(i), QString(captions[i]));
    QCOMPARE(form.PageControl2->tabText(0), QString("Line Width"));
    QCOMPARE(form.PageControl2->tabText(2), QString("Mask"));
    QCOMPARE(form.SBar->panelText(0), QString());
    QCOMPARE(form.SBar->panelText(1), QString());
    QCOMPARE(form.SBar->panelText(2), QString(kCopyInstruction));
    QCOMPARE(form.SBar->panelGeometry(2).left(), 250);
    QCOMPARE(form.Image1->geometry(), QRect(16, 16, 440, 440));
    QCOMPARE(form.SpeedButton9->geometry(), QRect(424, 426, 24, 24));
    QCOMPARE(form.SpeedButton9->toolTip(), QString("Copy to clipboard"));
    for (PointShapeWidget* p : {form.Point1, form.Point2, form.Point3, form.Point4})
      QVERIFY(!p->isVisible());
    QCOMPARE(form.Point1->pos(), QPoint(220, 220));
    QCOMPARE(form.Point2->pos(), QPoint(220, 220));
    // Stacking inside the square, bottom to top.
    const QObjectList& order = form.children();
    auto at = [&](QObject* o) { return order.indexOf(o); };
    QVERIFY(at(form.Image1) < at(form.Image2));
    QVERIFY(at(form.Image2) < at(form.Shape1));
    QVERIFY(at(form.Shape1) < at(form.Point3));
    QVERIFY(at(form.Point3) < at(form.Point2));
    QVERIFY(at(form.Point2) < at(form.Point4));
    QVERIFY(at(form.Point4) < at(form.Point1));
    QVERIFY(at(form.Point1) < at(form.Image3));
    QVERIFY(at(form.Image3) < at(form.SpeedButton9));
  }

  // Every page of the registry gets exactly one page widget, named by its row, and
  // sits at its own index under its own caption.
  void everyRegistryPageHasOnePageWidget() {
    QCOMPARE(GeneratorPageWidgets().size(), GeneratorPages().size());
    TForm1 form;
    for (const GeneratorPage& page : GeneratorPages()) {
      const GeneratorPageWidget& row = GeneratorPageWidgetFor(page.id);
      QCOMPARE(std::count_if(GeneratorPageWidgets().begin(), GeneratorPageWidgets().end(),
                             [&](const GeneratorPageWidget& w) { return w.id == page.id; }),
               1);
      QWidget* widget = form.PageControl1->page(PageIndex(page.id));
      QVERIFY(widget);
      QCOMPARE(widget->objectName(), QString(row.sheetName));
      QCOMPARE(form.PageControl1->tabText(PageIndex(page.id)), QString(page.caption));
    }
  }

  // The control table is the one source of every control: each entry has exactly one
  // widget of its kind, and each value-carrying widget with a name has an entry.
  void everyControlHasOneWidgetAndEveryNamedControlWidgetAnEntry() {
    TForm1 form;
    for (const ControlDef& d : AllControls()) {
      const QString name =
          QString::fromLatin1(d.name.data(), static_cast<qsizetype>(d.name.size()));
      const QList<QWidget*> found = form.findChildren<QWidget*>(name);
      QVERIFY2(found.size() == 1, qPrintable(name));
      QVERIFY2(IsOfKind(found.front(), d.kind), qPrintable(name));
    }
    for (QWidget* w : form.findChildren<QWidget*>()) {
      // Buttons that carry no value (the flat tool buttons) have no entry.
      if (!CarriesAValue(w) || w->objectName().isEmpty()) continue;
      if (qobject_cast<QAbstractButton*>(w) && !static_cast<QAbstractButton*>(w)->isCheckable())
        continue;
      const ControlDef* d = FindControl(w->objectName().toStdString());
      QVERIFY2(d, qPrintable(w->objectName()));
      QVERIFY2(IsOfKind(w, d->kind), qPrintable(w->objectName()));
    }
  }

  // A misspelt control name stops the program in every build type: building a widget
  // for it and reading it both throw, and so does a table name without a widget.
  void aMisspeltControlNameFailsLoudly() {
    QWidget page;
    QVERIFY(Throws<UnknownControl>([&] { MakeSlider(&page, "OC_TB9", {0, 0, 10, 10}, 1); }));
    QVERIFY(Throws<UnknownControl>([&] { MakeCheckBox(&page, "LW_CB2", "x", {0, 0, 10, 10}); }));
    QVERIFY(Throws<UnknownControl>([&] { MakeRadioButton(&page, "Fill1_RB4", "x", {}); }));
    QVERIFY(Throws<UnknownControl>([&] { MakeSpinBox(&page, "SS4", {0, 0, 10, 10}); }));
    QVERIFY(Throws<UnknownControl>([&] { MakeRadioGroup(&page, "OC_RG2", "x", {"a"}, 1, {}); }));
    QVERIFY(Throws<UnknownControl>([&] { MakeEditableComboBox(&page, "Liss2F", {"a"}, {}); }));
    // A list of another length than the table's.
    QVERIFY(Throws<std::logic_error>([&] { MakeRadioGroup(&page, "OC_RG1", "x", {"a"}, 1, {}); }));
    TForm1 form;
    const WidgetControlReader reader(&form);
    QVERIFY(Throws<UnknownControl>([&] { reader.Position("OC_TB9"); }));
    QVERIFY(Throws<UnknownControl>([&] { reader.Checked("Mask_CB3"); }));
    QVERIFY(Throws<UnknownControl>([&] { reader.ItemIndex("OC_RG2"); }));
    QVERIFY(Throws<UnknownControl>([&] { reader.Value("ESS4"); }));
    QVERIFY(Throws<std::logic_error>([&] { reader.Position("Mask_CB1"); }));  // another kind
    const WidgetControlReader empty(&page);
    QVERIFY(Throws<std::logic_error>([&] { empty.Position("OC_TB1"); }));
    // A page given as data: a control not in the table, or a caption label not on
    // the page.
    const PageItem unknown[] = {Slider("Web1_9", {16, 24, 273, 25}, 5, 2)};
    QVERIFY(Throws<UnknownControl>([&] { DataPage p(form, unknown); }));
    const PageItem noLabel[] = {
        Label("Web1_L1", "Number of steps", {24, 8, 145, 17}),
        CaptionSlider("Web1_1", {16, 24, 273, 25}, 5, 2, "Web1_L2", "Number of steps = %1")};
    QVERIFY(Throws<std::logic_error>([&] { DataPage p(form, noLabel); }));
  }

  void viewTabsSwitchImagesAndStatusWithoutRedrawing() {
    TForm1 form;
    form.show();
    struct Row {
      int tab;
      bool image1, image2, image3, shape1;
      const char* status;
    };
    const Row rows[] = {{1, false, false, true, false, "Color Map ON"},
                        {2, false, true, false, true, "Mask ON"},
                        {0, true, false, false, false, ""}};
    const int redraws = form.redrawCount();
    const std::uint32_t seed = form.session().random().seed();
    for (const Row& r : rows) {
      form.TabSet1->setCurrentIndex(r.tab);
      QCOMPARE(form.Image1->isVisible(), r.image1);
      QCOMPARE(form.Image2->isVisible(), r.image2);
      QCOMPARE(form.Image3->isVisible(), r.image3);
      QCOMPARE(form.Shape1->isVisible(), r.shape1);
      QCOMPARE(form.SBar->panelText(1), QString(r.status));
    }
    form.TabSet1Change(7);  // any other value changes nothing
    QVERIFY(form.Image1->isVisible());
    QCOMPARE(form.SBar->panelText(1), QString());
    QCOMPARE(form.redrawCount(), redraws);
    QCOMPARE(form.session().random().seed(), seed);
  }

  void escapeReleasedWithoutAltOrCtrlEndsTheProgram() {
    struct Case {
      Qt::KeyboardModifiers shift;
      bool autoRepeat;
      bool ends;
    };
    const Case cases[] = {{Qt::NoModifier, false, true},
                          {Qt::ShiftModifier, false, true},
                          {Qt::ControlModifier, false, false},
                          {Qt::AltModifier, false, false},
                          {Qt::NoModifier, true, false}};
    for (const Case& c : cases) {
      TForm1 form;
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      // Both key events reach the focus widget first, as the platform delivers them.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, c.shift, QString(), c.autoRepeat);
      QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &form,
                              &press);
      QVERIFY2(form.isVisible(), "pressing Escape does nothing");
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, c.shift, QString(), c.autoRepeat);
      QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &form,
                              &release);
      // A release waits briefly for the press of a key repeat before it counts.
      QTest::qWait(EscapeKeyWatcher::kRepeatWaitMs + 150);
      QCOMPARE(form.isVisible(), !c.ends);
    }
  }

  void webPageRedrawsOnEverySliderMove() {
    TForm1 form;
    form.show();
    const int before = form.redrawCount();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Web));
    QCOMPARE(form.redrawCount(), before + 1);  // a page change redraws once
    auto* slider = form.findChild<QSlider*>("Web1_1");
    auto* label = form.findChild<QLabel*>("Web1_L1");
    QVERIFY(slider && label);
    QCOMPARE(label->text(), QString("Number of steps"));
    slider->setValue(7);
    QCOMPARE(form.redrawCount(), before + 2);
    QCOMPARE(label->text(), QString("Number of steps = 7"));
    // The left column is the first line, (0,0)-(0,440); pixel (1, 0) stays white.
    QCOMPARE(form.image1Pixels().ColourAt(0, 200), kBlack);
    QCOMPARE(form.image1Pixels().ColourAt(1, 0), kWhite);
    // What is shown is the drawing's raster: nothing else is painted on this page.
    PixelImage expected;
    RasterizeDrawing(*form.session().currentDrawing(), expected);
    QVERIFY(expected == form.image1Pixels());
  }

  void copyOffersSvgEmfAndImageOfTheCurrentDrawing() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Web));
    form.findChild<QSlider*>("Web1_1")->setValue(3);
    const std::uint32_t seed = form.session().random().seed();
    QTest::mouseClick(form.SpeedButton9, Qt::LeftButton);
    QCOMPARE(form.session().random().seed(), seed);  // the copy does not redraw

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QVERIFY(mime->hasImage());
    const QByteArray emf = mime->data(kEmfMime);
    QCOMPARE(mime->data(kEmfOfficeMime), emf);
    QVERIFY(emf.size() > 88);
    QCOMPARE(ReadU32(emf, 0), 1u);                 // EMR_HEADER
    QCOMPARE(emf.mid(40, 4), QByteArray(" EMF"));  // signature
    QCOMPARE(ReadU32(emf, 48), std::uint32_t(emf.size()));
    // rclFrame: the screen's physical size in 0.01 mm, not rounded to whole mm.
    const QSizeF mm = QGuiApplication::primaryScreen()->physicalSize();
    QCOMPARE(ReadU32(emf, 32), std::uint32_t(qRound(mm.width() * 100)));   // rclFrame.right
    QCOMPARE(ReadU32(emf, 36), std::uint32_t(qRound(mm.height() * 100)));  // rclFrame.bottom
    QCOMPARE(ReadU32(emf, emf.size() - 20), 14u);                          // EMR_EOF

    // The SVG parses and holds the four lines in recorded order, each a path
    // "M 0 t L t 440" of a one-pixel pen, through the pixel centres (+ 0.5).
    QXmlStreamReader svg(mime->data(kSvgMime));
    QList<QPair<double, double>> ends;
    while (!svg.atEnd()) {
      svg.readNext();
      if (svg.isStartElement() && svg.name() == QLatin1String("path")) {
        const QStringList d = svg.attributes().value("d").toString().split(' ');
        if (d.size() == 6 && d[0] == "M" && d[3] == "L")
          ends.append({d[4].toDouble(), d[5].toDouble()});
      }
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    const QList<QPair<double, double>> expected{
        {0.5, 440.5}, {146.5, 440.5}, {293.5, 440.5}, {440.5, 440.5}};
    QCOMPARE(ends, expected);

    // Later redraws do not change what was copied.
    const QByteArray copied = mime->data(kSvgMime);
    form.findChild<QSlider*>("Web1_1")->setValue(50);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(kSvgMime), copied);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_uitest.moc"

// Keeping drawings in the window: Back and Forward bring back exactly the drawings
// made at the time, a saved drawing opens again as itself, and damaged files change
// nothing.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "engine/drawing/vector_writers.h"
#include "engine/generators/seed_clock.h"
#include "ui/app/history_window.h"
#include "ui/app/main_window.h"
#include "ui/app/session_controls_uitest_support.h"
#include "ui/pages/line_width_page.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/super_spin_widget.h"

using namespace kalido;

namespace {

// A clock that reads a new value every time, as the real one does.
class TickingClock final : public SeedClock {
 public:
  std::uint32_t Read() override { return value_ += 104729; }

 private:
  std::uint32_t value_ = 0;
};

// The window with its message boxes caught.
class TestForm : public TForm1 {
 public:
  QStringList errors;
  QString savePath;

 protected:
  void ShowFileError(const QString& message) override { errors << message; }
  QString ChooseSaveFile(int&) override { return savePath; }
};

std::string Listing(TForm1& form) { return WriteCommandListing(*form.session().currentDrawing()); }

QSlider* Slider(TForm1& form, const char* name) { return form.findChild<QSlider*>(name); }

// What the user sees of the controls that the script below touches.
QStringList VisibleState(TForm1& form) {
  QStringList state;
  state << QString::number(form.PageControl1->currentIndex());
  for (const char* s : {"OC_TB1", "OC_TB2", "OC_TB3", "Rays2_1", "MTB1", "Liss1_1", "LW_1"})
    state << QString::number(Slider(form, s)->value());
  for (const char* l : {"OC_GB1", "OC_GB2", "OC_GB3"})
    state << form.findChild<QWidget*>(l)->property("title").toString();
  state << form.findChild<QLabel*>("Rays2_L1")->text();
  state << form.findChild<SuperSpin*>("SS2")->text();
  state << QString::number(form.findChild<QRadioButton*>("Color_LC2")->isChecked());
  state << QString::number(form.TabSheet6->LW_1->isHidden());
  for (PointShapeWidget* p : {form.Point1, form.Point2, form.Point3, form.Point4})
    state << QString("%1,%2,%3").arg(p->x()).arg(p->y()).arg(p->isVisible());
  return state;
}

void Drag(TForm1& form, PointShapeWidget* point, QPoint by) {
  QTest::mousePress(point, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  const QPointF to(4 + by.x(), 4 + by.y());
  QMouseEvent move(QEvent::MouseMove, to, point->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(point, &move);
  QTest::mouseRelease(point, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4) + by);
  Q_UNUSED(form);
}

QByteArray RenderRecipe(const QString& file) {
  QProcess render;
  render.start(KALIDO_RENDER_PATH, {"--recipe", file});
  render.waitForFinished(60000);
  return render.readAllStandardOutput();
}

// A key pressed as the user would: it goes to the window's focus widget.
void Key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers mods) {
  QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, key, mods);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class KeepingTest : public QObject {
  Q_OBJECT

  // Runs a scripted afternoon; returns the listing and visible state after each step.
  struct Step {
    std::string listing;
    QStringList state;
    std::size_t entry;  // the history entry of the step's drawing
  };
  static std::vector<Step> Script(TestForm& form) {
    std::vector<Step> steps;
    auto keep = [&] {
      steps.push_back({Listing(form), VisibleState(form), form.history().currentIndex()});
    };
    keep();  // the first picture
    Slider(form, "OC_TB1")->setValue(200);
    keep();
    Slider(form, "OC_TB2")->setValue(20);  // lowers OC_TB3's maximum
    keep();
    form.PageControl1->setCurrentIndex(3);
    keep();
    Drag(form, form.Point3, {30, 12});
    keep();
    Slider(form, "Rays2_1")->setValue(60);
    keep();
    form.findChild<QRadioButton*>("Color_LC2")->click();
    keep();
    form.PageControl1->setCurrentIndex(11);  // Mosaic reads the clock
    keep();
    Slider(form, "MTB1")->setValue(9);
    keep();
    form.PageControl1->setCurrentIndex(1);
    keep();
    auto* spin = form.findChild<SuperSpin*>("SS2");
    spin->setFocus();
    QTest::keyClicks(spin, "0.5");  // three redraws: "0.", "0." stays, "0.5"
    keep();
    form.PageControl1->setCurrentIndex(2);  // Rays 1
    form.TabSheet6->LW_CB1->click();
    keep();
    return steps;
  }

 private slots:
  void init() { QGuiApplication::clipboard()->clear(); }

  void backAndForwardShowTheDrawingsOfTheTime() {
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.session().SetClock(std::make_unique<TickingClock>());
    const std::vector<Step> steps = Script(form);
    // Every step's drawing is the newest entry at its time: the history ends with them.
    QCOMPARE(form.history().currentIndex() + 1, form.history().size());

    // Back through the drawings of the steps, newest first. Several redraws may lie
    // between two steps (typing), so go back until the step's entry is reached; each
    // restore draws once and fires no control's redraw.
    std::size_t step = steps.size() - 1;
    QCOMPARE(Listing(form), steps[step].listing);
    int backs = 0;
    while (step > 0) {
      const int redraws = form.redrawCount();
      const std::uint64_t runs = form.session().recordedRuns();
      Key(form, Qt::Key_Z, Qt::ControlModifier);
      ++backs;
      QCOMPARE(form.redrawCount(), redraws);
      QCOMPARE(form.session().recordedRuns(), runs + 1);
      if (form.history().currentIndex() == steps[step - 1].entry) {
        --step;
        QCOMPARE(Listing(form), steps[step].listing);
        QCOMPARE(VisibleState(form), steps[step].state);
      }
      // A restore sets the widgets back, and the session with them.
      QCOMPARE(SessionDiffersFromWidgets(form), QString());
      QVERIFY2(backs < 40, "the earlier drawings never came back");
    }
    QVERIFY(!form.history().CanGoBack());
    // And forward again with Alt+Right, to the newest drawing.
    for (int i = 0; i < backs; ++i) Key(form, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(Listing(form), steps.back().listing);
    QCOMPARE(VisibleState(form), steps.back().state);
    QVERIFY(!form.history().CanGoForward());
    QCOMPARE(form.nestedRedraws(), 0);
  }

  void aChangeAfterBackContinuesFromThatDrawing() {
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Slider(form, "OC_TB1")->setValue(300);
    const std::string atThreeHundred = Listing(form);
    Slider(form, "OC_TB1")->setValue(400);
    const std::string atFourHundred = Listing(form);
    Slider(form, "OC_TB1")->setValue(500);
    Slider(form, "OC_TB1")->setValue(600);
    QVERIFY(form.HistoryBack() && form.HistoryBack() && form.HistoryBack());
    QCOMPARE(Listing(form), atThreeHundred);
    QCOMPARE(Slider(form, "OC_TB1")->value(), 300);
    // The same change as then gives the same drawing: the random state is the one
    // that followed the drawing at 300.
    Slider(form, "OC_TB1")->setValue(400);
    QCOMPARE(Listing(form), atFourHundred);
    // ... and the entries after the one stepped back to are gone.
    QVERIFY(!form.history().CanGoForward());
    QVERIFY(form.HistoryBack());
    QCOMPARE(Listing(form), atThreeHundred);
  }

  void keysWorkFromASpinBoxAndNeverReachAnotherWindow() {
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.PageControl1->setCurrentIndex(10);  // Liss2
    const std::string liss2 = Listing(form);
    Slider(form, "Liss2_1")->setValue(900);
    auto* spin = form.findChild<SuperSpin*>("Liss2_3");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Listing(form), liss2);
    QCOMPARE(spin->text(), QString("1"));  // the text field did not undo anything itself
    QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Slider(form, "Liss2_1")->value(), 900);
    QTest::keyClick(spin, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(Listing(form), liss2);

    // A dialog of the window takes its own keys.
    QDialog dialog(&form);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const std::size_t current = form.history().currentIndex();
    QTest::keyClick(&dialog, Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(&dialog, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form.history().currentIndex(), current);
  }

  void savedDrawingsOpenAsThemselvesOnEveryPage() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.session().SetClock(std::make_unique<TickingClock>());
    for (int page = 0; page < 14; ++page) {
      form.PageControl1->setCurrentIndex(page);
      form.RedrawPattern();  // a seed other than the page change's
      const std::string listing = Listing(form);
      const QString path = dir.filePath(QString("page%1.svg").arg(page));
      QVERIFY(form.SaveDrawing(path));
      // Move on, elsewhere, then open the file.
      form.PageControl1->setCurrentIndex((page + 5) % 14);
      QVERIFY(Listing(form) != listing);
      const std::size_t entries = form.history().size();
      QVERIFY2(form.OpenRecipe(ReadFile(path), path), qPrintable(form.errors.join("\n")));
      QCOMPARE(Listing(form), listing);
      QCOMPARE(form.PageControl1->currentIndex(), page);
      QCOMPARE(form.history().size(), entries + 1);
      QCOMPARE(SessionDiffersFromWidgets(form), QString());
      if (page % 5 == 0) QCOMPARE(RenderRecipe(path), QByteArray::fromStdString(listing));
    }
  }

  void loadedPicturesTravelWithTheDrawing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("mapped.svg");
    std::string listing;
    {
      TestForm form;
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      QImage map(300, 200, QImage::Format_RGB32);
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) map.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
      QGuiApplication::clipboard()->setImage(map);
      form.LoadColorMap(PictureSource::Clipboard);
      QImage mask(100, 100, QImage::Format_RGB32);
      mask.fill(Qt::white);
      for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 60; ++x) mask.setPixel(x, y, qRgb(0, 0, 0));
      QGuiApplication::clipboard()->setImage(mask);
      form.LoadMask(PictureSource::Clipboard);
      form.findChild<QRadioButton*>("Color_LC3")->click();
      form.findChild<QRadioButton*>("Color_FC4")->click();
      form.findChild<QCheckBox*>("Mask_CB1")->click();
      form.PageControl1->setCurrentIndex(6);  // Rnd points: colours and mask
      listing = Listing(form);
      QVERIFY(form.SaveDrawing(path));
      QVERIFY(ReadFile(path).contains("color-map-png: iVBOR"));
      QVERIFY(ReadFile(path).contains("mask-png: iVBOR"));
    }
    // A new window at its start-up state opens it with both pictures.
    TestForm fresh;
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QVERIFY2(fresh.OpenRecipe(ReadFile(path), path), qPrintable(fresh.errors.join("\n")));
    QCOMPARE(Listing(fresh), listing);
    QCOMPARE(RenderRecipe(path), QByteArray::fromStdString(listing));
    // Back to the start-up picture brings the start-up pictures back too.
    QVERIFY(fresh.HistoryBack());
    QVERIFY(fresh.session().colorMap() == ColorMap::StartUp());
  }

  void damagedFilesChangeNothing() {
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Slider(form, "OC_TB1")->setValue(250);
    QTemporaryDir dir;
    const QString good = dir.filePath("good.svg");
    QVERIFY(form.SaveDrawing(good));
    const QByteArray svg = ReadFile(good);
    Slider(form, "OC_TB1")->setValue(350);
    const std::string listing = Listing(form);
    const QStringList state = VisibleState(form);
    const std::size_t entries = form.history().size();
    const std::uint32_t seed = form.session().random().seed();

    QByteArray noMetadata = svg;
    noMetadata.replace(svg.indexOf("<metadata>"),
                       svg.indexOf("</metadata>") + 11 - svg.indexOf("<metadata>"), "");
    QByteArray badMap = svg;
    badMap.replace("--seed", "--set OC_TB1=20 --set Color_LC3=1 --seed");
    badMap.replace("</metadata>", "\ncolor-map-png: iVBORw0KGgo=</metadata>");
    const std::pair<QByteArray, const char*> cases[] = {
        {QByteArray(svg).replace("OC_TB1=250", "OC_TB7=250"), "unknown control \"OC_TB7\""},
        {QByteArray(svg).replace("OC_TB1=250", "OC_TB1=2500"), "out of range"},
        {QByteArray(svg).replace("--seed ", "--seed x"), "bad seed"},
        {svg.left(svg.size() / 3), "cut short"},
        {noMetadata, "no KALIDO recipe"},
        {badMap, "colour map"},
        {"just some text", "not a KALIDO drawing"},
    };
    for (const auto& [contents, message] : cases) {
      form.errors.clear();
      QVERIFY(!form.OpenRecipe(contents, "the file"));
      QCOMPARE(form.errors.size(), 1);
      QVERIFY2(form.errors.front().contains(message), qPrintable(form.errors.front()));
      QCOMPARE(Listing(form), listing);
      QCOMPARE(VisibleState(form), state);
      QCOMPARE(form.history().size(), entries);
      QCOMPARE(form.session().random().seed(), seed);
    }
    // The clipboard with no drawing on it: a message, nothing else.
    form.errors.clear();
    QGuiApplication::clipboard()->setText("hello");
    Key(form, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.errors.size(), 1);
    QCOMPARE(Listing(form), listing);
    // Ctrl+V on a copied drawing brings it back.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(svg));
    Key(form, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Slider(form, "OC_TB1")->value(), 250);
  }

  void savingWhereNoFileCanBeMadeShowsWhyAndLeavesNothing() {
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const char* path : {"/proc/kalido-drawing.svg", "/proc/kalido-drawing.png"}) {
      form.errors.clear();
      QVERIFY(!form.SaveDrawing(path));
      QCOMPARE(form.errors.size(), 1);
      QVERIFY2(form.errors.front().contains("kalido-drawing"), qPrintable(form.errors.front()));
      QVERIFY(!QFile::exists(path));
    }
    form.errors.clear();
    QVERIFY(!form.SaveDrawing("/tmp/drawing.jpeg"));
    QVERIFY(form.errors.front().contains(".svg, .pdf, .emf or .png"));
    // Ctrl+S goes through the file dialog, then saves in the background.
    QTemporaryDir dir;
    form.savePath = dir.filePath("keyed.pdf");
    Key(form, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(ReadFile(form.savePath).startsWith("%PDF-"));
  }

  void theSquaresMenuOffersKeeping() {
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const std::string first = Listing(form);
    Slider(form, "OC_TB1")->setValue(111);
    auto* menu = form.findChild<QMenu*>("SquareContextMenu");
    QVERIFY(menu);
    QStringList names;
    QAction* back = nullptr;
    QAction* history = nullptr;
    for (QAction* a : menu->actions()) {
      const QString name = a->text().section('\t', 0, 0);
      if (!a->isSeparator()) names << name;
      if (name == "Back") back = a;
      if (name == "History...") history = a;
    }
    QCOMPARE(names, QStringList({"Reset points", "Copy", "Save as...", "Open...", "Back", "Forward",
                                 "History...", "Save for plotter...", "Variations..."}));
    back->trigger();
    QCoreApplication::processEvents();  // entries run after the menu has closed
    QCOMPARE(Listing(form), first);
    QCOMPARE(Slider(form, "OC_TB1")->value(), 600);
    history->trigger();
    QCoreApplication::processEvents();
    QVERIFY(form.historyWindow() && form.historyWindow()->isVisible());
  }

  void historyWindowMakesThumbnailsOnlyForWhatItShows() {
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.PageControl1->setCurrentIndex(9);  // Web: quick to draw
    QSlider* count = Slider(form, "Web1_1");
    for (int i = 0; i < 1100; ++i) count->setValue(1 + i % 100);
    QCOMPARE(form.history().size(), DrawingHistory::kDefaultMaxEntries);
    Key(form, Qt::Key_H, Qt::ControlModifier);
    HistoryWindow* window = form.historyWindow();
    QVERIFY(window && window->isVisible());
    QVERIFY(!window->isModal());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    QVERIFY(window->model()->thumbnailsMade() > 0);
    QVERIFY(window->model()->thumbnailsMade() < 100);
    // The newest drawing is first; clicking the third brings back the third newest.
    QCOMPARE(window->model()->rowCount(), 1000);
    const std::size_t third = form.history().size() - 3;
    const int wanted = 1 + (1099 - 2) % 100;
    const QRect rect = window->view()->visualRect(window->model()->index(2));
    QTest::mouseClick(window->view()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(form.history().currentIndex(), third);
    QCOMPARE(count->value(), wanted);
  }
};

QTEST_MAIN(KeepingTest)
#include "keeping_uitest.moc"

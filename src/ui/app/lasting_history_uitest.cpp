// The history outlives the window: a window that ends without any orderly shutdown
// leaves every drawing to the next one, whose first picture is unchanged and whose
// Back steps into them. One finished edit is one entry; Back and Forward are enabled
// only where they lead; the history window has its keys and its place; an opened
// drawing keeps the other pages' points; a damaged file never stops the start.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/controls/control_table.h"
#include "ui/app/history_location.h"
#include "ui/app/history_window.h"
#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/square_view_widget.h"
#include "ui/widgets/status_bar_widget.h"
#include "ui/widgets/super_spin_widget.h"

using namespace kalido;

namespace {

QSlider* Slider(TForm1& form, const char* name) { return form.findChild<QSlider*>(name); }

void Drag(PointShapeWidget* point, QPoint by) {
  QTest::mousePress(point, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  const QPointF to(4 + by.x(), 4 + by.y());
  QMouseEvent move(QEvent::MouseMove, to, point->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(point, &move);
  QTest::mouseRelease(point, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4) + by);
}

// A key pressed as the user would: it goes to the window's focus widget.
void Key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key, mods);
}

// Everything that makes the shown drawing and what follows it.
struct Shown {
  PixelImage pixels;
  std::string recipe;
  std::uint32_t seedAfter;
  ControlPoints points;
  QString sliderWeb, sliderRays;
  bool operator==(const Shown&) const = default;
};
Shown ShownIn(TForm1& form) {
  return {form.image1Pixels(),
          form.CurrentRecipe(),
          form.session().random().seed(),
          form.session().points(),
          QString::number(Slider(form, "Web1_1")->value()),
          QString::number(Slider(form, "Rays1_1")->value())};
}

std::size_t ControlIndex(const char* name) {
  return static_cast<std::size_t>(&ControlNamed(name) - AllControls().data());
}

}  // namespace

class LastingHistoryTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString path_;

  std::unique_ptr<TForm1> Open() {
    auto form = std::make_unique<TForm1>();
    form->KeepHistoryIn(path_);
    form->show();
    return form;
  }

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    path_ = dir_.filePath(QString("run-%1/kalido/history.kalido").arg(++runs_));
  }

  void theDataFolderFollowsXdgDataHome() {
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
    QCOMPARE(HistoryFilePath(), dir_.path() + "/kalido/history.kalido");
    qputenv("XDG_DATA_HOME", before);
  }

  void aNewWindowStartsAtTheFirstPictureAndBackGivesThePreviousRun() {
    TForm1 plain;  // no lasting history: the program's first picture
    plain.show();
    const Shown firstPicture = ShownIn(plain);
    std::vector<Shown> made;
    std::size_t madeAt = 0, steps = 0, mapAt = 0;
    ColorMap loadedMap;
    {
      std::unique_ptr<TForm1> form = Open();
      QCOMPARE(ShownIn(*form), firstPicture);
      form->PageControl1->setCurrentIndex(9);  // Web, colours from a loaded colour map
      Slider(*form, "Web1_1")->setValue(6);
      QImage stripes(300, 200, QImage::Format_RGB32);
      for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
          stripes.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x / 20) % 2 ? 255 : 0));
      QGuiApplication::clipboard()->setImage(stripes);
      form->LoadColorMap(PictureSource::Clipboard);
      QVERIFY(form->session().currentPictures().colorMapLoaded);
      form->findChild<QAbstractButton*>("Color_LC3")->click();
      made.push_back(ShownIn(*form));
      mapAt = form->history().currentIndex();
      loadedMap = form->session().colorMap();
      form->PageControl1->setCurrentIndex(2);  // Rays 1, a point dragged
      Drag(form->Point4, {-40, 25});
      Slider(*form, "Rays1_1")->setValue(37);
      made.push_back(ShownIn(*form));
      madeAt = form->history().currentIndex();
      form->PageControl1->setCurrentIndex(11);  // Mosaic reads the clock
      made.push_back(ShownIn(*form));
      steps = form->history().currentIndex() - madeAt;
      // The window goes without closing: no close event, nothing written at the end.
    }
    std::unique_ptr<TForm1> next = Open();
    QCOMPARE(ShownIn(*next), firstPicture);
    QVERIFY(next->backAction()->isEnabled());
    QVERIFY(!next->forwardAction()->isEnabled());
    Key(*next, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ShownIn(*next), made[2]);
    QVERIFY(next->history().at(next->history().currentIndex()).earlierRun);
    for (std::size_t i = 0; i < steps; ++i) Key(*next, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(ShownIn(*next), made[1]);
    QCOMPARE(next->Point4->pos(), QPoint(408 - 40, 208 + 25));
    // And on from there as the earlier run went.
    for (std::size_t i = 0; i < steps; ++i)
      Key(*next, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ShownIn(*next), made[2]);
    QVERIFY(next->RestoreHistoryEntry(madeAt));
    QCOMPARE(ShownIn(*next), made[1]);
    QVERIFY(next->session().colorMap() == loadedMap);
    // The colour map loaded in the earlier run comes back with its drawing.
    QVERIFY(next->RestoreHistoryEntry(mapAt));
    QCOMPARE(ShownIn(*next), made[0]);
    QVERIFY(next->session().colorMap() == loadedMap);
    QVERIFY(next->session().currentPictures().colorMapLoaded);
    // The first picture comes once, also after several starts without a drawing.
    next.reset();
    Open().reset();
    std::unique_ptr<TForm1> third = Open();
    QCOMPARE(ShownIn(*third), firstPicture);
    third->HistoryBack();
    QCOMPARE(ShownIn(*third), made[2]);
  }

  void oneFinishedEditIsOneEntry() {
    std::unique_ptr<TForm1> form = Open();
    form->PageControl1->setCurrentIndex(1);  // Liss1
    const std::size_t before = form->history().size();
    auto* spin = form->findChild<SuperSpin*>("SS1");
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "1.");
    QCOMPARE(spin->text(), QString("1."));
    // "1" and "1." draw the same: one entry, as it was first drawn.
    QCOMPARE(form->history().size(), before + 1);
    const DrawingSnapshot& entry = form->history().at(form->history().currentIndex()).snapshot;
    QCOMPARE(QString::fromStdString(entry.controls.texts[ControlIndex("SS1")]), QString("1"));
    QTest::keyClicks(spin, "5");
    QCOMPARE(form->history().size(), before + 2);
    // The next run reads the same entries back, and Back brings back the text.
    form.reset();
    std::unique_ptr<TForm1> next = Open();
    next->HistoryBack();
    QCOMPARE(next->findChild<SuperSpin*>("SS1")->text(), QString("1.5"));
    next->HistoryBack();
    QCOMPARE(next->findChild<SuperSpin*>("SS1")->text(), QString("1"));
  }

  void backAndForwardAreEnabledOnlyWhereTheyLead() {
    TForm1 form;
    form.show();
    QVERIFY(!form.backAction()->isEnabled());
    QVERIFY(!form.forwardAction()->isEnabled());
    Slider(form, "OC_TB1")->setValue(90);
    QVERIFY(form.backAction()->isEnabled());
    QVERIFY(!form.forwardAction()->isEnabled());
    QVERIFY(form.HistoryBack());
    QVERIFY(!form.backAction()->isEnabled());
    QVERIFY(form.forwardAction()->isEnabled());
    QVERIFY(form.HistoryForward());
    QVERIFY(!form.forwardAction()->isEnabled());
    form.ClearHistory();
    QVERIFY(!form.backAction()->isEnabled());
  }

  void theHistoryWindowHasItsKeysAndOpensBesideTheSquare() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Slider(form, "OC_TB1")->setValue(90);
    QTest::keyClick(form.windowHandle(), Qt::Key_H, Qt::ControlModifier);
    HistoryWindow* history = form.historyWindow();
    QVERIFY(history && history->isVisible());
    const QRect square(form.Image1->mapToGlobal(QPoint(0, 0)), form.Image1->size());
    QVERIFY(!history->frameGeometry().intersects(square));
    const auto text = [](QRect r) {
      return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(form.screen()->availableGeometry().contains(history->frameGeometry()),
             qPrintable(text(history->frameGeometry()) + " outside " +
                        text(form.screen()->availableGeometry())));
    QVERIFY(QTest::qWaitForWindowActive(history));
    const auto pressIn = [&](Qt::Key key, Qt::KeyboardModifiers mods) {
      QTest::keyClick(history->windowHandle(), key, mods);
    };
    pressIn(Qt::Key_Escape, {});
    QVERIFY(!history->isVisible());
    QTest::qWait(300);
    QVERIFY2(form.isVisible(), "Escape that closes the history window keeps the program");
    QTest::keyClick(form.windowHandle(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(history->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(history));
    pressIn(Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!history->isVisible());
    QTest::keyClick(form.windowHandle(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowActive(history));
    pressIn(Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!history->isVisible());
    // Ctrl+H in the main window closes it too.
    form.ShowHistoryWindow();
    QVERIFY(history->isVisible());
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.windowHandle(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!history->isVisible());
  }

  void anOpenedDrawingKeepsTheOtherPagesPoints() {
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(9);  // Web: no points of its own
    Slider(form, "Web1_1")->setValue(4);
    const QByteArray recipe = QByteArray::fromStdString(form.CurrentRecipe());
    form.PageControl1->setCurrentIndex(2);  // Rays 1
    Drag(form.Point4, {-50, 30});
    const QPoint dragged = form.Point4->pos();
    QCOMPARE(dragged, QPoint(408 - 50, 208 + 30));
    form.PageControl1->setCurrentIndex(9);
    QVERIFY(form.OpenRecipe(recipe, "the test's recipe"));
    QCOMPARE(Slider(form, "Web1_1")->value(), 4);
    form.PageControl1->setCurrentIndex(2);
    QCOMPARE(form.Point4->pos(), dragged);
  }

  void clearHistoryKeepsOnlyTheShownDrawing() {
    std::unique_ptr<TForm1> form = Open();
    for (int v : {20, 30, 40}) Slider(*form, "OC_TB1")->setValue(v);
    const Shown shown = ShownIn(*form);
    form->ShowHistoryWindow();
    QCOMPARE(form->historyWindow()->model()->rowCount(), 4);
    form->ClearHistory();
    QCOMPARE(form->history().size(), std::size_t{1});
    QCOMPARE(form->historyWindow()->model()->rowCount(), 1);
    form.reset();
    std::unique_ptr<TForm1> next = Open();
    QCOMPARE(next->history().size(), std::size_t{2});  // the kept one and the first picture
    next->HistoryBack();
    QCOMPARE(ShownIn(*next), shown);
    QVERIFY(!next->backAction()->isEnabled());
  }

  void aDamagedFileIsSetAsideAndTheStartGoesOn() {
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    QFile junk(path_);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // A sound header, then bytes that are no record.
    static const char kBytes[] = "KALIDO HIST\x1a\x01\x00\x00\x00 and then nothing of sense";
    junk.write(kBytes, sizeof kBytes - 1);
    junk.close();
    std::unique_ptr<TForm1> form = Open();
    QVERIFY2(form->SBar->panelText(0).contains("set aside"), qPrintable(form->SBar->panelText(0)));
    QVERIFY(QFile::exists(path_ + ".damaged"));
    QCOMPARE(form->history().size(), std::size_t{1});
    Slider(*form, "OC_TB1")->setValue(70);
    const Shown shown = ShownIn(*form);
    form.reset();
    std::unique_ptr<TForm1> next = Open();
    QVERIFY(!next->SBar->panelText(0).contains("set aside"));
    next->HistoryBack();
    QCOMPARE(ShownIn(*next), shown);
  }

 private:
  int runs_ = 0;
};

QTEST_MAIN(LastingHistoryTest)
#include "lasting_history_uitest.moc"

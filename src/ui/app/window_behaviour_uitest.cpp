// The window as a desktop user meets it: keys, the square's menu, the copy
// feedback, the layout of every page and the mask notice, driven by key and mouse
// events that travel Qt's normal delivery path.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>

#include "output/drawing_mime_qt.h"
#include "tests/support/stored_places.h"
#include "ui/app/escape_key_watcher.h"
#include "ui/app/main_window.h"
#include "ui/app/message_routing.h"
#include "ui/app/window_notices.h"
#include "ui/pages/mask_page.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/square_context_menu.h"
#include "ui/widgets/status_bar_widget.h"
#include "ui/widgets/super_spin_widget.h"

using namespace kalido;

namespace {

// Long enough for a release that waits for a repeat's press to count.
constexpr int kAfterReleaseMs = EscapeKeyWatcher::kRepeatWaitMs + 150;

// The widget a key event from the platform reaches first.
QWidget* KeyTarget(QWidget* window) {
  QWidget* popup = QApplication::activePopupWidget();
  if (popup) return popup->focusWidget() ? popup->focusWidget() : popup;
  return window->focusWidget() ? window->focusWidget() : window;
}

// A key event as the platform delivers it, with its time stamp.
void SendKey(QWidget* window, QEvent::Type type, Qt::Key key, unsigned long stamp,
             bool autoRepeat = false, Qt::KeyboardModifiers mods = {}) {
  QKeyEvent event(type, key, mods, QString(), autoRepeat);
  event.setTimestamp(stamp);
  QApplication::sendEvent(KeyTarget(window), &event);
}

// Runs `step` as soon as the event loop turns, e.g. inside a dialog's own loop.
void Soon(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

QByteArray ClipboardData(const char* type) {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  return mime ? mime->data(type) : QByteArray();
}

// The window with a file dialog that a test can reach.
class DialogForm : public TForm1 {
 public:
  QFileDialog* openDialog = nullptr;

 protected:
  QString ChoosePictureFile() override {
    QFileDialog dialog(this, "Open");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    openDialog = &dialog;
    const QString chosen =
        dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : "";
    openDialog = nullptr;
    return chosen;
  }
};

}  // namespace

class WindowBehaviourTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QGuiApplication::clipboard()->clear(); }

  // A held key repeats as release + press pairs with one time stamp each; the
  // platform marks them, or, when the press was not yet queued as the release came,
  // marks neither. Neither kind of pair ends the program, and nor does the release
  // that ends the held stroke: the next stroke of its own does.
  void heldEscapeNeverEndsTheProgram() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    unsigned long stamp = 1000;
    SendKey(&form, QEvent::KeyPress, Qt::Key_Escape, stamp);
    QTest::qWait(660);
    for (int i = 0; i < 33; ++i) {  // 25 repeats a second for the rest of two seconds
      stamp += 40;
      const bool marked = i % 2 == 0;
      SendKey(&form, QEvent::KeyRelease, Qt::Key_Escape, stamp, marked);
      SendKey(&form, QEvent::KeyPress, Qt::Key_Escape, stamp, marked);
      QTest::qWait(40);
      QVERIFY2(form.isVisible(), qPrintable(QString("ended at repeat %1").arg(i)));
    }
    SendKey(&form, QEvent::KeyRelease, Qt::Key_Escape, stamp + 13);
    QTest::qWait(kAfterReleaseMs);
    QVERIFY(form.isVisible());
    SendKey(&form, QEvent::KeyPress, Qt::Key_Escape, stamp + 500);
    SendKey(&form, QEvent::KeyRelease, Qt::Key_Escape, stamp + 580);
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
  }

  // Escape held while it closes a message box, a dialog or a list: the repeats after
  // the delay reach the window (as pairs marked or not, or as presses alone), then the
  // release. None of it ends the program.
  void escapeHeldPastTheRepeatDelayInADialogKeepsTheProgram_data() {
    QTest::addColumn<QString>("repeats");
    QTest::addColumn<int>("heldMs");
    QTest::newRow("unmarked pairs, 0.8 s") << "unmarked pairs" << 800;
    QTest::newRow("unmarked pairs, 1.5 s") << "unmarked pairs" << 1500;
    QTest::newRow("marked pairs, 1.5 s") << "marked pairs" << 1500;
    QTest::newRow("marked presses, 1.5 s") << "marked presses" << 1500;
  }
  void escapeHeldPastTheRepeatDelayInADialogKeepsTheProgram() {
    QFETCH(QString, repeats);
    QFETCH(int, heldMs);
    DialogForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    unsigned long stamp = 5000;
    bool closed = false;
    QGuiApplication::clipboard()->setMimeData([] {
      auto* mime = new QMimeData;
      mime->setData("image/png", "not a picture");
      return mime;
    }());
    Soon([&] {
      QTimer::singleShot(0, qApp, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        SendKey(box, QEvent::KeyPress, Qt::Key_Escape, stamp);  // closes it on the press
        closed = true;
      });
    });
    form.TabSheet12->SpeedButton11->click();  // a message box: the clipboard is no picture
    QVERIFY(closed);
    QVERIFY(!QApplication::activeModalWidget());
    QTest::qWait(660);
    for (int t = 660; t < heldMs; t += 40) {
      stamp += 40;
      if (repeats != "marked presses")
        SendKey(&form, QEvent::KeyRelease, Qt::Key_Escape, stamp, repeats == "marked pairs");
      SendKey(&form, QEvent::KeyPress, Qt::Key_Escape, stamp, repeats != "unmarked pairs");
      QTest::qWait(40);
    }
    SendKey(&form, QEvent::KeyRelease, Qt::Key_Escape, stamp + 17);
    QTest::qWait(kAfterReleaseMs);
    QVERIFY(form.isVisible());
  }

  // A clean press in the window, then a menu or a dialog opens and closes before the
  // release: the stroke is no longer the window's alone.
  void aDialogOrMenuBetweenPressAndReleaseKeepsTheProgram_data() {
    QTest::addColumn<QString>("between");
    QTest::newRow("menu") << "menu";
    QTest::newRow("message box") << "message";
  }
  void aDialogOrMenuBetweenPressAndReleaseKeepsTheProgram() {
    QFETCH(QString, between);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    SendKey(&form, QEvent::KeyPress, Qt::Key_Escape, 7000);
    if (between == "menu") {
      form.squareMenu()->popup(form.mapToGlobal(QPoint(200, 200)));
      QTRY_VERIFY(form.squareMenu()->isVisible());
      form.squareMenu()->close();
      QTRY_VERIFY(!form.squareMenu()->isVisible());
    } else {
      QMessageBox box(QMessageBox::Information, "KALIDO", "A notice", QMessageBox::Ok, &form);
      Soon([&] { box.accept(); });
      box.exec();
    }
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    SendKey(&form, QEvent::KeyRelease, Qt::Key_Escape, 7400);
    QTest::qWait(kAfterReleaseMs);
    QVERIFY(form.isVisible());
    // A stroke of its own afterwards ends it.
    SendKey(&form, QEvent::KeyPress, Qt::Key_Escape, 8000);
    SendKey(&form, QEvent::KeyRelease, Qt::Key_Escape, 8090);
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
  }

  void escapeReleaseEndsUnlessCtrlOrAltIsHeld_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("ends");
    QTest::newRow("plain") << int(Qt::NoModifier) << true;
    QTest::newRow("shift") << int(Qt::ShiftModifier) << true;
    QTest::newRow("ctrl") << int(Qt::ControlModifier) << false;
    QTest::newRow("alt") << int(Qt::AltModifier) << false;
  }
  void escapeReleaseEndsUnlessCtrlOrAltIsHeld() {
    QFETCH(int, modifiers);
    QFETCH(bool, ends);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(form.windowHandle(), Qt::Key_Escape, mods);
    QTest::keyRelease(form.windowHandle(), Qt::Key_Escape, mods);
    QTest::qWait(kAfterReleaseMs);
    QCOMPARE(form.isVisible(), !ends);
  }

  // Escape pressed in a dialog, a message box, an open drop-down list or the
  // square's menu closes that on the press; its release then reaches the window
  // and must not end the program.
  void escapeThatCancelsKeepsTheProgram_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("file dialog") << "dialog";
    QTest::newRow("message box") << "message";
    QTest::newRow("drop-down list") << "dropdown";
    QTest::newRow("square menu") << "menu";
  }
  void escapeThatCancelsKeepsTheProgram() {
    QFETCH(QString, where);
    DialogForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    bool cancelled = false;
    const auto pressEscapeIn = [&](QWidget* w) {
      QVERIFY(w);
      QTest::keyPress(w->windowHandle() ? w->windowHandle() : form.windowHandle(), Qt::Key_Escape);
      cancelled = true;
    };
    if (where == "dialog") {
      Soon([&] { pressEscapeIn(form.openDialog); });
      form.TabSheet12->SpeedButton10->click();
    } else if (where == "message") {
      QGuiApplication::clipboard()->setMimeData([] {
        auto* mime = new QMimeData;
        mime->setData("image/png", "not a picture");
        return mime;
      }());
      Soon([&] {
        // The box is up; Qt's own box, as the user sees it.
        QTimer::singleShot(0, qApp, [&] { pressEscapeIn(QApplication::activeModalWidget()); });
      });
      form.TabSheet12->SpeedButton11->click();
    } else if (where == "dropdown") {
      form.PageControl1->setCurrentIndex(10);
      auto* list = form.findChild<QComboBox*>("Liss2_F");
      // A click on the arrow at its right end opens the list.
      QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
      QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
      pressEscapeIn(QApplication::activePopupWidget());
      QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    } else {
      QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, QPoint(300, 60));
      QTRY_VERIFY(form.squareMenu()->isVisible());
      pressEscapeIn(form.squareMenu());
      QTRY_VERIFY(!form.squareMenu()->isVisible());
    }
    QVERIFY(cancelled);
    QTest::keyRelease(form.windowHandle(), Qt::Key_Escape);
    QTest::qWait(kAfterReleaseMs);
    QVERIFY(form.isVisible());
    // The next stroke in the window itself ends it.
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
  }

  // Ctrl+C and Ctrl+Insert copy what the button copies, wherever the focus is, and
  // say so in the status line; neither redraws nor draws a random number.
  void copyKeysCopyLikeTheButton() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.PageControl1->setCurrentIndex(9);
    form.findChild<QSlider*>("Web1_1")->setValue(5);
    QTest::mouseClick(form.SpeedButton9, Qt::LeftButton);
    const QByteArray svg = ClipboardData(kSvgMime), emf = ClipboardData(kEmfMime);
    QVERIFY(!svg.isEmpty());
    QCOMPARE(form.SBar->panelText(0), QString("Copied: SVG, EMF, PNG"));
    const QImage image =
        qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());

    struct Stroke {
      Qt::Key key;
      const char* focus;
    };
    const Stroke strokes[] = {{Qt::Key_C, "Web1_1"}, {Qt::Key_Insert, "Web1_1"}, {Qt::Key_C, ""}};
    for (const Stroke& s : strokes) {
      QGuiApplication::clipboard()->clear();
      form.SBar->setPanelText(0, "");
      if (*s.focus) form.findChild<QWidget*>(s.focus)->setFocus();
      const int redraws = form.redrawCount();
      const std::uint32_t seed = form.session().random().seed();
      QTest::keyClick(form.windowHandle(), s.key, Qt::ControlModifier);
      QCOMPARE(ClipboardData(kSvgMime), svg);
      QCOMPARE(ClipboardData(kEmfMime), emf);
      QCOMPARE(qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()), image);
      QCOMPARE(form.redrawCount(), redraws);
      QCOMPARE(form.session().random().seed(), seed);
      QCOMPARE(form.SBar->panelText(0), QString("Copied: SVG, EMF, PNG"));
    }
    // The notice goes after a few seconds.
    QTRY_COMPARE_WITH_TIMEOUT(form.SBar->panelText(0), QString(), 8000);
  }

  // In a text field with selected text the keys copy that text; without a
  // selection they copy the drawing.
  void copyKeysInATextField() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.PageControl1->setCurrentIndex(1);
    auto* spin = form.findChild<SuperSpin*>("SS1");
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    spin->selectAll();
    QTest::keyClick(form.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), spin->text());
    QVERIFY(ClipboardData(kSvgMime).isEmpty());
    QCOMPARE(form.SBar->panelText(0), QString());

    spin->findChild<QLineEdit*>()->deselect();
    QTest::keyClick(form.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!ClipboardData(kSvgMime).isEmpty());
  }

  // "Reset points" in the square's menu runs the page's point setup and redraws
  // once; the points' own right-button drags open no menu.
  void resetPointsRestoresThePagesPlaces() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.PageControl1->setCurrentIndex(3);  // Rays 2
    QCOMPARE(form.Point3->pos(), QPoint(220, 100));
    QCOMPARE(form.Point4->pos(), QPoint(440, 200));
    QWindow* w = form.windowHandle();
    // A right drag of Point4 (under the page control) and a left drag of Point3 off
    // the square.
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(444, 204));
    QVERIFY(!form.squareMenu()->isVisible());
    QTest::mouseMove(w, QPoint(520, 120));
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(520, 120));
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(224, 104));
    QTest::mouseMove(w, QPoint(4, 300));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(4, 300));
    QVERIFY(form.Point4->pos() != QPoint(440, 200));
    QVERIFY(form.Point3->pos() != QPoint(220, 100));
    QVERIFY(!form.squareMenu()->isVisible());

    const int redraws = form.redrawCount();
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(300, 400));
    QTRY_VERIFY(form.squareMenu()->isVisible());
    QAction* reset = form.squareMenu()->actions().value(0);
    QVERIFY(reset);
    QCOMPARE(reset->text(), QString("Reset points"));
    QTest::mouseClick(form.squareMenu(), Qt::LeftButton, {},
                      form.squareMenu()->actionGeometry(reset).center());
    QTRY_COMPARE(form.redrawCount(), redraws + 1);
    QCOMPARE(form.Point3->pos(), QPoint(220, 100));
    QCOMPARE(form.Point4->pos(), QPoint(440, 200));
    QVERIFY(form.Point3->isVisible() && form.Point4->isVisible());
    QVERIFY(!form.squareMenu()->isVisible());
    QTest::qWait(50);
    QCOMPARE(form.redrawCount(), redraws + 1);

    // Outside the square there is no such menu.
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(600, 480));
    QTest::qWait(50);
    QVERIFY(!form.squareMenu()->isVisible());
  }

  // Every control with a stored place is at it, and every page shows all of its
  // controls whole inside the page area.
  void everyStoredPlaceHolds() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const StoredPlace& place : StoredPlaces()) {
      const QString name = QString::fromLatin1(place.name.data(), qsizetype(place.name.size()));
      auto* widget = form.findChild<QWidget*>(name);
      QVERIFY2(widget, qPrintable(name));
      QCOMPARE(widget->pos(), QPoint(place.left, place.top));
      if (place.width > 0) QCOMPARE(widget->size(), QSize(place.width, place.height));
    }
    for (PageControl* pages : {form.PageControl1, form.PageControl2}) {
      for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QWidget* page = pages->page(i);
        QCOMPARE(page->size(), pages->pageArea().size());
        for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          QVERIFY2(page->rect().contains(c->geometry()),
                   qPrintable(c->objectName() + " is cut off on " + pages->tabText(i)));
        }
      }
    }
    // The generator tabs keep three rows; the page holds NonOverlap's lowest group
    // (bottom 249) with the same 8-pixel gap below it as above the first.
    QCOMPARE(form.PageControl1->rowCount(), 3);
    QVERIFY(form.PageControl1->pageArea().height() >= 257);
  }

  // A mask that allows no pixel stops Rnd points and Rnd lines; the status line
  // says why while it holds.
  void emptyMaskIsNamedInTheStatusLine() {
    TForm1 form;
    form.show();
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(black);
    form.TabSheet12->SpeedButton11->click();
    QVERIFY(form.session().mask().empty());
    QCOMPARE(form.SBar->panelText(0), QString());

    const auto before = form.session().currentDrawing();
    form.PageControl1->setCurrentIndex(6);  // Rnd points
    QCOMPARE(form.session().currentDrawing(), before);
    QCOMPARE(form.SBar->panelText(0), QString(kMaskAllowsNoPixel));
    form.PageControl1->setCurrentIndex(9);  // Web draws
    QCOMPARE(form.SBar->panelText(0), QString());
    form.PageControl1->setCurrentIndex(7);  // Rnd lines
    QCOMPARE(form.SBar->panelText(0), QString(kMaskAllowsNoPixel));

    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    QGuiApplication::clipboard()->setImage(white);
    form.TabSheet12->SpeedButton11->click();
    QVERIFY(!form.session().mask().empty());
    QCOMPARE(form.SBar->panelText(0), QString());
  }

  // The image readers' warnings stay off the console; other messages pass on.
  void imageReaderWarningsStayOffTheConsole() {
    static QStringList seen;
    seen.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { seen << message; });
    RouteLibraryMessages();
    const QLoggingCategory imageIo("qt.gui.imageio");
    qCWarning(imageIo, "libpng warning: iCCP: known incorrect sRGB profile");
    qCInfo(imageIo, "libpng warning: Interlace handling should be turned on");
    qWarning("a message of the program");
    qInstallMessageHandler(previous);
    QCOMPARE(seen, QStringList{"a message of the program"});
  }

  void windowIconComesFromTheProgram() {
    TForm1 form;
    const QIcon icon = form.windowIcon();
    QVERIFY(!icon.isNull());
    for (int size : {16, 32, 48, 256}) QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
  }
};

QTEST_MAIN(WindowBehaviourTest)
#include "window_behaviour_uitest.moc"

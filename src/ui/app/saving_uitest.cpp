// Saving, opening and copying in the window: saves run in the background on what
// was shown when they were asked for, the status line says what happened, the
// dialogs start where the user was last, a failed save names what failed, and the
// clipboard offers only forms that carry bytes.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engine/drawing/pixel_image.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/page_registry.h"
#include "output/drawing_mime_qt.h"
#include "ui/app/background_save.h"
#include "ui/app/main_window.h"
#include "ui/app/save_places.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/status_bar_widget.h"

using namespace kalido;

namespace {

// The window with its message boxes caught and its save dialog reachable.
class TestForm : public TForm1 {
 public:
  QStringList errors;
  QString ChooseSaveFileNow() {
    int scale = 1;
    return ChooseSaveFile(scale);
  }

 protected:
  void ShowFileError(const QString& message) override { errors << message; }
};

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Status(TForm1& form) { return form.SBar->panelText(0); }

void ShowWeb(TForm1& form, int lines) {
  form.PageControl1->setCurrentIndex(PageIndex(PageId::Web));
  form.findChild<QSlider*>("Web1_1")->setValue(lines);
}

}  // namespace

class SavingTest : public QObject {
  Q_OBJECT

 private slots:
  // The program's settings go to a folder of this test, never the user's.
  void initTestCase() {
    QVERIFY(settingsDir_.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
  }

  void suggestedNamesAreMadeOfPageAndSeed() {
    struct Case {
      const char* caption;
      std::uint32_t seed;
      const char* extension;
      const char* expected;
    };
    const Case cases[] = {
        {"Web", 7, "svg", "web-seed7.svg"},
        {"Rays 1", 0, "png", "rays-1-seed0.png"},
        {"OBJ Fill", 4294967295u, "svg", "obj-fill-seed4294967295.svg"},
        {"NonOverlap", 12, "pdf", "nonoverlap-seed12.pdf"},
        {"  Rnd  points! ", 3, "svg", "rnd-points-seed3.svg"},  // runs of others: one '-'
        {"../etc/passwd", 5, "svg", "etc-passwd-seed5.svg"},    // no folder can come in
        {"a\\b:c*d", 5, "svg", "a-b-c-d-seed5.svg"},
        {"Über", 1, "svg", "ber-seed1.svg"},  // ASCII letters and digits only
        {"", 7, "svg", "drawing-seed7.svg"},
        {"?!", 7, "svg", "drawing-seed7.svg"},
    };
    for (const Case& c : cases)
      QCOMPARE(SuggestedFileName(QString::fromUtf8(c.caption), c.seed, c.extension),
               QString(c.expected));
  }

  void dialogsStartInTheLastFolderWhileItIsOne() {
    const QStringList folders{"/home/u/Pictures", "/home/u", "/mnt/usb"};
    auto isFolder = [&](const QString& p) { return folders.contains(p); };
    struct Case {
      const char* last;
      QStringList fallbacks;
      const char* expected;
    };
    const Case cases[] = {
        {"/mnt/usb", {"/home/u/Pictures", "/home/u"}, "/mnt/usb"},
        {"/mnt/gone", {"/home/u/Pictures", "/home/u"}, "/home/u/Pictures"},
        {"", {"/home/u/Pictures", "/home/u"}, "/home/u/Pictures"},
        {"/mnt/gone", {"/nowhere", "/home/u"}, "/home/u"},
        {"/mnt/gone", {"", "/home/u"}, "/home/u"},
        {"/mnt/gone", {"/nowhere"}, "/nowhere"},  // nothing better: the first fallback
    };
    for (const Case& c : cases)
      QCOMPARE(StartFolder(c.last, c.fallbacks, isFolder), QString(c.expected));
  }

  void saveFailuresNameTheFolderWhenTheFolderIsTheProblem() {
    const QString fileMessage = "Could not save \"x.svg\": Permission denied";
    struct Case {
      FolderState state;
      const char* expected;
    };
    const Case cases[] = {
        {FolderState::Missing, "Could not save \"x.svg\": the folder \"/a/b\" does not exist."},
        {FolderState::NotAFolder, "Could not save \"x.svg\": \"/a/b\" is not a folder."},
        {FolderState::NotWritable,
         "Could not save \"x.svg\": the folder \"/a/b\" is not writable."},
        {FolderState::Usable, "Could not save \"x.svg\": Permission denied"},
    };
    for (const Case& c : cases)
      QCOMPARE(SaveFailureMessage("/a/b/x.svg", c.state, fileMessage), QString(c.expected));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile plain(dir.filePath("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(dir.path()).mkdir("taken.svg"));
    QCOMPARE(StateOfFolder(dir.path()), FolderState::Usable);
    QCOMPARE(StateOfFolder(dir.filePath("missing")), FolderState::Missing);
    QCOMPARE(StateOfFolder(dir.filePath("plain.txt")), FolderState::NotAFolder);

    // In the window: the message box and the status line say it; nothing is left.
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    struct Save {
      QString path;
      QString says;
      QString notSays;
    };
    const Save saves[] = {
        {dir.filePath("missing/deeper/x.svg"),
         QString("the folder \"%1\" does not exist").arg(dir.filePath("missing/deeper")), ""},
        {dir.filePath("plain.txt/x.png"),
         QString("\"%1\" is not a folder").arg(dir.filePath("plain.txt")), ""},
        // The folder is fine, the file is not: the file is named, not the folder.
        {dir.filePath("taken.svg"), "\"taken.svg\"", "folder"},
    };
    for (const Save& s : saves) {
      form.errors.clear();
      QVERIFY(!form.SaveDrawing(s.path));
      QCOMPARE(form.errors.size(), 1);
      QVERIFY2(form.errors.front().contains(s.says), qPrintable(form.errors.front()));
      if (!s.notSays.isEmpty())
        QVERIFY2(!form.errors.front().contains(s.notSays), qPrintable(form.errors.front()));
      QCOMPARE(Status(form), form.errors.front());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"plain.txt", "taken.svg"}));
  }

  // A background save writes the drawing shown when it was asked for, whatever the
  // window draws meanwhile; while it runs the busy cursor and the status line say
  // so, and at the end the status line says what was saved where.
  void backgroundSaveWritesWhatWasShownWhenAsked() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ShowWeb(form, 7);
    const QByteArray expected =
        QByteArray::fromStdString(WriteSvg(*form.session().currentDrawing(), form.CurrentRecipe()));
    const QString path = dir.filePath("web.svg");
    QVERIFY(form.SaveDrawingInBackground(path));
    QVERIFY(form.saver()->busy());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QCOMPARE(Status(form), QString("Saving \"web.svg\" (SVG)..."));
    form.findChild<QSlider*>("Web1_1")->setValue(30);  // the window goes on drawing
    QTRY_VERIFY(!form.saver()->busy());
    QCOMPARE(ReadFile(path), expected);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(Status(form),
             QString("Saved \"web.svg\" (SVG) in %1").arg(QDir::toNativeSeparators(dir.path())));
    QVERIFY(form.errors.isEmpty());
    // Nothing but the file: the temporary one was renamed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("web.svg"));
  }

  // The 4400 x 4400 PNG made in the background is the direct save's, byte for byte;
  // a second save asked for meanwhile waits its turn and is made too.
  void backgroundPngIsTheDirectSavesAndSavesQueueUp() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ShowWeb(form, 12);
    const QString direct = dir.filePath("direct.png"), big = dir.filePath("big.png"),
                  small = dir.filePath("small.svg");
    QVERIFY(form.SaveDrawing(direct, 10));
    QCOMPARE(Status(form), QString("Saved \"direct.png\" (PNG 4400 x 4400) in %1")
                               .arg(QDir::toNativeSeparators(dir.path())));
    QVERIFY(form.SaveDrawingInBackground(big, 10));
    const QByteArray svg =
        QByteArray::fromStdString(WriteSvg(*form.session().currentDrawing(), form.CurrentRecipe()));
    QVERIFY(form.SaveDrawingInBackground(small));
    QCOMPARE(form.saver()->waiting(), 1);
    QVERIFY2(Status(form).startsWith("Saving \"big.png\" (PNG 4400 x 4400)"),
             qPrintable(Status(form)));
    QTRY_VERIFY_WITH_TIMEOUT(!form.saver()->busy(), 120000);
    QVERIFY(form.errors.isEmpty());
    const QByteArray png = ReadFile(big);
    QCOMPARE(QImage::fromData(png, "PNG").size(), QSize(4400, 4400));
    QVERIFY(png == ReadFile(direct));
    QCOMPARE(ReadFile(small), svg);
    QCOMPARE(Status(form),
             QString("Saved \"small.svg\" (SVG) in %1").arg(QDir::toNativeSeparators(dir.path())));
  }

  // The save dialog starts in the folder last used, with a name made of the page and
  // the seed; the folder chosen is kept for the next time, also for another run.
  void saveDialogStartsWhereTheUserWasLast() {
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    RememberDialogFolder(first.filePath("old.svg"));
    QCOMPARE(LastDialogFolder(), first.path());
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ShowWeb(form, 9);
    const std::uint32_t seed = form.session().currentRun().seedBefore;
    const QString start = first.filePath(QString("web-seed%1.svg").arg(seed));
    QCOMPARE(form.SaveDialogStartPath(), start);

    QString shownFolder, shownName;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      shownFolder = dialog->directory().absolutePath();
      shownName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
      dialog->setDirectory(second.path());
      dialog->selectFile(second.filePath("chosen.svg"));
      static_cast<QDialog*>(dialog)->accept();  // public in QDialog
    });
    QCOMPARE(form.ChooseSaveFileNow(), second.filePath("chosen.svg"));
    QCOMPARE(shownFolder, first.path());
    QCOMPARE(shownName, QString("web-seed%1.svg").arg(seed));
    QCOMPARE(LastDialogFolder(), second.path());
    // Kept in the settings file, not only in this process.
    QSettings settings("kalido", "kalido");
    QVERIFY(QFile::exists(settings.fileName()));
    QVERIFY(settings.fileName().startsWith(settingsDir_.path()));
    // A kept folder that is gone: the pictures folder or home instead.
    RememberDialogFolder(first.filePath("x/y.svg"));
    QVERIFY(!form.SaveDialogStartPath().startsWith(first.path() + "/x"));
  }

  // Open says in the status line what it opened: the file and the drawing's page
  // and seed.
  void openSaysWhatItOpened() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("rays.svg");
    std::uint32_t seed = 0;
    {
      TestForm form;
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      form.PageControl1->setCurrentIndex(PageIndex(PageId::Rays2));
      seed = form.session().currentRun().seedBefore;
      QVERIFY(form.SaveDrawing(path));
    }
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.OpenRecipePath(path);
    QVERIFY(form.errors.isEmpty());
    QCOMPARE(Status(form), QString("Opened \"rays.svg\": Rays 2, seed %1").arg(seed));
  }

  // Every form the clipboard lists carries bytes; the text is the recipe (the same
  // as the SVG's metadata); the image is offered as PNG and BMP files of the
  // 440 x 440 display, not as Qt's own image, which X11 would offer in every
  // format Qt reads, GIF and the X bitmap atoms among them, all empty.
  void clipboardFormsAllCarryBytes() {
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ShowWeb(form, 5);
    QTest::mouseClick(form.SpeedButton9, Qt::LeftButton);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QCOMPARE(mime->formats(),
             QStringList({kSvgMime, kEmfMime, kEmfOfficeMime, kPngMime, kBmpMime, kTextMime}));
    for (const QString& format : mime->formats())
      QVERIFY2(!mime->data(format).isEmpty(), qPrintable(format));
    const std::string recipe = form.CurrentRecipe();
    QVERIFY(QByteArray::fromStdString(recipe).startsWith("kalido-render "));
    QCOMPARE(mime->text(), QString::fromStdString(recipe));
    QVERIFY(mime->data(kSvgMime).contains(QByteArray::fromStdString(recipe)));
    PixelImage pixels;
    RasterizeDrawing(*form.session().currentDrawing(), pixels);
    const QImage display(reinterpret_cast<const uchar*>(pixels.data()), PixelImage::kWidth,
                         PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32);
    for (const char* format : {kPngMime, kBmpMime}) {
      const QImage image =
          QImage::fromData(mime->data(format)).convertToFormat(QImage::Format_RGB32);
      QVERIFY2(image == display, format);
    }
    // In this program the image is still at hand as an image.
    QVERIFY(mime->hasImage());
    QVERIFY(qvariant_cast<QImage>(mime->imageData()) == display);
  }

 private:
  QTemporaryDir settingsDir_;
};

QTEST_MAIN(SavingTest)
#include "saving_uitest.moc"

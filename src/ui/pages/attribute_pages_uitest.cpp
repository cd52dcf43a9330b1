// Window tests of the three attribute pages: line width, colour choice and the mask,
// with pictures loaded from the clipboard and through the file dialog.
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "engine/generators/page_registry.h"
#include "ui/app/main_window.h"
#include "ui/pages/color_page.h"
#include "ui/pages/line_width_page.h"
#include "ui/pages/mask_page.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/square_view_widget.h"

namespace kalido {
namespace {

// The window with the file dialog and the error box replaced by plain values.
class TestForm : public TForm1 {
 public:
  QString nextFile;  // what the dialog "returns"; empty: cancelled
  QStringList errors;

 protected:
  QString ChoosePictureFile() override { return nextFile; }
  void ShowPictureError(const QString& message) override { errors << message; }
};

// Everything a picture load may change.
struct State {
  ColorMap map;
  Mask mask;
  bool maskEmpty;
  int box[4];
  QRect frame;
  int redraws;
  std::optional<Drawing> drawing;
  std::uint32_t seed;
  QImage image2, image3;

  // Members are initialised in the order of their declaration, so `mask` is already copied when
  // `box` reads its bounds. The snapshot holds copies, so later changes to the form do not reach
  // it.
  explicit State(TForm1& f)
      : map(f.session().colorMap()),
        mask(f.session().mask()),
        maskEmpty(f.session().mask().empty()),
        box{mask.left(), mask.top(), mask.right(), mask.bottom()},
        frame(f.Shape1->geometry()),
        redraws(f.redrawCount()),
        drawing(f.session().currentDrawing()),
        seed(f.session().random().seed()),
        image2(f.Image2->image().copy()),
        image3(f.Image3->image().copy()) {}

  // Pixels, emptiness and bounds of the mask are compared separately, so a box measured anew over
  // unchanged pixels counts as a change. The redraw counter and the seed reveal a stray redraw
  // even when both pictures look the same.
  bool operator==(const State& o) const {
    return map == o.map && mask.SamePixels(o.mask) && maskEmpty == o.maskEmpty &&
           std::equal(box, box + 4, o.box) && frame == o.frame && redraws == o.redraws &&
           drawing == o.drawing && seed == o.seed && image2 == o.image2 && image3 == o.image3;
  }
};

// The buffer writes straight into `bytes`, so the array holds the whole encoded file once save()
// returns. The tests cut or patch these bytes to build damaged pictures.
QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// Left half dark (black above, red below), right half light (white, yellow).
QImage HalfDark() {
  // Four different colours show which source pixel a target pixel came from. Red and yellow also
  // make the mask loader choose between black and white.
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(0, 0, 0));
  image.setPixel(1, 0, qRgb(255, 255, 255));
  image.setPixel(0, 1, qRgb(255, 0, 0));
  image.setPixel(1, 1, qRgb(255, 255, 0));
  return image;
}

// Takes coordinates of the view's image, not of the widget, and converts the pixel so that it
// compares with kRed or Sample(). A Colour keeps red in its low byte: yellow is 0x00FFFF and blue
// 0xFF0000.
Colour ShownAt(const SquareView* view, int x, int y) {
  return FromPixel(view->image().pixel(x, y));
}

}  // namespace

// The tests build their own forms, so what they share is the clipboard and the temporary folder. A
// test that loads from the clipboard must therefore fill or clear it first.
class AttributePagesTest : public QObject {
  Q_OBJECT

 private:
  // Lives as long as the test object, because the data function writes files whose paths the test
  // function opens later.
  QTemporaryDir dir_;

  // Returns the full path. The QFile closes when it goes out of scope, so the bytes are on disk
  // before a form opens the file; an existing file of that name is overwritten.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a test file");
    file.write(bytes);
    return file.fileName();
  }

  // The Web page with "Random" line colours: every redraw draws numbers and
  // records a new drawing, so a stray redraw shows.
  static void UseWebWithRandomColours(TestForm& form) {
    // The page is chosen before the colour button is clicked, so that the redraw from the click
    // already runs the Web page and records a drawing.
    form.PageControl1->setCurrentIndex(PageIndex(PageId::Web));
    form.TabSheet22->Color_LC2->click();
    QVERIFY(form.session().currentDrawing().has_value());
  }

 private slots:
  void startUpState() {
    TestForm form;
    QCOMPARE(form.PageControl2->currentIndex(), 1);
    QCOMPARE(form.PageControl2->count(), 3);
    QCOMPARE(form.PageControl2->tabText(0), QString("Line Width"));
    QCOMPARE(form.PageControl2->tabText(1), QString("Color"));
    QCOMPARE(form.PageControl2->tabText(2), QString("Mask"));
    QCOMPARE(form.PageControl2->page(0)->objectName(), QString("TabSheet6"));
    QCOMPARE(form.PageControl2->page(1)->objectName(), QString("TabSheet22"));
    QCOMPARE(form.PageControl2->page(2)->objectName(), QString("TabSheet12"));
    // FormCreate's LW_CB1Click hid the label and the slider.
    LineWidthPage* lw = form.TabSheet6;
    // isHidden() reports the widget's own state and so works here, where the window is never
    // shown; isVisible() would be false for every child.
    QVERIFY(lw->LW_L1->isHidden());
    QVERIFY(lw->LW_1->isHidden());
    QVERIFY(!lw->LW_CB1->isChecked());
    QCOMPARE(lw->LW_L1->text(), QString("Max. line width"));
    QCOMPARE(lw->LW_1->value(), 4);
    QCOMPARE(lw->LW_1->minimum(), 1);
    QCOMPARE(lw->LW_1->maximum(), 32);
    QCOMPARE(lw->LW_CB1->text(), QString("Line width depends of length"));
    ColorPage* color = form.TabSheet22;
    QVERIFY(color->Color_LC1->isChecked());
    QVERIFY(color->Color_FC1->isChecked());
    QCOMPARE(color->Color_LC4->text(), QString("Rnd Color Map"));
    QCOMPARE(color->GroupBox2->title(), QString("Fill color"));
    QCOMPARE(color->SpeedButton15->toolTip(), QString("Get color map from clipboard"));
    MaskPage* mask = form.TabSheet12;
    QVERIFY(!mask->Mask_CB1->isChecked());
    QVERIFY(!mask->Mask_CB2->isChecked());
    QVERIFY(!mask->Mask_CB2->isEnabled());
    QCOMPARE(mask->SpeedButton10->text(), QString("From File"));
    QCOMPARE(mask->SpeedButton10->toolTip(), QString("Get mask from file"));
    // This is the frame before any measurement. Measuring the black square of the default mask
    // gives a size of 338 instead of 340, so the two states can be told apart.
    QCOMPARE(form.Shape1->geometry(), QRect(66, 66, 340, 340));
    // The default pictures are shown in their views.
    QCOMPARE(ShownAt(form.Image3, 50, 50), kRed);
    QCOMPARE(ShownAt(form.Image3, 439, 0), kWhite);
    // The black square of the default mask starts at 50, so (50, 50) is its first corner pixel and
    // (49, 49) is still white.
    QCOMPARE(ShownAt(form.Image2, 50, 50), kBlack);
    QCOMPARE(ShownAt(form.Image2, 49, 49), kWhite);
  }

  void lineWidthControls() {
    TestForm form;
    LineWidthPage* lw = form.TabSheet6;
    const int redraws = form.redrawCount();
    // One click must both show the label with its slider and cause a single redraw; the second
    // click below undoes the first and redraws once more.
    lw->LW_CB1->click();
    QVERIFY(lw->LW_CB1->isChecked());
    QVERIFY(!lw->LW_L1->isHidden());
    QVERIFY(!lw->LW_1->isHidden());
    QCOMPARE(form.redrawCount(), redraws + 1);
    lw->LW_CB1->click();
    QVERIFY(!lw->LW_CB1->isChecked());
    QVERIFY(lw->LW_L1->isHidden());
    QVERIFY(lw->LW_1->isHidden());
    QCOMPARE(form.redrawCount(), redraws + 2);
    // The slider starts at 4, so 7 is a real change and valueChanged fires; setting 4 again would
    // emit nothing. The redraw is expected although the slider is hidden by now.
    lw->LW_1->setValue(7);
    // The number appears in the caption from the first change on, and the space after it is part
    // of the expected text.
    QCOMPARE(lw->LW_L1->text(), QString("Max. line width = 7 "));
    QCOMPARE(form.redrawCount(), redraws + 3);
  }

  void colourButtonsRedrawOncePerClick() {
    TestForm form;
    ColorPage* color = form.TabSheet22;
    int redraws = form.redrawCount();
    // None of these three is checked at the start. The order puts a fill click between two line
    // clicks, and both line clicks take the mark from a partner, which must not add a second
    // redraw.
    for (QRadioButton* b : {color->Color_LC3, color->Color_FC4, color->Color_LC2}) {
      b->click();
      QVERIFY(b->isChecked());
      QCOMPARE(form.redrawCount(), ++redraws);
    }
    // LC1 lost its mark to LC3 and LC3 to LC2, while FC1 lost its own to FC4: the two groups work
    // independently.
    QVERIFY(!color->Color_LC1->isChecked());
    QVERIFY(!color->Color_LC3->isChecked());
    QVERIFY(!color->Color_FC1->isChecked());
  }

  void maskCheckBoxesMeasureAndEnableInvert() {
    TestForm form;
    MaskPage* page = form.TabSheet12;
    const int redraws = form.redrawCount();
    page->Mask_CB1->click();  // mask on: white allowed
    QVERIFY(page->Mask_CB2->isEnabled());
    // The frame lies 16 pixels right of and below the measured box, and its size is right minus
    // left. White spans 1..438, so it starts at 1 + 16 = 17 and is 438 - 1 = 437 wide.
    QCOMPARE(form.Shape1->geometry(), QRect(17, 17, 437, 437));
    QCOMPARE(form.redrawCount(), redraws + 1);
    page->Mask_CB2->click();  // inverted: black allowed
    // Black spans 50..388: the frame starts at 50 + 16 = 66 and measures 388 - 50 = 338.
    QCOMPARE(form.Shape1->geometry(), QRect(66, 66, 338, 338));
    QCOMPARE(form.session().mask().left(), 50);
    QCOMPARE(form.session().mask().bottom(), 388);
    QCOMPARE(form.redrawCount(), redraws + 2);
    page->Mask_CB1->click();  // off: "Invert mask" keeps its mark and is still read
    QVERIFY(!page->Mask_CB2->isEnabled());
    QVERIFY(page->Mask_CB2->isChecked());
    QCOMPARE(form.Shape1->geometry(), QRect(66, 66, 338, 338));
    QCOMPARE(form.redrawCount(), redraws + 3);
    // The frame is seen on the "Placement Mask" view only.
    form.TabSet1->setCurrentIndex(2);
    QVERIFY(!form.Shape1->isHidden());
    form.TabSet1->setCurrentIndex(0);
    QVERIFY(form.Shape1->isHidden());
  }

  void clipboardPngLoadsColourMapAndMask() {
    TestForm form;
    UseWebWithRandomColours(form);
    // Encoding and decoding again gives the clipboard a picture that really went through PNG,
    // which keeps the four colours exact.
    const QImage png = QImage::fromData(Encode(HalfDark(), "PNG"), "PNG");
    QVERIFY(!png.isNull());
    QGuiApplication::clipboard()->setImage(png);

    // Taken after the Web page is set up, since that step redraws and uses random numbers itself.
    State before(form);
    form.TabSheet22->SpeedButton15->click();
    // A reference into the session, so it shows the map after the click, while before.map keeps
    // the old one.
    const ColorMap& map = form.session().colorMap();
    // Source column floor(x * 2 / 439): 0 up to x = 219, 1 from x = 220.
    QCOMPARE(map.Sample(0, 0), kBlack);
    // 219 * 2 / 439 is 438 / 439 and rounds down to column 0; 220 * 2 / 439 is 440 / 439 and gives
    // column 1. Rows follow the same rule.
    QCOMPARE(map.Sample(219, 219), kBlack);
    QCOMPARE(map.Sample(220, 0), kWhite);
    QCOMPARE(map.Sample(0, 220), kRed);
    QCOMPARE(map.Sample(438, 438), Colour(0x00FFFF));  // yellow
    // The picture is stretched over 0..438. Column and row 439 lie outside it and are expected to
    // be white, whatever the source holds.
    QCOMPARE(map.Sample(439, 439), kWhite);
    QCOMPARE(map.Sample(100, 439), kWhite);
    QCOMPARE(ShownAt(form.Image3, 0, 220), kRed);
    QCOMPARE(form.redrawCount(), before.redraws + 1);
    // With random line colours the redraw records a different drawing, which proves that the page
    // ran again and not just the counter.
    QVERIFY(form.session().currentDrawing() != before.drawing);
    // Loading the colour map must leave the mask alone.
    QVERIFY(form.session().mask().SamePixels(before.mask));
    QVERIFY(form.errors.isEmpty());

    form.TabSheet12->SpeedButton11->click();
    const Mask& mask = form.session().mask();
    QCOMPARE(mask.PixelAt(0, 0), kBlack);
    QCOMPARE(mask.PixelAt(219, 300), kBlack);  // red is nearer to black
    QCOMPARE(mask.PixelAt(220, 0), kWhite);
    QCOMPARE(mask.PixelAt(438, 438), kWhite);  // yellow is nearer to white
    // Row 439 is white here too, although the source pixel above it is dark.
    QCOMPARE(mask.PixelAt(0, 439), kWhite);
    QCOMPARE(ShownAt(form.Image2, 219, 300), kBlack);
    // Measured at once: white pixels in 1..438 lie in x 220..438, y 1..438.
    QCOMPARE(form.Shape1->geometry(), QRect(236, 17, 218, 437));
    // Two loads give two redraws in all. The frame has moved although the mask check box was never
    // clicked, so a mask load measures by itself.
    QCOMPARE(form.redrawCount(), before.redraws + 2);
    QVERIFY(form.errors.isEmpty());
  }

  void clipboardWithoutImageChangesNothing() {
    TestForm form;
    UseWebWithRandomColours(form);
    QGuiApplication::clipboard()->setText("no picture here");
    // The snapshot includes the redraw count, so the comparison below also fails if one of the
    // clicks merely redraws.
    const State before(form);
    form.TabSheet22->SpeedButton15->click();
    form.TabSheet12->SpeedButton11->click();
    QVERIFY(State(form) == before);
    QVERIFY(form.errors.isEmpty());
  }

  // Odd offers on the clipboard. "Clipbrd" loads whatever image it can decode into
  // the map and the mask; without an image it does nothing at all; an image that
  // cannot be decoded, or that claims an absurd size, is reported and changes
  // nothing, and is refused from its header alone.
  void clipboardOddOffers_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("outcome");    // "nothing", "error" or "loaded"
    QTest::addColumn<quint32>("mapColour");  // map pixel (0, 0) after a load
    QTest::addColumn<quint32>("maskColour");
    QTest::newRow("cleared") << "cleared"
                             << "nothing" << 0u << 0u;
    QTest::newRow("text only") << "text"
                               << "nothing" << 0u << 0u;
    QTest::newRow("SVG only") << "svg"
                              << "nothing" << 0u << 0u;
    // A single source pixel fills the whole stretched area. Green is nearer to white than to
    // black, hence the white mask.
    QTest::newRow("1 x 1") << "1x1"
                           << "loaded" << quint32(0x00FF00) << quint32(kWhite);
    // The pixels hold black with zero alpha, yet the map must become white: transparent areas
    // count as white and not as the colour stored in them.
    QTest::newRow("clear pixels") << "alpha"
                                  << "loaded" << quint32(kWhite) << quint32(kWhite);
    // The gray value 0x20 must come back from 16 bits as 0x20 in all three channels, and it is
    // dark enough for a black mask.
    QTest::newRow("16-bit gray") << "gray16"
                                 << "loaded" << quint32(0x202020) << quint32(kBlack);
    // The colour table's single entry is pure blue, which a Colour holds in its high byte as
    // 0xFF0000.
    QTest::newRow("indexed") << "indexed"
                             << "loaded" << quint32(0xFF0000) << quint32(kBlack);
    QTest::newRow("garbage PNG") << "garbage"
                                 << "error" << 0u << 0u;
    QTest::newRow("PNG claiming 30000 x 30000") << "huge"
                                                << "error" << 0u << 0u;
  }

  void clipboardOddOffers() {
    QFETCH(QString, what);
    QFETCH(QString, outcome);
    QFETCH(quint32, mapColour);
    QFETCH(quint32, maskColour);
    // The unique_ptr owns the data until release() hands it to the clipboard, which takes
    // ownership in setMimeData(). In the "cleared" case nothing is handed over and the object is
    // deleted here.
    auto mime = std::make_unique<QMimeData>();
    if (what == "text") {
      mime->setText("hello");
    } else if (what == "svg") {
      mime->setData("image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    } else if (what == "1x1") {
      QImage image(1, 1, QImage::Format_RGB32);
      image.fill(qRgb(0, 255, 0));
      mime->setImageData(image);
    } else if (what == "alpha") {
      QImage image(3, 3, QImage::Format_ARGB32);
      image.fill(qRgba(0, 0, 0, 0));
      mime->setImageData(image);
    } else if (what == "gray16") {
      QImage image(2, 2, QImage::Format_Grayscale16);
      image.fill(QColor(0x20, 0x20, 0x20));
      mime->setImageData(image);
    } else if (what == "indexed") {
      QImage image(2, 2, QImage::Format_Indexed8);
      image.setColorTable({qRgb(0, 0, 255)});
      image.fill(0);
      mime->setImageData(image);
    } else if (what == "garbage") {
      // The type promises a PNG but the bytes are none, so the offer counts as an image that
      // cannot be decoded, not as a missing one.
      mime->setData("image/png", QByteArray(1000, '\x5A'));
    } else if (what == "huge") {
      // A valid 4 x 4 PNG whose header claims 30000 x 30000: 3.6 GB as pixels.
      QImage small(4, 4, QImage::Format_Mono);
      small.fill(0);
      QByteArray png = Encode(small, "PNG");
      // In a PNG the width starts at byte 16 and the height at byte 20, both with the high byte
      // first. 30000 is 0x7530, so the loop writes 00 00 75 30 into each field.
      for (int field : {16, 20})
        for (int i = 0; i < 4; ++i) png[field + i] = char((30000 >> (8 * (3 - i))) & 0xFF);
      mime->setData("image/png", png);
    }
    if (what == "cleared")
      QGuiApplication::clipboard()->clear();
    else
      QGuiApplication::clipboard()->setMimeData(mime.release());

    TestForm form;
    UseWebWithRandomColours(form);
    form.TabSheet12->Mask_CB1->click();  // a measured box and a placed frame
    const State before(form);
    form.TabSheet22->SpeedButton15->click();
    form.TabSheet12->SpeedButton11->click();
    if (outcome == "loaded") {
      // The pictures of the "loaded" rows have one colour throughout, so the first and the last
      // stretched pixel must agree, while 439 stays white.
      QCOMPARE(form.session().colorMap().Sample(0, 0), Colour(mapColour));
      QCOMPARE(form.session().colorMap().Sample(438, 438), Colour(mapColour));
      QCOMPARE(form.session().colorMap().Sample(439, 439), kWhite);
      QCOMPARE(form.session().mask().PixelAt(0, 0), Colour(maskColour));
      QCOMPARE(form.session().mask().PixelAt(438, 438), Colour(maskColour));
      QCOMPARE(form.redrawCount(), before.redraws + 2);
      QVERIFY(form.errors.isEmpty());
      // A loaded picture changes the state on purpose, so these rows must not reach the comparison
      // below.
      return;
    }
    QVERIFY(State(form) == before);
    // Both buttons were clicked, the colour map's and the mask's, so a bad picture is reported
    // twice.
    const QStringList expectedErrors =
        outcome == "error" ? QStringList{"Bitmap image is not valid", "Bitmap image is not valid"}
                           : QStringList{};
    QCOMPARE(form.errors, expectedErrors);
  }

  void failedFileChangesNothing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString invalid = "Bitmap image is not valid";
    const QByteArray png = Encode(HalfDark(), "PNG");
    // A 100 x 100 picture with 3 bytes per pixel needs 30000 bytes after the 54 header bytes.
    // Keeping 3000 leaves 10 of the 100 rows the header promises.
    QByteArray lyingBmp = Encode(QImage(100, 100, QImage::Format_RGB888), "BMP").left(54 + 3000);
    QByteArray hugeBmp = Encode(QImage(4, 4, QImage::Format_RGB888), "BMP");
    // BMP stores numbers with the low byte first: 100000 is 0x000186A0, hence A0 86 01 00. The
    // width is at byte 18 and the height at byte 22.
    const char side[4] = {char(0xA0), char(0x86), 0x01, 0x00};  // 100000
    hugeBmp.replace(18, 4, side, 4).replace(22, 4, side, 4);
    // The content is a valid PNG, so the extension alone must cause this error.
    QTest::newRow("unknown extension")
        << WriteFile("picture.txt", png) << "Unknown picture file extension (.txt)";
    QTest::newRow("zero bytes") << WriteFile("empty.png", {}) << invalid;
    // The 20 bytes cut off are the closing IEND chunk of 12 bytes and the 8 bytes before it.
    QTest::newRow("truncated png") << WriteFile("cut.png", png.left(png.size() - 20)) << invalid;
    QTest::newRow("bmp header lies") << WriteFile("lying.bmp", lyingBmp) << invalid;
    QTest::newRow("huge declared size") << WriteFile("huge.bmp", hugeBmp) << invalid;
    // This path is never written, so opening it fails; the message is the same as for a damaged
    // picture.
    QTest::newRow("missing file") << dir_.filePath("gone.bmp") << invalid;
  }

  void failedFileChangesNothing() {
    QFETCH(QString, path);
    QFETCH(QString, message);
    TestForm form;
    UseWebWithRandomColours(form);
    form.TabSheet12->Mask_CB1->click();  // a measured box and a placed frame
    form.nextFile = path;
    // The same path goes through both loaders. The snapshot is taken again and the error list
    // emptied for each button, so that one loader's result cannot hide the other's, and a failure
    // prints the button's name.
    for (QToolButton* button : {form.TabSheet22->SpeedButton14, form.TabSheet12->SpeedButton10}) {
      const State before(form);
      form.errors.clear();
      button->click();
      QCOMPARE(form.errors, QStringList{message});
      QVERIFY2(State(form) == before, qPrintable(button->objectName()));
    }
  }

  void iconsAndMetafilesRedrawWithoutChange() {
    // The upper-case "WMF" checks that the extension is recognised regardless of case.
    for (const char* name : {"icon.ico", "drawing.emf", "drawing.WMF"}) {
      TestForm form;
      UseWebWithRandomColours(form);
      // The content is no picture in any format, yet no error is expected: for these extensions
      // the bytes must not be decoded.
      form.nextFile = WriteFile(name, "not parsed");
      const State before(form);
      form.TabSheet22->SpeedButton14->click();
      QCOMPARE(form.session().colorMap(), before.map);
      QCOMPARE(form.redrawCount(), before.redraws + 1);
      // The mask is unchanged but measured (it never was before) and redrawn.
      form.TabSheet12->SpeedButton10->click();
      QVERIFY(form.session().mask().SamePixels(before.mask));
      // The white area of the default mask spans 1..438, which gives 1 + 16 = 17 and 438 - 1 =
      // 437.
      QCOMPARE(form.Shape1->geometry(), QRect(17, 17, 437, 437));
      QCOMPARE(form.redrawCount(), before.redraws + 2);
      QVERIFY(form.errors.isEmpty());
    }
  }

  void fileDialogLoadsAndCancelChangesNothing() {
    TestForm form;
    UseWebWithRandomColours(form);
    const State before(form);
    // An empty name stands for a cancelled dialog; both loaders must then do nothing, not even
    // redraw or report an error.
    form.nextFile.clear();  // cancelled
    form.TabSheet22->SpeedButton14->click();
    form.TabSheet12->SpeedButton10->click();
    QVERIFY(State(form) == before);

    form.TabSheet12->Mask_CB1->click();
    // Inverting before the load means that the new mask must be measured by its black pixels.
    form.TabSheet12->Mask_CB2->click();  // black allowed
    form.nextFile = WriteFile("half.png", Encode(HalfDark(), "PNG"));
    form.TabSheet12->SpeedButton10->click();
    // Column 100 comes from source column floor(200 / 439) = 0, the dark half, and column 300 from
    // floor(600 / 439) = 1, the light half.
    QCOMPARE(form.session().mask().PixelAt(100, 100), kBlack);
    QCOMPARE(form.session().mask().PixelAt(300, 100), kWhite);
    // Black pixels in 1..438 lie in x 1..219, y 1..438.
    QCOMPARE(form.Shape1->geometry(), QRect(17, 17, 218, 437));
    QVERIFY(form.errors.isEmpty());
  }
};

}  // namespace kalido

// The test class is declared in a .cpp file, so its moc output has to be included after it;
// without that the Q_OBJECT class would not link.
QTEST_MAIN(kalido::AttributePagesTest)
#include "attribute_pages_uitest.moc"

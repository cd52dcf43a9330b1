#include "output/picture_loader_qt.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QLoggingCategory>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

namespace kalido {
namespace {

using Outcome = PictureLoad::Outcome;

QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// Four quadrants: red, green / blue, white.
QImage Quadrants() {
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setPixel(1, 0, qRgb(0, 255, 0));
  image.setPixel(0, 1, qRgb(0, 0, 255));
  image.setPixel(1, 1, qRgb(255, 255, 255));
  return image;
}

// A BMP whose header promises 100 x 100 pixels at 24 bits but holds 10 rows.
QByteArray LyingBmp() {
  QByteArray bmp = Encode(QImage(100, 100, QImage::Format_RGB888), "BMP");
  return bmp.left(54 + 10 * 300);
}

// One-bit pictures are quick to make and to store at any size.
QByteArray MonoPng(int width, int height) {
  QImage image(width, height, QImage::Format_Mono);
  image.fill(0);
  return Encode(image, "PNG");
}

std::string Describe(const PictureLoad& p) {
  switch (p.outcome) {
    case Outcome::Bitmap:
      return "bitmap";
    case Outcome::Ignored:
      return "ignored";
    case Outcome::Failed:
      return "failed: " + p.error.toStdString();
  }
  return "";
}

TEST(PictureLoaderTest, DecidesByExtensionAndContents) {
  const QByteArray png = Encode(Quadrants(), "PNG");
  const QByteArray jpeg = Encode(Quadrants(), "JPEG");
  const std::string invalid = "failed: Bitmap image is not valid";
  struct Case {
    const char* fileName;
    QByteArray bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"map.png", png, "bitmap"},
      {"MAP.PNG", png, "bitmap"},
      {"map.bmp", Encode(Quadrants(), "BMP"), "bitmap"},
      {"map.jpg", jpeg, "bitmap"},
      {"map.ppm", Encode(Quadrants(), "PPM"), "bitmap"},
      // Icons and metafiles are not even read.
      {"icon.ico", "not an icon", "ignored"},
      {"Drawing.EMF", "", "ignored"},
      {"drawing.wmf", png, "ignored"},
      {"notes.txt", png, "failed: Unknown picture file extension (.txt)"},
      {"notes.TxT", png, "failed: Unknown picture file extension (.TxT)"},
      {"no_extension", png, "failed: Unknown picture file extension (.)"},
      {"vector.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>",
       "failed: Unknown picture file extension (.svg)"},
      {"empty.png", QByteArray(), invalid},
      {"empty.bmp", QByteArray(), invalid},
      {"truncated.png", png.left(png.size() / 2), invalid},
      {"header_only.png", png.left(40), invalid},
      {"lying.bmp", LyingBmp(), invalid},
      {"garbage.bmp", QByteArray(500, 'x'), invalid},
      // The decoder follows the extension, not the contents.
      {"jpeg_inside.png", jpeg, invalid},
      // Declared larger than 64 megapixels: refused. Exactly 64 megapixels still loads
      // (the reader's default allocation limit alone would refuse it).
      {"huge.png", MonoPng(8200, 8200), invalid},
      {"largest.png", MonoPng(8192, 8192), "bitmap"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(LoadPictureBytes(c.bytes, c.fileName)), c.expected) << c.fileName;
}

TEST(PictureLoaderTest, HugeDeclaredBmpIsRefused) {
  QByteArray bmp = Encode(QImage(4, 4, QImage::Format_RGB888), "BMP");
  // Width and height fields of the info header: 100000 x 100000.
  const char side[4] = {char(0xA0), char(0x86), 0x01, 0x00};
  bmp.replace(18, 4, side, 4);
  bmp.replace(22, 4, side, 4);
  EXPECT_EQ(Describe(LoadPictureBytes(bmp, "huge.bmp")), "failed: Bitmap image is not valid");
}

TEST(PictureLoaderTest, LoadedBitmapKeepsItsPixels) {
  const PictureLoad p = LoadPictureBytes(Encode(Quadrants(), "PNG"), "q.png");
  ASSERT_EQ(p.outcome, Outcome::Bitmap);
  const SourcePicture source = SourceOf(p.image);
  ASSERT_EQ(source.width, 2);
  ASSERT_EQ(source.height, 2);
  EXPECT_EQ(source.colourAt(0, 0), 0x0000FFu);  // red, as 0x00BBGGRR
  EXPECT_EQ(source.colourAt(1, 0), 0x00FF00u);
  EXPECT_EQ(source.colourAt(0, 1), 0xFF0000u);
  EXPECT_EQ(source.colourAt(1, 1), 0xFFFFFFu);
}

TEST(PictureLoaderTest, TranslucentPixelsAreSeenOverWhite) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(0, 0, 0, 0));       // clear: white
  image.setPixel(1, 0, qRgba(255, 0, 0, 128));   // half red over white
  image.setPixel(2, 0, qRgba(10, 20, 30, 255));  // opaque: unchanged
  const SourcePicture source = SourceOf(image);
  EXPECT_EQ(source.colourAt(0, 0), 0xFFFFFFu);
  // Green and blue: (0 * 128 + 255 * 127 + 127) / 255 = 127.
  EXPECT_EQ(source.colourAt(1, 0), 0x7F7FFFu);
  EXPECT_EQ(source.colourAt(2, 0), 0x1E140Au);
}

TEST(PictureLoaderTest, LoadsFilesLikeTheirContents) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return dir.filePath(name);
  };
  const QByteArray png = Encode(Quadrants(), "PNG");
  EXPECT_EQ(Describe(LoadPictureFile(write("good.png", png))), "bitmap");
  EXPECT_EQ(Describe(LoadPictureFile(write("bad.png", png.left(30)))),
            "failed: Bitmap image is not valid");
  EXPECT_EQ(Describe(LoadPictureFile(write("readme.md", png))),
            "failed: Unknown picture file extension (.md)");
  EXPECT_EQ(Describe(LoadPictureFile(dir.filePath("missing.png"))),
            "failed: Bitmap image is not valid");
  EXPECT_EQ(Describe(LoadPictureFile(dir.filePath("missing.ico"))), "ignored");
  // A directory is no picture.
  EXPECT_EQ(Describe(LoadPictureFile(dir.path() + "/sub.png")),
            "failed: Bitmap image is not valid");
}

// A PNG of `width` x `height` one-bit pixels, its header then claiming `claimed`
// pixels on each side: the header alone decides.
QByteArray PngClaiming(int claimed) {
  QByteArray png = MonoPng(4, 4);
  // IHDR width and height, big-endian, at bytes 16..23.
  for (int field : {16, 20})
    for (int i = 0; i < 4; ++i) png[field + i] = char((claimed >> (8 * (3 - i))) & 0xFF);
  return png;
}

TEST(PictureLoaderTest, ClipboardOffers) {
  QImage gray16(3, 2, QImage::Format_Grayscale16);
  gray16.fill(qRgb(0, 0, 0));
  QImage indexed(2, 1, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(0, 0, 255)});
  indexed.setPixel(0, 0, 0);
  indexed.setPixel(1, 0, 1);  // past the end of the table
  // One bit a pixel keeps it small in memory, yet past the pixel limit.
  QImage tooLarge(8193, 8193, QImage::Format_Mono);
  tooLarge.fill(0);
  QImage one(1, 1, QImage::Format_ARGB32);
  one.fill(qRgba(0, 0, 0, 0));

  struct Case {
    const char* name;
    std::function<void(QMimeData&)> fill;
    std::string expected;  // "none", "bitmap WxH" or "failed: ..."
  };
  const std::string invalid = "failed: Bitmap image is not valid";
  const Case cases[] = {
      {"nothing", [](QMimeData&) {}, "none"},
      {"text only", [](QMimeData& m) { m.setText("hello"); }, "none"},
      {"html and a URL",
       [](QMimeData& m) {
         m.setHtml("<b>x</b>");
         m.setUrls({QUrl("file:///a.png")});
       },
       "none"},
      {"an SVG drawing", [](QMimeData& m) { m.setData("image/svg+xml", "<svg/>"); }, "none"},
      {"image held in memory", [](QMimeData& m) { m.setImageData(Quadrants()); }, "bitmap 2x2"},
      {"1 x 1 clear", [&](QMimeData& m) { m.setImageData(one); }, "bitmap 1x1"},
      {"16-bit gray", [&](QMimeData& m) { m.setImageData(gray16); }, "bitmap 3x2"},
      {"indexed", [&](QMimeData& m) { m.setImageData(indexed); }, "bitmap 2x1"},
      {"image in memory past the pixel limit", [&](QMimeData& m) { m.setImageData(tooLarge); },
       invalid},
      {"PNG bytes", [](QMimeData& m) { m.setData("image/png", Encode(Quadrants(), "PNG")); },
       "bitmap 2x2"},
      {"BMP bytes", [](QMimeData& m) { m.setData("image/bmp", Encode(Quadrants(), "BMP")); },
       "bitmap 2x2"},
      {"garbage PNG bytes", [](QMimeData& m) { m.setData("image/png", QByteArray(300, 'x')); },
       invalid},
      {"empty PNG bytes", [](QMimeData& m) { m.setData("image/png", {}); }, invalid},
      {"PNG claiming 30000 x 30000",
       [](QMimeData& m) { m.setData("image/png", PngClaiming(30000)); }, invalid},
      // Garbage PNG beside a good BMP: the BMP is taken.
      {"garbage PNG, good BMP",
       [](QMimeData& m) {
         m.setData("image/png", "garbage");
         m.setData("image/bmp", Encode(Quadrants(), "BMP"));
       },
       "bitmap 2x2"},
      // The bytes are decoded even beside an image in memory: they are what another
      // program offers.
      {"garbage PNG beside an image",
       [](QMimeData& m) {
         m.setImageData(Quadrants());
         m.setData("image/png", "garbage");
       },
       invalid},
  };
  for (const Case& c : cases) {
    QMimeData mime;
    c.fill(mime);
    const std::optional<PictureLoad> p = ClipboardPicture(&mime);
    std::string got = "none";
    if (p && p->outcome == Outcome::Bitmap)
      got = "bitmap " + std::to_string(p->image.width()) + "x" + std::to_string(p->image.height());
    else if (p)
      got = Describe(*p);
    EXPECT_EQ(got, c.expected) << c.name;
  }
  EXPECT_FALSE(ClipboardPicture(nullptr));
}

// An index past the end of the colour table reads as a clear pixel, that is white,
// and costs no warning per sample.
TEST(PictureLoaderTest, IndexPastColourTableReadsClear) {
  QImage image(2, 1, QImage::Format_Indexed8);
  image.setColorTable({qRgb(0, 0, 255)});
  // setPixel refuses an index past the table, so the bytes are written directly.
  image.scanLine(0)[0] = 0;
  image.scanLine(0)[1] = 7;
  static int warnings = 0;
  warnings = 0;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString&) { ++warnings; });
  ColorMap map = ColorMap::StartUp();
  const SourcePicture source = SourceOf(image);
  const Colour left = source.colourAt(0, 0), right = source.colourAt(1, 0);
  StretchInto(map, source);
  qInstallMessageHandler(previous);
  EXPECT_EQ(left, 0xFF0000u);  // blue
  EXPECT_EQ(right, kWhite);
  EXPECT_EQ(map.Sample(300, 0), kWhite);
  EXPECT_EQ(warnings, 0);
}

// Only a bitmap changes the map or the mask.
TEST(PictureLoaderTest, ApplyPictureWritesBitmapsOnly) {
  const ColorMap startMap = ColorMap::StartUp();
  const Mask startMask = Mask::StartUp();
  const PictureLoad loads[] = {
      {Outcome::Failed, Quadrants(), kInvalidBitmapMessage},
      {Outcome::Ignored, Quadrants(), {}},
      {Outcome::Bitmap, QImage(), {}},
  };
  for (const PictureLoad& load : loads) {
    ColorMap map = startMap;
    Mask mask = startMask;
    EXPECT_FALSE(ApplyPicture(load, map));
    EXPECT_FALSE(ApplyPicture(load, mask));
    EXPECT_TRUE(map == startMap);
    EXPECT_TRUE(mask.SamePixels(startMask));
  }
  ColorMap map = startMap;
  Mask mask = startMask;
  const PictureLoad quadrants{Outcome::Bitmap, Quadrants(), {}};
  EXPECT_TRUE(ApplyPicture(quadrants, map));
  EXPECT_TRUE(ApplyPicture(quadrants, mask));
  EXPECT_EQ(map.Sample(0, 0), 0x0000FFu);   // red
  EXPECT_EQ(map.Sample(438, 438), kWhite);  // the white quadrant
  // Luma: red 76 and blue 29 are nearer to black, green 150 to white.
  EXPECT_EQ(mask.PixelAt(0, 0), kBlack);
  EXPECT_EQ(mask.PixelAt(438, 0), kWhite);
  EXPECT_EQ(mask.PixelAt(0, 438), kBlack);
}

TEST(PictureLoaderTest, DialogFilterOffersBitmapsIconsAndMetafiles) {
  const QString filter = PictureFileFilter();
  const QStringList groups = filter.split(";;");
  ASSERT_EQ(groups.size(), 5);
  EXPECT_TRUE(groups[0].startsWith("All pictures ("));
  for (const char* pattern : {"*.bmp", "*.png", "*.jpg", "*.ico", "*.emf", "*.wmf", "*.PNG"})
    EXPECT_TRUE(groups[0].contains(pattern)) << pattern;
  EXPECT_TRUE(groups[1].startsWith("Bitmaps ("));
  EXPECT_FALSE(groups[1].contains("*.ico"));
  EXPECT_FALSE(groups[1].contains("*.svg"));
  EXPECT_EQ(groups[2], "Icons (*.ico *.ICO)");
  EXPECT_EQ(groups[3], "Enhanced Metafiles (*.emf *.EMF)");
  EXPECT_EQ(groups[4], "Metafiles (*.wmf *.WMF)");
}

}  // namespace
}  // namespace kalido

namespace kalido {
namespace {

// Messages that reach Qt's message handling while a test runs.
QStringList* capturedMessages = nullptr;
void Capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (capturedMessages) *capturedMessages << QString(context.category) + ": " + message;
}

// A PNG whose header chunk fails its checksum: the PNG library reports it on the
// error output by itself. The loader keeps that off the console and hands each line
// to the program's log category instead; the caller still gets "not valid".
TEST(PictureLoaderTest, LibraryMessagesGoToTheLogNotTheConsole) {
  QByteArray damaged = MonoPng(4, 4);
  damaged[29] = static_cast<char>(damaged[29] ^ 0x55);  // inside the IHDR checksum
  QStringList messages;
  capturedMessages = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(Capture);
  QLoggingCategory::setFilterRules("kalido.pictures.library.info=true");
  testing::internal::CaptureStderr();
  const PictureLoad load = LoadPictureBytes(damaged, "x.png");
  const std::string console = testing::internal::GetCapturedStderr();
  QLoggingCategory::setFilterRules("");
  qInstallMessageHandler(previous);
  capturedMessages = nullptr;

  EXPECT_EQ(Describe(load), "failed: Bitmap image is not valid");
  EXPECT_EQ(console, "");
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.join('\n').contains("kalido.pictures.library: libpng"))
      << messages.join('\n').toStdString();
}

}  // namespace
}  // namespace kalido

/*
 * Checks how picture bytes, files and clipboard data turn into a bitmap, an ignored file or an
 * error message. Encode builds the input files in memory from small images, and some tests then
 * cut or patch those bytes to damage them. Describe flattens each PictureLoad to one string, so
 * outcome and message are compared together. The pixel tests go one step further and read colours
 * back through SourceOf.
 */
#include "attributes/picture_loader_qt.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

namespace kalido {
namespace {

using Outcome = PictureLoad::Outcome;

// A failed save is reported by EXPECT_TRUE and the bytes written so far are still returned.
// ASSERT_TRUE would not compile here, because it returns without a value.
QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// Four quadrants: red, green / blue, white.
QImage Quadrants() {
  // Four different colours show up a swapped axis or swapped channels: exchanging red and blue,
  // for example, would turn (0,0) into the colour expected at (0,1).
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
  // 54 bytes are the file header (14) and info header (40). A row takes 100 * 3 = 300 bytes,
  // already a multiple of 4 and so without padding, which makes the cut fall exactly after the
  // tenth row.
  return bmp.left(54 + 10 * 300);
}

// One-bit pictures are quick to make and to store at any size.
QByteArray MonoPng(int width, int height) {
  // At one bit per pixel even 8192 x 8192 needs only 8 MiB of pixels before compression.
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
  // Reached only for a value outside the three enumerators; the empty string matches no
  // expectation in these tests.
  return "";
}

// The extension is decided first, in any letter case: ignored kinds and unknown extensions get
// their result even when the bytes are a valid PNG. The message repeats the extension as it was
// typed, and a name without one gives just the dot.
TEST(PictureLoaderTest, DecidesByExtensionAndContents) {
  const QByteArray png = Encode(Quadrants(), "PNG");
  const QByteArray jpeg = Encode(Quadrants(), "JPEG");
  const std::string invalid = "failed: Bitmap image is not valid";
  struct Case {
    const char* fileName;
    QByteArray bytes;
    std::string expected;
  };
  // Limits used below: 8192 * 8192 = 67,108,864 pixels is exactly 64 * 1024 * 1024 and loads,
  // while 8200 * 8200 = 67,240,000 is over it. The 40 bytes of header_only.png hold the signature
  // and the IHDR chunk (33 bytes) but no complete chunk after them.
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
  // EXPECT_EQ carries on after a mismatch, and the streamed file name tells which row failed.
  for (const Case& c : cases)
    EXPECT_EQ(Describe(LoadPictureBytes(c.bytes, c.fileName)), c.expected) << c.fileName;
}

TEST(PictureLoaderTest, HugeDeclaredBmpIsRefused) {
  QByteArray bmp = Encode(QImage(4, 4, QImage::Format_RGB888), "BMP");
  // Width and height fields of the info header: 100000 x 100000.
  const char side[4] = {char(0xA0), char(0x86), 0x01, 0x00};
  // BMP fields are little-endian: A0 86 01 00 reads as 0x000186A0 = 100000. Width is at offset 18
  // and height at 22; the pixel data stays that of a 4 x 4 picture.
  bmp.replace(18, 4, side, 4);
  bmp.replace(22, 4, side, 4);
  EXPECT_EQ(Describe(LoadPictureBytes(bmp, "huge.bmp")), "failed: Bitmap image is not valid");
}

TEST(PictureLoaderTest, LoadedBitmapKeepsItsPixels) {
  const PictureLoad p = LoadPictureBytes(Encode(Quadrants(), "PNG"), "q.png");
  ASSERT_EQ(p.outcome, Outcome::Bitmap);
  // The picture p stays alive to the end of the test, so the pixels behind source do too.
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
  // The clear pixel is stored as black with alpha 0, so merely dropping alpha would give 0x000000
  // instead of white. The opaque one, (10, 20, 30), comes out as 0x1E140A because blue is the high
  // byte.
  const SourcePicture source = SourceOf(image);
  EXPECT_EQ(source.colourAt(0, 0), 0xFFFFFFu);
  // Green and blue: (0 * 128 + 255 * 127 + 127) / 255 = 127.
  EXPECT_EQ(source.colourAt(1, 0), 0x7F7FFFu);
  EXPECT_EQ(source.colourAt(2, 0), 0x1E140Au);
}

TEST(PictureLoaderTest, LoadsFilesLikeTheirContents) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Writes one file into the temporary directory and returns its full path. The QFile closes when
  // the lambda ends, so the data is flushed before the loader opens it.
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return dir.filePath(name);
  };
  const QByteArray png = Encode(Quadrants(), "PNG");
  EXPECT_EQ(Describe(LoadPictureFile(write("good.png", png))), "bitmap");
  // 30 bytes end inside the PNG's IHDR chunk, which runs to byte 33.
  EXPECT_EQ(Describe(LoadPictureFile(write("bad.png", png.left(30)))),
            "failed: Bitmap image is not valid");
  EXPECT_EQ(Describe(LoadPictureFile(write("readme.md", png))),
            "failed: Unknown picture file extension (.md)");
  EXPECT_EQ(Describe(LoadPictureFile(dir.filePath("missing.png"))),
            "failed: Bitmap image is not valid");
  // A missing .ico is still ignored, not failed, whereas a missing .png is an error: the extension
  // settles the case before the file matters.
  EXPECT_EQ(Describe(LoadPictureFile(dir.filePath("missing.ico"))), "ignored");
  // A directory is no picture.
  EXPECT_EQ(Describe(LoadPictureFile(dir.path() + "/sub.png")),
            "failed: Bitmap image is not valid");
}

TEST(PictureLoaderTest, ClipboardWithoutImageGivesNothing) {
  EXPECT_FALSE(ClipboardPicture(nullptr));
  QMimeData text;
  text.setText("hello");
  EXPECT_FALSE(ClipboardPicture(&text));
  QMimeData image;
  image.setImageData(Quadrants());
  // ASSERT_TRUE stops the test here, so the next line does not dereference an empty result.
  ASSERT_TRUE(ClipboardPicture(&image));
  EXPECT_EQ(ClipboardPicture(&image)->size(), QSize(2, 2));
}

TEST(PictureLoaderTest, DialogFilterOffersBitmapsIconsAndMetafiles) {
  const QString filter = PictureFileFilter();
  // Two semicolons separate the groups of a Qt file dialog filter. The checks below depend on the
  // group order.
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

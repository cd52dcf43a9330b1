// Saving a drawing: formats by extension, the PDF page, pictures inside recipes,
// and writes that either complete or leave nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "engine/attributes/color_map.h"
#include "engine/attributes/mask.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/page_registry.h"
#include "engine/session/render_job.h"
#include "output/drawing_file_qt.h"
#include "output/output_test_app.h"
#include "output/recipe_pictures_qt.h"

namespace kalido {
namespace {

// One page the size of the square as SVG readers show the SVG: 440 pixels of
// 0.75 pt are 330 pt. A saved PDF is the engine's, the file the browser saves too.
TEST(DrawingFile, PdfIsOnePageTheSizeOfTheSquare) {
  OutputTestApp();
  RecordingCanvas canvas{DrawingFrame{}};
  canvas.SetPenWidth(5);
  canvas.Ellipse(10, 10, 100, 60);
  canvas.LineTo(439, 439);
  const Drawing drawing = canvas.Close();
  const QByteArray pdf = EncodeDrawing(drawing, OutputFormat::Pdf, "recipe");
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdf, QByteArray::fromStdString(WritePdf(drawing)));
  EXPECT_TRUE(pdf.contains("/MediaBox [0 0 330 330]")) << pdf.left(2000).toStdString();
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
}

// The page's content stream: the object "/Contents N 0 R" names, inflated when
// it is deflated. Empty when not found.
QByteArray PageContent(const QByteArray& pdf) {
  const QRegularExpressionMatch contents =
      QRegularExpression(R"(/Contents (\d+) 0 R)").match(QString::fromLatin1(pdf));
  if (!contents.hasMatch()) return {};
  const qsizetype object = pdf.indexOf("\n" + contents.captured(1).toLatin1() + " 0 obj");
  const qsizetype dictionaryEnd = pdf.indexOf("stream", object);
  if (object < 0 || dictionaryEnd < 0) return {};
  qsizetype start = dictionaryEnd + 6;
  if (pdf[start] == '\r') ++start;
  if (pdf[start] == '\n') ++start;
  const qsizetype end = pdf.indexOf("endstream", start);
  if (end < 0) return {};
  QByteArray data = pdf.mid(start, end - start);
  if (!pdf.mid(object, dictionaryEnd - object).contains("/FlateDecode")) return data;
  // qUncompress takes the zlib data after its expected size, and grows past it.
  const quint32 guess = static_cast<quint32>(data.size()) * 8;
  QByteArray sized(4, 0);
  for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>(guess >> (24 - 8 * i));
  return qUncompress(sized + data);
}

// Painting operators of a content stream (fill, stroke or both, with either
// rule), one per drawn shape; "n", which ends a clip path unpainted, is none.
int PaintOperators(const QByteArray& content) {
  static const QSet<QByteArray> kPaints = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*"};
  int n = 0;
  for (const QByteArray& token : content.simplified().split(' ')) n += kPaints.contains(token);
  return n;
}

// The NonOverlap page at its start values (seed 7) draws 600 circles, some of
// radius 0: their boxes have no width, and the screen shows nothing of them.
// The EMF and the PDF hold exactly one shape for each of the others and none for
// those, so an editor's Break makes no stray marks.
TEST(DrawingFile, CopiesHoldNoShapeForCirclesOfRadiusZero) {
  OutputTestApp();
  RenderJob job;
  job.page = PageIndex(PageId::NonOverlap);
  job.seed = 7;
  const RenderResult result = RunRenderJob(job);
  ASSERT_TRUE(result.drawing);
  int empty = 0, painting = 0;
  for (const Command& c : result.drawing->commands()) {
    if (c.kind == CommandKind::Ellipse) {
      (c.a == c.c || c.b == c.d ? empty : painting) += 1;
    } else {
      ASSERT_TRUE(c.kind == CommandKind::PenColor || c.kind == CommandKind::BrushColor ||
                  c.kind == CommandKind::PenWidth);
    }
  }
  ASSERT_GT(empty, 0);
  ASSERT_GT(painting, 0);

  const std::vector<std::uint8_t> emf = WriteEmf(*result.drawing);
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(emf[at] | emf[at + 1] << 8 | emf[at + 2] << 16 |
                                      static_cast<std::uint32_t>(emf[at + 3]) << 24);
  };
  int ellipseRecords = 0;
  for (std::size_t at = 0; at + 8 <= emf.size() && u32(at + 4) >= 8; at += u32(at + 4)) {
    ellipseRecords += u32(at) == 42;  // EMR_ELLIPSE
  }
  EXPECT_EQ(ellipseRecords, painting);

  const QByteArray content = PageContent(QByteArray::fromStdString(WritePdf(*result.drawing)));
  ASSERT_FALSE(content.isEmpty());
  EXPECT_EQ(PaintOperators(content), painting);
}

TEST(DrawingFile, AWriteEitherCompletesOrLeavesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("drawing.svg");
  EXPECT_EQ(WriteFileAtomically(path, "first"), QString());
  EXPECT_EQ(WriteFileAtomically(path, "second, longer"), QString());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "second, longer");
  file.close();

  // A folder that cannot be written: a message naming the file, no file at all
  // (only where permissions bind, i.e. not for the superuser).
  const QString locked = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(locked));
  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
  const bool canStillWrite = access(QFile::encodeName(locked).constData(), W_OK) == 0;
  if (!canStillWrite) {
    const QString message = WriteFileAtomically(locked + "/drawing.pdf", "bytes");
    EXPECT_TRUE(message.contains("drawing.pdf")) << message.toStdString();
    EXPECT_TRUE(
        QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  }
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // A folder where no file can be made, whoever runs the test.
  const QString procMessage = WriteFileAtomically("/proc/kalido-drawing.svg", "bytes");
  EXPECT_TRUE(procMessage.contains("kalido-drawing.svg")) << procMessage.toStdString();
  EXPECT_FALSE(QFile::exists("/proc/kalido-drawing.svg"));

  // A folder that does not exist, and nothing to write: messages, no files.
  EXPECT_FALSE(WriteFileAtomically(dir.filePath("missing/drawing.png"), "x").isEmpty());
  EXPECT_FALSE(WriteFileAtomically(dir.filePath("empty.png"), QByteArray()).isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath("empty.png")));
}

TEST(RecipePictures, ColourMapAndMaskSurviveTheirPng) {
  OutputTestApp();
  ColorMap map;
  Mask mask;
  std::uint32_t v = 12345;
  for (int y = 0; y < ColorMap::kSize; ++y)
    for (int x = 0; x < ColorMap::kSize; ++x) {
      v = v * 1103515245u + 12345u;
      map.Set(x, y, v >> 8 & 0xffffffu);
      mask.SetBlack(x, y, (v >> 20 & 1) != 0);
    }
  std::string error;
  const std::optional<ColorMap> mapBack = DecodeColorMapPng(EncodeColorMapPng(map), error);
  ASSERT_TRUE(mapBack) << error;
  EXPECT_TRUE(*mapBack == map);
  const std::optional<Mask> maskBack = DecodeMaskPng(EncodeMaskPng(mask), error);
  ASSERT_TRUE(maskBack) << error;
  EXPECT_TRUE(maskBack->SamePixels(mask));

  const std::string png = EncodeColorMapPng(map);
  EXPECT_FALSE(DecodeColorMapPng(png.substr(0, png.size() / 2), error));
  EXPECT_NE(error.find("colour map"), std::string::npos);
  EXPECT_FALSE(DecodeColorMapPng("not a png", error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos);
  // A colour picture is no mask.
  EXPECT_FALSE(DecodeMaskPng(png, error));
  EXPECT_NE(error.find("neither black nor white"), std::string::npos);
}

}  // namespace
}  // namespace kalido

// The copies land on the pixels the window shows: an independent SVG renderer
// (rsvg-convert, installed by scripts/setup.sh) draws each SVG at its own size,
// and its top-left 440 x 440 pixels are compared with our raster through the
// 3 x 3 mean filter of picture_difference.h; drawn at k times its size, with the
// 3k x 3k filter, it is compared with our picture at scale k (the saved PNG, the
// window on a high-density screen). An independent PDF renderer (pdftoppm, of
// poppler-utils) draws the PDF at 96 pixels per inch against the 1x picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cli/render_process_test_support.h"
#include "engine/drawing/pixel_image.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/session/pattern_session.h"
#include "engine/session/render_job.h"
#include "output/drawing_file_qt.h"
#include "output/picture_difference.h"

namespace kalido {
namespace {

constexpr DrawingFrame kFrame{1920, 1080, 508000, 285750};
constexpr int kPixels = PixelImage::kWidth * PixelImage::kHeight;

// Bounds per drawing and for the median over the table, in pixels that differ
// after the filter: 0.75 % and 0.05 % of the square.
constexpr int kMostPerDrawing = kPixels * 75 / 10000;
constexpr double kMostMedian = kPixels * 5 / 10000.0;

constexpr Colour kPens[] = {0x000000, 0x0000C0, 0x008000, 0xA00000, 0x006080, 0x800080};
constexpr Colour kBrushes[] = {0x80FFFF, 0xFFC0C0, 0xC0FFC0, 0xC0C0FF, 0xFFFFFF, 0x40A0F0};

using Shapes = std::function<void(RecordingCanvas&)>;

// Rays at many angles from one centre, a zigzag path and lines in the four axis
// directions, some leaving the square; a zero-length line paints only with a wide pen.
void Lines(RecordingCanvas& c) {
  const int ends[][2] = {{300, 20},  {420, 60},  {430, 150}, {415, 222}, {400, 330},
                         {330, 410}, {225, 433}, {120, 420}, {30, 380},  {10, 250},
                         {5, 221},   {20, 130},  {70, 40},   {160, 8},   {222, 5}};
  for (int i = 0; i < 15; ++i) {
    c.SetPenColor(kPens[i % 6]);
    c.MoveTo(220, 220);
    c.LineTo(ends[i][0], ends[i][1]);
  }
  c.SetPenColor(0x0000FF);
  c.MoveTo(20, 60);
  for (int i = 1; i <= 8; ++i) c.LineTo(20 + 12 * i, i % 2 != 0 ? 90 : 60);
  c.MoveTo(380, 20);
  c.LineTo(380, 20);
  c.MoveTo(300, 300);
  c.LineTo(460, 300);
  c.LineTo(300, 300);
  c.LineTo(300, -40);
}

// Boxes from one pixel to wide ones, odd and even sizes, given in both corner orders.
const int kBoxes[][4] = {
    {10, 10, 11, 11},     {30, 10, 31, 30},    {50, 10, 70, 11},     {90, 10, 92, 12},
    {110, 10, 113, 13},   {130, 10, 136, 16},  {160, 10, 167, 14},   {200, 10, 240, 30},
    {80, 60, 10, 160},    {100, 40, 221, 111}, {250, 60, 300, 110},  {80, 190, 230, 290},
    {290, 300, 371, 431}, {20, 300, 140, 420}, {420, 380, 470, 470}, {170, 130, 170, 170}};

// A stroke is the band within half the pen of its line, while the raster's wide
// ellipse is the ring between two ellipses; the two part by a pixel or so along
// the flanks of an ellipse much longer than high under a wide pen, so the
// ellipses here keep to moderate proportions.
void Ellipses(RecordingCanvas& c) {
  int i = 0;
  for (const auto& b : kBoxes) {
    c.SetPenColor(kPens[i % 6]);
    c.SetBrushColor(kBrushes[i++ % 6]);
    c.Ellipse(b[0], b[1], b[2], b[3]);
  }
}

void Rectangles(RecordingCanvas& c) {
  int i = 0;
  for (const auto& b : kBoxes) {
    c.SetPenColor(kPens[i % 6]);
    c.SetBrushColor(kBrushes[i++ % 6]);
    c.Rectangle(b[0], b[1], b[2], b[3]);
  }
}

// Convex and concave outlines, a star whose middle is outside by the even-odd
// rule, a two-point polygon (a line there and back) and a polygon at one point.
const std::vector<std::vector<Point>> kOutlines = {
    {{20, 20}, {120, 30}, {60, 110}},
    {{150, 20}, {260, 20}, {260, 60}, {190, 60}, {190, 110}, {150, 110}},
    {{330, 10}, {360, 100}, {280, 45}, {380, 45}, {300, 100}},
    {{20, 150}, {200, 160}},
    {{100, 250}, {100, 250}, {100, 250}},
    {{230, 150}, {430, 170}, {420, 330}, {300, 300}, {250, 420}, {220, 260}},
    {{30, 300}, {170, 280}, {160, 300}, {40, 430}},
    {{400, 400}, {470, 420}, {430, 480}}};

void Polygons(RecordingCanvas& c) {
  int i = 0;
  for (const auto& points : kOutlines) {
    c.SetPenColor(kPens[i % 6]);
    c.SetBrushColor(kBrushes[i++ % 6]);
    c.Polygon(points);
  }
}

void Polylines(RecordingCanvas& c) {
  int i = 0;
  for (const auto& points : kOutlines) {
    c.SetPenColor(kPens[i++ % 6]);
    c.Polyline(points);
  }
  const std::vector<Point> one = {{50, 50}};
  c.Polyline(one);
}

struct Case {
  std::string name;
  std::function<Drawing()> make;
};

std::vector<Case> HandMadeCases() {
  const std::vector<std::pair<std::string, Shapes>> kinds = {{"lines", Lines},
                                                             {"ellipses", Ellipses},
                                                             {"rectangles", Rectangles},
                                                             {"polygons", Polygons},
                                                             {"polylines", Polylines}};
  std::vector<Case> cases;
  for (const auto& [kind, shapes] : kinds) {
    for (int width : {0, 1, 2, 3, 32}) {
      cases.push_back({kind + " pen " + std::to_string(width), [shapes, width] {
                         RecordingCanvas c(kFrame);
                         c.SetPenWidth(width);
                         shapes(c);
                         return c.Close();
                       }});
    }
  }
  return cases;
}

class PixelTruthTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;

  // rsvg-convert's picture of the SVG at its own size, on white.
  QImage RenderSvg(const std::string& svg) {
    const QString in = dir_.filePath("in.svg"), out = dir_.filePath("out.png");
    QFile file(in);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg.data(), static_cast<qint64>(svg.size()));
    file.close();
    QFile::remove(out);
    const std::string command = "rsvg-convert --background-color=white -o '" + out.toStdString() +
                                "' '" + in.toStdString() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "rsvg-convert failed (Debian package librsvg2-bin, see scripts/setup.sh)";
    return QImage(out).convertToFormat(QImage::Format_RGB32);
  }

  // Pixels that differ after the filter between our raster and the SVG's rendering.
  int Score(const PixelImage& raster, const std::string& svg) {
    const QImage rendered = RenderSvg(svg);
    EXPECT_EQ(rendered.width(), kFrame.widthPixels);  // one user unit, one pixel
    EXPECT_EQ(rendered.height(), kFrame.heightPixels);
    if (rendered.width() < PixelImage::kWidth || rendered.height() < PixelImage::kHeight) {
      return kPixels;
    }
    std::vector<std::uint32_t> square(kPixels);
    for (int y = 0; y < PixelImage::kHeight; ++y) {
      const auto* line = reinterpret_cast<const std::uint32_t*>(rendered.constScanLine(y));
      std::copy(line, line + PixelImage::kWidth, square.begin() + y * PixelImage::kWidth);
    }
    Keep(raster.data(), "raster");
    Keep(square.data(), "svg");
    return CountFilteredDifferences(raster.data(), square.data(), PixelImage::kWidth,
                                    PixelImage::kHeight);
  }

  // A picture file's top-left side x side pixels, on white.
  static std::vector<std::uint32_t> SquareOf(const QString& path, int side) {
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(picture.isNull()) << path.toStdString();
    std::vector<std::uint32_t> square(static_cast<std::size_t>(side) * side, 0xFFFFFFFFu);
    for (int y = 0; y < std::min(side, picture.height()); ++y) {
      const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
      std::copy(line, line + std::min(side, picture.width()),
                square.begin() + static_cast<std::ptrdiff_t>(y) * side);
    }
    return square;
  }

  bool Run(const std::string& command, const char* package) {
    const int status = std::system(command.c_str());
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(ok) << command << " failed (Debian package " << package
                    << ", see scripts/setup.sh)";
    return ok;
  }

  // rsvg-convert's picture of the SVG at k times its size: its top-left
  // (440 k)^2 pixels.
  std::vector<std::uint32_t> RenderSvgScaled(const std::string& svg, int k) {
    const QString in = dir_.filePath("in.svg"), out = dir_.filePath("out.png");
    QFile file(in);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg.data(), static_cast<qint64>(svg.size()));
    file.close();
    QFile::remove(out);
    const std::string side = std::to_string(kSquareSize * k);
    Run("rsvg-convert --background-color=white --zoom " + std::to_string(k) + " --page-width " +
            side + " --page-height " + side + " -o '" + out.toStdString() + "' '" +
            in.toStdString() + "'",
        "librsvg2-bin");
    return SquareOf(out, kSquareSize * k);
  }

  // pdftoppm's picture of the PDF at 96 pixels per inch, antialiased as a viewer
  // shows it: its top-left 440 x 440 pixels. The file must pass qpdf's check and
  // poppler's reading without a warning, as one page of 330 x 330 pt.
  std::vector<std::uint32_t> RenderPdf(const QByteArray& pdf) {
    const QString in = dir_.filePath("in.pdf"), out = dir_.filePath("pdf");
    const std::string log = dir_.filePath("log").toStdString();
    QFile file(in);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QFile::remove(out + ".png");
    const std::string quoted = "'" + in.toStdString() + "'";
    // qpdf exits with 3 on warnings, 2 on errors.
    Run("qpdf --check " + quoted + " > '" + log + "' 2>&1", "qpdf");
    const std::string checked = ReadText(log);
    EXPECT_NE(checked.find("No syntax or stream encoding errors found"), std::string::npos)
        << checked;
    Run("pdfinfo " + quoted + " > '" + log + "' 2>&1", "poppler-utils");
    const std::string info = ReadText(log);
    EXPECT_NE(info.find("Page size:       330 x 330 pts\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_EQ(info.find("rror"), std::string::npos) << info;
    EXPECT_EQ(info.find("arning"), std::string::npos) << info;
    Run("pdftoppm -r 96 -png -singlefile " + quoted + " '" + out.toStdString() + "' 2> '" + log +
            "'",
        "poppler-utils");
    EXPECT_EQ(ReadText(log), "");
    return SquareOf(out + ".png", kSquareSize);
  }

  static std::string ReadText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "(unreadable " + path + ")";
    return file.readAll().toStdString();
  }

  static std::vector<std::uint32_t> PixelsOf(const ScaledPixelImage& image) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.Side()) * image.Side());
    image.CopyTo(pixels.data(), image.Side());
    return pixels;
  }

  // With KALIDO_PIXEL_TRUTH_KEEP set to a folder, both pictures of every drawing
  // are kept there for a look.
  void Keep(const std::uint32_t* pixels, const std::string& what) {
    const char* dir = std::getenv("KALIDO_PIXEL_TRUTH_KEEP");
    if (dir == nullptr) return;
    const QImage image(reinterpret_cast<const uchar*>(pixels), PixelImage::kWidth,
                       PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32);
    image.save(QString::fromStdString(
        std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
        "-" + std::to_string(kept_ / 2) + "-" + what + ".png"));
    ++kept_;
  }
  int kept_ = 0;

  // A shape of size zero draws nothing in a reader but arrives as an empty object.
  static void ExpectNoEmptyShape(const std::string& svg, const std::string& name) {
    for (const char* attr :
         {" r=\"0\"", " rx=\"0\"", " ry=\"0\"", " width=\"0\"", " height=\"0\""}) {
      EXPECT_EQ(svg.find(attr), std::string::npos) << name << ":" << attr;
    }
  }

  static double Median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
  }
};

TEST(PictureDifference, CountsWhatTheFilterLeaves) {
  // One stray pixel is a ninth of its neighbourhood, under 20 %: not counted. Two
  // side by side make 2/9 in the six windows holding both: those six count. A
  // channel counts alone: a full red difference over a 3 x 3 block counts the 25
  // pixels whose window holds at least two of its pixels: the 5 x 5 block around
  // it less its four corners.
  constexpr int kSide = 20;
  std::vector<std::uint32_t> white(kSide * kSide, 0xFFFFFFFF);
  std::vector<std::uint32_t> other = white;
  other[5 * kSide + 5] = 0xFF000000;
  EXPECT_EQ(CountFilteredDifferences(white.data(), other.data(), kSide, kSide), 0);
  other[5 * kSide + 6] = 0xFF000000;
  EXPECT_EQ(CountFilteredDifferences(white.data(), other.data(), kSide, kSide), 6);
  other = white;
  for (int y = 10; y < 13; ++y) {
    for (int x = 10; x < 13; ++x) other[y * kSide + x] = 0xFF00FFFF;
  }
  EXPECT_EQ(CountFilteredDifferences(white.data(), other.data(), kSide, kSide), 21);
  // At the border the mean is over the neighbours inside: two pixels in the
  // corner are 2/4 or 2/6 of the four windows that hold both, and 1/6 of the
  // windows beside those, which stay under 20 %.
  other = white;
  other[0] = other[1] = 0xFF000000;
  EXPECT_EQ(CountFilteredDifferences(white.data(), other.data(), kSide, kSide), 4);

  // At twice the size the window is 6 x 6, pixels x - 3 .. x + 2: a stray 2 x 2
  // block is 4/36 of it and not counted; two blocks side by side (columns 10..13,
  // rows 10..11) are 8/36 in the windows holding all eight, x in 11..13 and y in
  // 9..13: 15 pixels (windows holding six of them, 6/36, stay under 20 %).
  constexpr int kBig = 30;
  std::vector<std::uint32_t> big(kBig * kBig, 0xFFFFFFFF);
  std::vector<std::uint32_t> blocks = big;
  for (int y = 10; y < 12; ++y) {
    for (int x = 10; x < 12; ++x) blocks[y * kBig + x] = 0xFF000000;
  }
  EXPECT_EQ(CountFilteredDifferences(big.data(), blocks.data(), kBig, kBig, 6), 0);
  for (int y = 10; y < 12; ++y) {
    for (int x = 12; x < 14; ++x) blocks[y * kBig + x] = 0xFF000000;
  }
  EXPECT_EQ(CountFilteredDifferences(big.data(), blocks.data(), kBig, kBig, 6), 15);
}

TEST_F(PixelTruthTest, EveryShapeKindAndPenWidthLandsOnTheRastersPixels) {
  std::vector<int> scores;
  for (const Case& c : HandMadeCases()) {
    const Drawing drawing = c.make();
    PixelImage raster;
    RasterizeDrawing(drawing, raster);
    const std::string svg = WriteSvg(drawing);
    ExpectNoEmptyShape(svg, c.name);
    const int score = Score(raster, svg);
    EXPECT_LT(score, kMostPerDrawing) << c.name;
    scores.push_back(score);
    std::printf("%-20s %6d\n", c.name.c_str(), score);
  }
  EXPECT_LT(Median(scores), kMostMedian);
}

// Every page at its start values, as kalido-render draws it: the SVG against the PNG.
TEST_F(PixelTruthTest, EveryPageAtItsStartValuesLandsOnTheRastersPixels) {
  std::vector<int> scores;
  for (int page = 0; page < 14; ++page) {
    // The clock too: a page that seeds from it must draw the same twice.
    const std::string args = "--page " + std::to_string(page) + " --seed 7 --clock 42 --format ";
    const RenderRun svg = RunRender(args + "svg");
    const QString pngPath = dir_.filePath("page.png");
    const RenderRun png = RunRender(args + "png -o '" + pngPath.toStdString() + "'");
    ASSERT_EQ(svg.status, 0) << page;
    ASSERT_EQ(png.status, 0) << page;
    const QImage picture = QImage(pngPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(PixelImage::kWidth, PixelImage::kHeight));
    PixelImage raster;
    for (int y = 0; y < PixelImage::kHeight; ++y) {
      const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
      std::copy(line, line + PixelImage::kWidth, raster.row(y));
    }
    ExpectNoEmptyShape(svg.out, "page " + std::to_string(page));
    const int score = Score(raster, svg.out);
    EXPECT_LT(score, kMostPerDrawing) << "page " << page;
    scores.push_back(score);
    std::printf("page %-15d %6d\n", page, score);
  }
  EXPECT_LT(Median(scores), kMostMedian);
}

// Every shape kind and pen at 2 and 4 times the size: our scaled picture against
// the SVG drawn at that scale, within the 1x bounds times k^2 (the filter and
// every count grow with the blocks).
TEST_F(PixelTruthTest, ScaledPicturesLandWhereTheSvgIsDrawnAtThatScale) {
  for (const int k : {2, 4}) {
    std::vector<int> scores;
    for (const Case& c : HandMadeCases()) {
      const Drawing drawing = c.make();
      ScaledPixelImage scaled(k);
      RasterizeDrawingScaled(drawing, scaled);
      const std::vector<std::uint32_t> ours = PixelsOf(scaled);
      const std::vector<std::uint32_t> theirs = RenderSvgScaled(WriteSvg(drawing), k);
      const int score =
          CountFilteredDifferences(ours.data(), theirs.data(), scaled.Side(), scaled.Side(), 3 * k);
      EXPECT_LT(score, kMostPerDrawing * k * k) << c.name << " at " << k;
      scores.push_back(score);
      std::printf("%-20s x%d %7d\n", c.name.c_str(), k, score);
    }
    EXPECT_LT(Median(scores), kMostMedian * k * k) << k;
  }
}

// Every page at its start values, as kalido-render saves it with --scale 2 and
// --scale 4, against its SVG drawn at that scale.
TEST_F(PixelTruthTest, EveryPageScaledLandsWhereTheSvgIsDrawnAtThatScale) {
  for (const int k : {2, 4}) {
    std::vector<int> scores;
    for (int page = 0; page < 14; ++page) {
      const std::string args = "--page " + std::to_string(page) + " --seed 7 --clock 42 --format ";
      const RenderRun svg = RunRender(args + "svg");
      const QString pngPath = dir_.filePath("page.png");
      const RenderRun png = RunRender(args + "png --scale " + std::to_string(k) + " -o '" +
                                      pngPath.toStdString() + "'");
      ASSERT_EQ(svg.status, 0) << page;
      ASSERT_EQ(png.status, 0) << page;
      const int side = kSquareSize * k;
      ASSERT_EQ(QImage(pngPath).size(), QSize(side, side));
      const std::vector<std::uint32_t> ours = SquareOf(pngPath, side);
      const std::vector<std::uint32_t> theirs = RenderSvgScaled(svg.out, k);
      const int score = CountFilteredDifferences(ours.data(), theirs.data(), side, side, 3 * k);
      EXPECT_LT(score, kMostPerDrawing * k * k) << "page " << page << " at " << k;
      scores.push_back(score);
      std::printf("page %-10d x%d %7d\n", page, k, score);
    }
    EXPECT_LT(Median(scores), kMostMedian * k * k) << k;
  }
}

// The PDF holds the SVG's shapes at 0.75 pt per pixel: drawn at 96 pixels per
// inch it is 440 x 440 pixels and lands on the 1x picture's pixels, for every
// shape kind and pen (within the SVG's bounds) and every page. Poppler draws a
// line one pixel wide with more ink than librsvg does (Web: 1551 pixels where
// librsvg's SVG gives 630; the same lines 0.9 pixels wide give 591), which
// counts where many thin lines run close (Liss1, Rnd path, Radial): a page may
// differ in up to 2.5 % of the square. A PDF at 1 pt per pixel with its lines
// on pixel edges differed in 13 % (Web) and 31 % (NonOverlap).
TEST_F(PixelTruthTest, ThePdfLandsOnTheRastersPixels) {
  constexpr int kMostPerPage = kPixels * 25 / 1000;
  std::vector<int> scores;
  const auto score = [&](const std::string& name, const PixelImage& raster, const QByteArray& pdf,
                         int most) {
    const std::vector<std::uint32_t> theirs = RenderPdf(pdf);
    const int n = CountFilteredDifferences(raster.data(), theirs.data(), PixelImage::kWidth,
                                           PixelImage::kHeight);
    EXPECT_LT(n, most) << name;
    scores.push_back(n);
    std::printf("pdf %-20s %6d\n", name.c_str(), n);
  };
  for (const Case& c : HandMadeCases()) {
    const Drawing drawing = c.make();
    PixelImage raster;
    RasterizeDrawing(drawing, raster);
    score(c.name, raster, QByteArray::fromStdString(WritePdf(drawing)), kMostPerDrawing);
  }
  for (int page = 0; page < 14; ++page) {
    const std::string args = "--page " + std::to_string(page) + " --seed 7 --clock 42 --format ";
    const RenderRun pdf = RunRender(args + "pdf");
    const QString pngPath = dir_.filePath("page.png");
    const RenderRun png = RunRender(args + "png -o '" + pngPath.toStdString() + "'");
    ASSERT_EQ(pdf.status, 0) << page;
    ASSERT_EQ(png.status, 0) << page;
    const std::vector<std::uint32_t> ours = SquareOf(pngPath, kSquareSize);
    PixelImage raster;
    std::copy(ours.begin(), ours.end(), raster.data());
    score("page " + std::to_string(page), raster, QByteArray::fromStdString(pdf.out), kMostPerPage);
  }
  EXPECT_LT(Median(scores), kMostMedian);
}

// Every channel value comes back from the PDF exactly: 256 boxes, each a colour
// whose red runs 0..255, green 255..0 and blue through 7 k mod 256, read by poppler
// in their middles.
TEST_F(PixelTruthTest, ThePdfsColoursAreExact) {
  RecordingCanvas canvas(kFrame);
  const auto colour = [](int k) {
    return static_cast<Colour>(k | (255 - k) << 8 | (k * 7 & 255) << 16);  // 0x00BBGGRR
  };
  for (int k = 0; k < 256; ++k) {
    const int x = k % 16 * 27, y = k / 16 * 27;
    canvas.SetPenColor(colour(k));
    canvas.SetBrushColor(colour(k));
    canvas.Rectangle(x, y, x + 20, y + 20);
  }
  const std::vector<std::uint32_t> theirs =
      RenderPdf(QByteArray::fromStdString(WritePdf(canvas.Close())));
  for (int k = 0; k < 256; ++k) {
    const int x = k % 16 * 27 + 10, y = k / 16 * 27 + 10;
    const std::uint32_t rgb = static_cast<std::uint32_t>(k) << 16 |
                              static_cast<std::uint32_t>(255 - k) << 8 |
                              static_cast<std::uint32_t>(k * 7 & 255);
    EXPECT_EQ(theirs[static_cast<std::size_t>(y) * kSquareSize + x] & 0xFFFFFFu, rgb) << k;
  }
}

}  // namespace
}  // namespace kalido

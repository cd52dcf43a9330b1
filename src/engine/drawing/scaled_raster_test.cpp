#include "engine/drawing/scaled_raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/drawing/raster.h"

namespace kalido {
namespace {

constexpr Colour kGreen = 0x00FF00;

using Record = std::function<void(RecordingCanvas&)>;

Drawing Recorded(const Record& record) {
  RecordingCanvas canvas(DrawingFrame{});
  record(canvas);
  return canvas.Close();
}

ScaledPixelImage RenderScaled(const Record& record, int k) {
  ScaledPixelImage image(k);
  RasterizeDrawingScaled(Recorded(record), image);
  return image;
}

// The pixels [x0, x1] x [y0, y1] of the colour `c`, and no other pixel of the image.
void ExpectOnlyBlock(const ScaledPixelImage& image, int x0, int y0, int x1, int y1, Colour c) {
  int wrong = 0;
  for (int y = 0; y < image.Side(); ++y) {
    for (int x = 0; x < image.Side(); ++x) {
      const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      if (image.ColourAt(x, y) != (inside ? c : kWhite) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A thin pen becomes k pixels wide: the line (10,5)-(20,5) at k = 3 is the stroke of
// width 3 along (30,15)-(60,15), i.e. the pixel centres within 1.5 of that segment:
// rows 14..16 and, with the round caps, columns 29..61 (on rows 14 and 16 the caps
// reach sqrt(1.5^2 - 1) = 1.12 past the ends, on row 15 1.5).
TEST(ScaledRaster, ThinPenBecomesKPixelsWide) {
  const auto image = RenderScaled(
      [](RecordingCanvas& c) {
        c.SetPenWidth(0);
        c.MoveTo(10, 5);
        c.LineTo(20, 5);
      },
      3);
  ASSERT_EQ(image.Side(), 1320);
  ExpectOnlyBlock(image, 29, 14, 61, 16, kBlack);
}

// A box scales corner by corner: the filled polygon square (100,100)-(300,300) at
// k = 2 with pen and brush of one colour covers the box (200,200)-(600,600), which
// crosses the tiles' borders at 440; its width-2 outline adds the pixels whose top-left
// corners lie within 1 of the edge lines, one row and column up and left of the box.
TEST(ScaledRaster, BoxesScaleCornerByCornerAcrossTiles) {
  const auto image = RenderScaled(
      [](RecordingCanvas& c) {
        c.SetPenColor(kGreen);
        c.SetBrushColor(kGreen);
        const std::vector<Point> square = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
        c.Polygon(square);
      },
      2);
  ExpectOnlyBlock(image, 199, 199, 600, 600, kGreen);
}

// The rule stated independently: the drawing with every coordinate times k and
// every width max(w, 1) times k, played by the plain display shifted by the tile's
// place, gives each tile. Shapes cross the tile borders, some only with their pen.
// A line drawn before any move starts at the drawing's (0, 0) in every tile it
// crosses: at k = 2 the stroke from (0, 0) to (600, 200) passes x = 500 at y =
// 166.7, in tile (1, 0), and nowhere near y = 75 (where a line from that tile's
// own corner (440, 0) would pass).
TEST(ScaledRaster, ALineBeforeAnyMoveStartsAtTheDrawingsOrigin) {
  const ScaledPixelImage image = RenderScaled([](RecordingCanvas& c) { c.LineTo(300, 100); }, 2);
  EXPECT_EQ(image.ColourAt(500, 166), kBlack);
  EXPECT_EQ(image.ColourAt(500, 167), kBlack);
  EXPECT_EQ(image.ColourAt(500, 75), kWhite);
  EXPECT_EQ(image.ColourAt(300, 100), kBlack);  // tile (0, 0): x = 300 at y = 100
}

TEST(ScaledRaster, EachTileIsThePlainDisplayOfTheScaledDrawing) {
  const std::vector<Point> poly = {{200, 30}, {260, 240}, {150, 260}, {230, 200}};
  const auto record = [&](int k, int ox, int oy) {
    return [=](RecordingCanvas& c) {
      const auto X = [&](int v) { return v * k - ox; };
      const auto Y = [&](int v) { return v * k - oy; };
      const auto W = [&](int w) { return w < 0 ? w : (w < 1 ? 1 : w) * k; };
      std::vector<Point> p;
      for (const Point& q : poly) p.push_back({X(q.x), Y(q.y)});
      c.SetPenWidth(W(1));  // the starting pen, scaled
      c.SetPenColor(kRed);
      c.MoveTo(X(5), Y(7));
      c.LineTo(X(400), Y(300));
      c.SetPenWidth(W(0));
      c.LineTo(X(230), Y(215));
      c.SetPenWidth(W(-4));  // changes nothing
      c.SetBrushColor(kGreen);
      c.Ellipse(X(180), Y(190), X(260), Y(251));
      c.SetPenWidth(W(3));
      c.Rectangle(X(210), Y(100), X(235), Y(330));
      c.Polygon(p);
      c.SetPenColor(kBlack);
      c.Polyline(p);
      // Wide pens just short of a tile border reach over it only with their width.
      c.SetPenWidth(W(9));
      c.Ellipse(X(200), Y(100), X(218), Y(120));
      c.Rectangle(X(222), Y(300), X(260), Y(330));
      c.MoveTo(X(100), Y(216));
      c.LineTo(X(120), Y(216));
      c.LineTo(X(130), Y(228));
    };
  };
  const Drawing original = Recorded(record(1, 0, 0));
  for (const int k : {2, 3}) {
    ScaledPixelImage scaled(k);
    RasterizeDrawingScaled(original, scaled);
    for (int ty = 0; ty < k; ++ty) {
      for (int tx = 0; tx < k; ++tx) {
        PixelImage expected;
        RasterizeDrawing(Recorded(record(k, tx * kSquareSize, ty * kSquareSize)), expected);
        EXPECT_TRUE(scaled.tile(tx, ty) == expected) << "k " << k << " tile " << tx << "," << ty;
      }
    }
    // The tiles are independent jobs: run last to first, each once, they give the
    // same picture.
    std::vector<int> runs(static_cast<std::size_t>(k * k), 0);
    const TileRunner backwards = [&](int count, const std::function<void(int)>& job) {
      EXPECT_EQ(count, k * k);
      for (int j = count - 1; j >= 0; --j) {
        ++runs[static_cast<std::size_t>(j)];
        job(j);
      }
    };
    ScaledPixelImage byJobs(k);
    RasterizeDrawingScaled(original, byJobs, backwards);
    EXPECT_EQ(runs, std::vector<int>(static_cast<std::size_t>(k * k), 1));
    EXPECT_TRUE(byJobs == scaled) << "k " << k;
  }
}

// At k = 1 the scaled display is the plain one, also over a picture already there.
TEST(ScaledRaster, ScaleOneIsThePlainDisplay) {
  const Drawing d = Recorded([](RecordingCanvas& c) {
    c.SetPenWidth(5);
    c.MoveTo(-20, 400);
    c.LineTo(460, 10);
    c.Ellipse(30, 30, 90, 70);
  });
  ScaledPixelImage scaled(1);
  scaled.Fill(kGreen);
  PixelImage plain;
  plain.Fill(kGreen);
  RasterizeDrawingScaled(d, scaled);
  RasterizeDrawing(d, plain);
  EXPECT_TRUE(scaled.tile(0, 0) == plain);
}

// A guide line stays one display pixel wide: (100,100)-(300,100) at k = 2 is row 200,
// columns 200..599 (the end pixel 600 left out), across the tile border at 440.
TEST(ScaledRaster, GuideLinesAreOnePixelWideAtEveryScale) {
  ScaledPixelImage image(2);
  DrawThinLineScaled(image, 100, 100, 300, 100, kRed);
  ExpectOnlyBlock(image, 200, 200, 599, 200, kRed);
}

TEST(ScaledRaster, CopiesRowByRowAndKeepsTheScaleInRange) {
  ScaledPixelImage image(2);
  DrawThinLineScaled(image, 0, 0, 0, 440, kRed);        // column 0, rows 0..879
  DrawThinLineScaled(image, 439, 0, 439, 300, kGreen);  // column 878, rows 0..599
  std::vector<std::uint32_t> flat(880 * 881, 0);
  image.CopyTo(flat.data(), 881);
  EXPECT_EQ(flat[879 * 881], ToPixel(kRed));
  EXPECT_EQ(flat[599 * 881 + 878], ToPixel(kGreen));
  EXPECT_EQ(flat[600 * 881 + 878], ToPixel(kWhite));
  EXPECT_EQ(flat[5 * 881 + 880], 0u);  // the stride's padding is left alone
  EXPECT_EQ(ScaledPixelImage(0).scale(), 1);
}

// Coordinates and widths at the ends of the 32-bit range scale without overflow.
TEST(ScaledRaster, ExtremeValuesSaturate) {
  const auto image = RenderScaled(
      [](RecordingCanvas& c) {
        c.SetPenWidth(INT_MAX);
        c.MoveTo(INT_MIN, INT_MAX);
        c.LineTo(INT_MAX, INT_MIN);
        c.SetPenWidth(2);
        c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        const std::vector<Point> p = {{INT_MIN, 0}, {INT_MAX, 5}, {0, INT_MAX}};
        c.Polygon(p);
        c.Polyline(p);
        c.Rectangle(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
      },
      3);
  EXPECT_EQ(image.Side(), 1320);
}

}  // namespace
}  // namespace kalido

#include "engine/drawing/scaled_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A thin pen becomes k pixels wide over the blocks of its 1x pixels: the line
// (10,5)-(20,5) covers pixels 10..19 of row 5 at 1x; at k = 3 it is the stroke of
// width 3 along the block centres (31.5,16.5)-(61.5,16.5), i.e. the pixel centres
// within 1.5 of that segment: rows 15..17 and, with the round caps, columns 30..62
// (on rows 15 and 17 the caps reach sqrt(1.5^2 - 1) = 1.12 past the ends, on row
// 16 1.5): blocks 10..20, the end pixel's block painted by the cap.
TEST(ScaledRaster, ThinPenBecomesKPixelsWide) {
  const auto image = RenderScaled(
      [](RecordingCanvas& c) {
        c.SetPenWidth(0);
        c.MoveTo(10, 5);
        c.LineTo(20, 5);
      },
      3);
  ASSERT_EQ(image.Side(), 1320);
  ExpectOnlyBlock(image, 30, 15, 62, 17, kBlack);
}

// At k = 4 the round caps leave corners: the line (10,10)-(20,10) is the stroke of
// width 4 along (42,42)-(82,42) in pixel edges, whose pixel centres within 2 fill
// blocks 10..20 of row 10 (pixels 40..83 x 40..43) except the outer corner pixels
// of the end blocks, whose centres lie sqrt(1.5^2 + 1.5^2) = 2.12 from the ends.
TEST(ScaledRaster, LineEndsAreRoundAtFourTimes) {
  const auto image = RenderScaled(
      [](RecordingCanvas& c) {
        c.MoveTo(10, 10);
        c.LineTo(20, 10);
      },
      4);
  int wrong = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool corner = (x == 40 || x == 83) && (y == 40 || y == 43);
      const bool inside = x >= 40 && x <= 83 && y >= 40 && y <= 43 && !corner;
      if (image.ColourAt(x, y) != (inside ? kBlack : kWhite) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A box scales corner by corner: the filled polygon square (100,100)-(300,300)
// with pen and brush of one colour covers pixels 100..300 at 1x (its outline runs
// through column and row 300); at k = 2 those are the blocks of pixels 200..601,
// across the tiles' borders at 440.
TEST(ScaledRaster, BoxesScaleCornerByCornerAcrossTiles) {
  const auto image = RenderScaled(
      [](RecordingCanvas& c) {
        c.SetPenColor(kGreen);
        c.SetBrushColor(kGreen);
        const std::vector<Point> square = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
        c.Polygon(square);
      },
      2);
  ExpectOnlyBlock(image, 200, 200, 601, 601, kGreen);
}

// A line drawn before any move starts at the drawing's (0, 0) in every tile it
// crosses: at k = 2 the stroke from the block centre (1, 1) to (601, 201) passes
// x = 500.5 at y = 167.5, in tile (1, 0), and nowhere near y = 75 (where a line
// from that tile's own corner (440, 0) would pass).
TEST(ScaledRaster, ALineBeforeAnyMoveStartsAtTheDrawingsOrigin) {
  const ScaledPixelImage image = RenderScaled([](RecordingCanvas& c) { c.LineTo(300, 100); }, 2);
  EXPECT_EQ(image.ColourAt(500, 166), kBlack);
  EXPECT_EQ(image.ColourAt(500, 167), kBlack);
  EXPECT_EQ(image.ColourAt(500, 75), kWhite);
  EXPECT_EQ(image.ColourAt(300, 100), kBlack);  // tile (0, 0): x = 300.5 at y = 100.8
}

// The 1x picture with each pixel made a k x k block.
ScaledPixelImage BlocksOf(const Drawing& drawing, int k) {
  PixelImage plain;
  RasterizeDrawing(drawing, plain);
  ScaledPixelImage blocks(k);
  for (int ty = 0; ty < k; ++ty) {
    for (int tx = 0; tx < k; ++tx) {
      PixelImage& tile = blocks.tile(tx, ty);
      for (int y = 0; y < kSquareSize; ++y) {
        for (int x = 0; x < kSquareSize; ++x) {
          const int px = (tx * kSquareSize + x) / k, py = (ty * kSquareSize + y) / k;
          tile.row(y)[x] = plain.row(py)[px];
        }
      }
    }
  }
  return blocks;
}

void PaintBlock(ScaledPixelImage& image, int k, int px, int py, Colour c) {
  for (int y = py * k; y < (py + 1) * k; ++y) {
    for (int x = px * k; x < (px + 1) * k; ++x) {
      image.tile(x / kSquareSize, y / kSquareSize).row(y % kSquareSize)[x % kSquareSize] =
          ToPixel(c);
    }
  }
}

std::string FirstDifference(const ScaledPixelImage& a, const ScaledPixelImage& b) {
  for (int y = 0; y < a.Side(); ++y) {
    for (int x = 0; x < a.Side(); ++x) {
      if (a.ColourAt(x, y) != b.ColourAt(x, y))
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return {};
}

// Thin-pen shapes along the pixel grid at k = 2 and 3: the 1x picture made of
// blocks is the scaled picture. Boxes of every kind (one pixel wide, two wide with
// no inside, corners given in either order, across the tiles' borders), a closed
// path, a polygon box; two open lines, whose end pixels the 1x lines leave and
// whose round caps fill at these scales. At k = 4 round joins leave the outer
// corner pixel of a path's corner block (see LineEndsAreRoundAtFourTimes), and
// the boxes alone are compared.
TEST(ScaledRaster, ThinShapesAlongTheGridAreTheirOneXPixelsAsBlocks) {
  const auto boxes = [](RecordingCanvas& c) {
    c.SetPenWidth(0);
    c.SetPenColor(kRed);
    c.SetBrushColor(kGreen);
    c.Rectangle(10, 10, 60, 40);
    c.Rectangle(70, 12, 71, 50);
    c.Rectangle(80, 10, 82, 30);
    c.SetPenWidth(1);
    c.SetBrushColor(0xC08040);
    c.Rectangle(100, 100, 90, 60);
    c.Ellipse(120, 10, 121, 30);  // a one-pixel ellipse is its column
    c.Ellipse(130, 10, 170, 11);
    c.Rectangle(200, 300, 420, 430);
  };
  const auto lines = [](RecordingCanvas& c) {
    c.SetPenColor(0x800000);
    c.MoveTo(30, 200);
    c.LineTo(130, 200);
    c.LineTo(130, 260);
    c.LineTo(30, 260);
    c.LineTo(30, 200);
    c.SetBrushColor(0x00FFFF);
    const std::vector<Point> box = {{150, 150}, {250, 150}, {250, 210}, {150, 210}};
    c.Polygon(box);
    c.SetPenColor(0x008000);
    c.MoveTo(20, 300);
    c.LineTo(180, 300);  // its end pixel (180, 300)
    c.MoveTo(190, 420);
    c.LineTo(190, 310);  // its end pixel (190, 310)
  };
  for (const int k : {2, 3, 4}) {
    const Drawing drawing = Recorded([&](RecordingCanvas& c) {
      boxes(c);
      if (k < 4) lines(c);
    });
    ScaledPixelImage expected = BlocksOf(drawing, k);
    if (k < 4) {
      PaintBlock(expected, k, 180, 300, 0x008000);
      PaintBlock(expected, k, 190, 310, 0x008000);
    }
    ScaledPixelImage scaled(k);
    RasterizeDrawingScaled(drawing, scaled);
    EXPECT_EQ(FirstDifference(scaled, expected), "") << "k " << k;
  }
}

// Ellipses at k: the 1x outline runs through the centres of the box's border
// pixels (centre (l + r) / 2, radii (r - l - 1) / 2 in pixel edges); the pen of
// width W = max(w, 1) k paints the pixels whose centres lie inside or on the
// ellipse k times as large grown by W / 2 and not inside or on it shrunk by W / 2,
// the brush those inside or on the shrunk one. Checked pixel by pixel in exact
// integers (half pixels), at even and odd k, thin and wide pens, across tiles.
TEST(ScaledRaster, EllipsesAreRingsAroundTheirOutlineScaled) {
  struct Oval {
    std::int32_t width, l, t, r, b;
  };
  const Oval ovals[] = {{1, 10, 10, 40, 30},     {0, 50, 10, 53, 14},   {1, 60, 10, 62, 40},
                        {1, 100, 100, 300, 160}, {3, 20, 60, 60, 100},  {2, 70, 60, 110, 91},
                        {6, 120, 60, 126, 66},   {4, 160, 20, 150, 70}, {1, 300, 201, 200, 200}};
  const Colour pens[] = {kRed, 0x800000, kBlack};
  for (const int k : {2, 3, 4}) {
    ScaledPixelImage expected(k);
    const Drawing drawing = Recorded([&](RecordingCanvas& c) {
      int i = 0;
      for (const Oval& o : ovals) {
        c.SetPenWidth(o.width);
        c.SetPenColor(pens[i++ % 3]);
        c.SetBrushColor(kGreen);
        c.Ellipse(o.l, o.t, o.r, o.b);
      }
    });
    int i = 0;
    for (const Oval& o : ovals) {
      const std::uint32_t pen = ToPixel(pens[i++ % 3]), brush = ToPixel(kGreen);
      const std::int64_t l = std::min(o.l, o.r), r = std::max(o.l, o.r);
      const std::int64_t t = std::min(o.t, o.b), b = std::max(o.t, o.b);
      const std::int64_t w = std::int64_t{std::max(o.width, 1)} * k;
      const std::int64_t cx = k * (l + r), cy = k * (t + b);  // halves
      const std::int64_t ax = k * (r - l - 1), ay = k * (b - t - 1);
      const auto inside = [](std::int64_t u, std::int64_t v, std::int64_t a, std::int64_t c) {
        return a > 0 && c > 0 && u * u * c * c + v * v * a * a <= a * a * c * c;
      };
      // Every pixel the shape may reach: its box grown by the pen, in pixels.
      const std::int64_t side = expected.Side();
      const std::int64_t x0 = std::max<std::int64_t>(k * l - w, 0);
      const std::int64_t x1 = std::min<std::int64_t>(k * r + w, side - 1);
      const std::int64_t y0 = std::max<std::int64_t>(k * t - w, 0);
      const std::int64_t y1 = std::min<std::int64_t>(k * b + w, side - 1);
      for (std::int64_t y = y0; y <= y1; ++y) {
        for (std::int64_t x = x0; x <= x1; ++x) {
          const std::int64_t u = 2 * x + 1 - cx, v = 2 * y + 1 - cy;
          std::uint32_t* pixel =
              &expected.tile(static_cast<int>(x / kSquareSize), static_cast<int>(y / kSquareSize))
                   .row(static_cast<int>(y % kSquareSize))[x % kSquareSize];
          if (std::max(o.width, 1) == 1 && (r - l == 1 || b - t == 1)) {
            // The solid column or row of its pixels.
            if (x >= k * l && x < k * r && y >= k * t && y < k * b) *pixel = pen;
          } else if (inside(u, v, ax - w, ay - w)) {
            *pixel = brush;
          } else if (inside(u, v, ax + w, ay + w)) {
            *pixel = pen;
          }
        }
      }
    }
    ScaledPixelImage scaled(k);
    RasterizeDrawingScaled(drawing, scaled);
    EXPECT_EQ(FirstDifference(scaled, expected), "") << "k " << k;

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
    RasterizeDrawingScaled(drawing, byJobs, backwards);
    EXPECT_EQ(runs, std::vector<int>(static_cast<std::size_t>(k * k), 1));
    EXPECT_TRUE(byJobs == scaled) << "k " << k;
  }
}

// What paints nothing at 1x paints nothing at k (an editor would otherwise get a
// dot where the window shows none); a wide pen's one-point shapes are dots at
// both scales.
TEST(ScaledRaster, ShapesThatPaintNothingStayEmpty) {
  const std::vector<Point> same = {{50, 50}, {50, 50}};
  const auto record = [&](int width) {
    return [=](RecordingCanvas& c) {
      c.SetPenWidth(width);
      c.MoveTo(20, 20);
      c.LineTo(20, 20);
      c.Polygon(same);
      c.Polyline(same);
      c.Ellipse(80, 80, 80, 120);
      c.Rectangle(90, 90, 130, 90);
    };
  };
  const ScaledPixelImage white(2);
  EXPECT_TRUE(RenderScaled(record(1), 2) == white);
  const ScaledPixelImage dots = RenderScaled(record(2), 2);
  EXPECT_EQ(dots.ColourAt(39, 39), kBlack);  // the dots at (20, 20) and (50, 50)
  EXPECT_EQ(dots.ColourAt(99, 99), kBlack);
  EXPECT_EQ(dots.ColourAt(160, 190), kWhite);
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

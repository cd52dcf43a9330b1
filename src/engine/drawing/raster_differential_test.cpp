// The rasteriser against the reference kept from before its speed-up
// (raster_reference_test_support.cpp): many random drawings over every pen width
// the tables and the per-row fallback serve, and every page's drawings at its
// start values and heaviest settings, must give identical pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/controls/control_values.h"
#include "engine/drawing/raster.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/generators/page_registry.h"
#include "engine/session/pattern_session.h"
#include "engine/session/render_job.h"
#include "tests/support/raster_reference.h"

namespace kalido {
namespace {

// The first differing pixel, as text, or empty when both rasters agree.
std::string FirstDifference(const Drawing& drawing) {
  PixelImage fast, reference;
  RasterizeDrawing(drawing, fast);
  reference_raster::ReferenceRasterize(drawing, reference);
  if (fast == reference) return {};
  for (int y = 0; y < PixelImage::kHeight; ++y) {
    for (int x = 0; x < PixelImage::kWidth; ++x) {
      if (fast.ColourAt(x, y) != reference.ColourAt(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return {};
}

// Random shapes of one kind of size: `reach` bounds how far coordinates go from
// the square (small values keep shapes inside, large ones cross its edges and
// lie far outside), `size` how large one shape is.
class RandomDrawing {
 public:
  RandomDrawing(std::uint32_t seed, int reach, int size) : gen_(seed), reach_(reach), size_(size) {}

  Drawing Make(int commands, const std::vector<int>& widths) {
    RecordingCanvas c(DrawingFrame{});
    for (int i = 0; i < commands; ++i) {
      switch (Pick(0, 9)) {
        case 0:
          c.SetPenWidth(
              widths[static_cast<std::size_t>(Pick(0, static_cast<int>(widths.size()) - 1))]);
          break;
        case 1:
          c.SetPenColor(Colour());
          // Often the brush in the pen's colour, as many pages draw.
          if (Pick(0, 1) == 0) c.SetBrushColor(Colour());
          break;
        case 2:
          c.SetBrushColor(Colour());
          break;
        case 3:
          c.MoveTo(Coord(), Coord());
          c.LineTo(Near(0), Near(1));
          break;
        case 4:
          c.LineTo(Coord(), Coord());
          break;
        case 5: {
          const std::int32_t l = Coord(), t = Coord();
          c.Ellipse(l, t, Offset(l), Offset(t));
          break;
        }
        case 6: {
          const std::int32_t l = Coord(), t = Coord();
          c.Rectangle(l, t, Offset(l), Offset(t));
          break;
        }
        case 7:
        case 8:
          c.Polygon(Points(Pick(0, 1) == 0 ? Pick(3, 6) : Pick(0, 40)));
          break;
        case 9:
          c.Polyline(Points(Pick(0, 12)));
          break;
      }
    }
    return c.Close();
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  kalido::Colour Colour() { return static_cast<kalido::Colour>(Pick(0, 0xFFFFFF)); }
  std::int32_t Coord() { return Pick(-reach_, kSquareSize + reach_); }
  // v moved by up to size_ either way, kept in 32 bits.
  std::int32_t Offset(std::int32_t v) {
    const std::int64_t moved = std::int64_t{v} + Pick(-size_, size_);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, INT32_MIN, INT32_MAX));
  }
  std::int32_t Near(int axis) {
    last_[axis] = Coord();
    return Pick(0, 3) == 0 ? last_[axis] : last_[axis] / 2;
  }
  std::vector<Point> Points(int count) {
    std::vector<Point> points;
    const Point centre{Coord(), Coord()};
    for (int i = 0; i < count; ++i) points.push_back({Offset(centre.x), Offset(centre.y)});
    return points;
  }

  std::mt19937 gen_;
  int reach_, size_;
  std::int32_t last_[2] = {};
};

// The page's drawing at its heaviest settings, none when it records nothing.
std::optional<Drawing> HeaviestDrawingOf(int page) {
  PatternSession session;
  RenderJob job;
  job.page = page;
  job.sets = GeneratorPageAt(page).heaviest;
  EXPECT_EQ(PrepareRender(job, session), "") << GeneratorPageAt(page).caption;
  if (!session.Redraw()) return std::nullopt;
  return *session.currentDrawing();
}

TEST(RasterDifferential, RandomDrawingsOverAllPenWidths) {
  // Every width from -1 to 40 (0 and 1 thin, both parities of wide pens), the
  // last tabled cap width and the first beyond it, and very wide pens.
  std::vector<int> widths;
  for (int w = -1; w <= 40; ++w) widths.push_back(w);
  for (int w : {63, 64, 65, 200, 511, 512, 513, 1000, 100000}) widths.push_back(w);
  struct Kind {
    int reach, size, drawings, commands;
  };
  const Kind kinds[] = {
      {0, 8, 300, 120},                 // small shapes inside the square, as Radial and Mosaic draw
      {20, 60, 200, 80},                // mid-sized shapes, some crossing the edges
      {300, 500, 100, 40},              // large shapes reaching well outside
      {2000000000, 2000000000, 60, 30}  // anything in 32 bits
  };
  std::uint32_t seed = 1;
  for (const Kind& kind : kinds) {
    for (int d = 0; d < kind.drawings; ++d, ++seed) {
      RandomDrawing random(seed, kind.reach, kind.size);
      const Drawing drawing = random.Make(kind.commands, widths);
      const std::string difference = FirstDifference(drawing);
      ASSERT_EQ(difference, "") << "seed " << seed << " reach " << kind.reach;
    }
  }
}

// The benchmark's replay column writes the logged stores again: they must be every
// write the raster makes, in its order, so that they give its image.
TEST(RasterStoreLog, ReplayGivesTheRastersImage) {
  const std::vector<int> widths = {-1, 0, 1, 2, 3, 4, 7, 8, 31, 64, 513};
  const auto check = [](const Drawing& drawing) {
    PixelImage raster, replay;
    RasterizeDrawing(drawing, raster);
    ReplayPixelStores(LogPixelStores(drawing), replay);
    return raster == replay;
  };
  std::uint32_t seed = 9000;
  for (const int reach : {0, 20, 300, 2000000000}) {
    for (int d = 0; d < 30; ++d, ++seed) {
      RandomDrawing random(seed, reach, reach == 0 ? 8 : 400);
      ASSERT_TRUE(check(random.Make(80, widths))) << "seed " << seed << " reach " << reach;
    }
  }
  for (int page = 0; page < kGeneratorPageCount; ++page) {
    const std::optional<Drawing> drawing = HeaviestDrawingOf(page);
    if (!drawing) continue;
    EXPECT_TRUE(check(*drawing)) << GeneratorPageAt(page).caption;
  }
}

// Every width from 0 to 80 on its own, on strokes in every direction and on
// polygon and ellipse outlines, so that no width is left to chance.
TEST(RasterDifferential, EveryPenWidthOnStrokesAndOutlines) {
  std::mt19937 gen(7);
  auto pick = [&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int width = 0; width <= 80; ++width) {
    RecordingCanvas c(DrawingFrame{});
    c.SetPenWidth(width);
    for (int i = 0; i < 40; ++i) {
      c.SetPenColor(static_cast<Colour>(pick(0, 0xFFFFFF)));
      c.MoveTo(pick(-30, 470), pick(-30, 470));
      c.LineTo(pick(-30, 470), pick(-30, 470));
      const int x = pick(0, 440), y = pick(0, 440);
      const Point triangle[] = {
          {x, y}, {x + pick(-20, 20), y + pick(-20, 20)}, {x + pick(-20, 20), y + pick(-20, 20)}};
      c.Polygon(triangle);
      c.Ellipse(x, y, x + pick(-30, 30), y + pick(-30, 30));
      c.Rectangle(x, y, x + pick(-30, 30), y + pick(-30, 30));
    }
    EXPECT_EQ(FirstDifference(c.Close()), "") << "width " << width;
  }
}

// Thin-pen ellipses of many sizes, each drawn at several places and given in
// either corner order: the painter keeps the rows of the sizes it has seen and
// moves them to each box, so a size seen again must paint as if worked out afresh,
// also where the box crosses the square's edges, after other sizes took its place
// among the kept ones, and at the largest kept size and the first beyond it.
TEST(RasterDifferential, ThinEllipsesOfOneSizeAtManyPlaces) {
  std::mt19937 gen(5);
  auto pick = [&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  std::vector<std::pair<int, int>> sizes = {{512, 512}, {513, 40}, {40, 513}, {600, 600}};
  for (int i = 0; i < 150; ++i) sizes.emplace_back(pick(1, 60), pick(1, 60));
  for (int d = 0; d < 10; ++d) {
    RecordingCanvas c(DrawingFrame{});
    c.SetPenWidth(pick(0, 1));
    for (int i = 0; i < 400; ++i) {
      const auto [w, h] =
          sizes[static_cast<std::size_t>(pick(0, static_cast<int>(sizes.size()) - 1))];
      c.SetPenColor(static_cast<Colour>(pick(0, 0xFFFFFF)));
      c.SetBrushColor(static_cast<Colour>(pick(0, 0xFFFFFF)));
      const int x = pick(-w, 440), y = pick(-h, 440);
      if (pick(0, 1) == 0) {
        c.Ellipse(x, y, x + w, y + h);
      } else {
        c.Ellipse(x + w, y + h, x, y);
      }
    }
    EXPECT_EQ(FirstDifference(c.Close()), "") << "drawing " << d;
  }
}

// Thin lines alone, in every direction, from inside the square to far outside:
// the minor axis cut to the image, the quotient walk for ordinary lengths and the
// carried remainder for lines too long for it.
TEST(RasterDifferential, ThinLinesFromInsideToFarOutside) {
  std::mt19937 gen(11);
  auto pick = [&gen](std::int64_t lo, std::int64_t hi) {
    return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(lo, hi)(gen));
  };
  for (const std::int64_t reach : {0, 1, 5, 100, 1000, 100000, 10000000, 2147483647 - 440}) {
    for (int d = 0; d < 20; ++d) {
      RecordingCanvas c(DrawingFrame{});
      c.SetPenWidth(pick(0, 1));
      for (int i = 0; i < 60; ++i) {
        c.SetPenColor(static_cast<Colour>(pick(0, 0xFFFFFF)));
        // One end near the square and one anywhere within reach, or both within reach.
        const bool near = pick(0, 1) == 0;
        c.MoveTo(near ? pick(-2, 441) : pick(-reach, 440 + reach),
                 near ? pick(-2, 441) : pick(-reach, 440 + reach));
        c.LineTo(pick(-reach, 440 + reach), pick(-reach, 440 + reach));
      }
      ASSERT_EQ(FirstDifference(c.Close()), "") << "reach " << reach << " drawing " << d;
    }
  }
}

// Tile (tx, ty) of `drawing` at scale k painted from the rule of scaled_raster.h,
// shape by shape: each shape that paints at 1x (a thin zero-length line or
// one-point shape, an empty box paint nothing) is written out as a plain drawing
// of its scaled geometry for the reference rasteriser, in the tile's
// coordinates, with the pen W = max(w, 1) k wide: points of an odd 1x width at
// k v + k / 2 (through block centres), of an even one at k v; a thin box as its
// blocks, pen border around brush inside; a wide box's outline through columns
// l and r - 1, rows t and b - 1 placed so. An ellipse is the ring of pixel centres
// between its 1x outline (radii (r - l - 1) / 2 around (l + r) / 2, in pixel
// edges) k times as large grown and shrunk by W / 2, tested pixel by pixel in
// exact integers; a thin one a pixel wide or high is its blocks. False when a
// scaled coordinate leaves 32 bits.
bool PaintScaledReference(const Drawing& drawing, int k, int tx, int ty, PixelImage& image) {
  const std::int64_t ox = std::int64_t{tx} * kSquareSize, oy = std::int64_t{ty} * kSquareSize;
  bool fits = true;
  const auto fit = [&](std::int64_t v) {
    fits = fits && v >= INT32_MIN && v <= INT32_MAX;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  Colour pen = kInitialPenColor, brush = kInitialBrushColor;
  std::int32_t width1 = kInitialPenWidth;
  Point at;
  const auto plain = [&](const std::function<void(RecordingCanvas&, std::int32_t)>& draw) {
    RecordingCanvas c(DrawingFrame{});
    c.SetPenColor(pen);
    c.SetBrushColor(brush);
    c.SetPenWidth(fit(std::int64_t{width1} * k));
    draw(c, width1 % 2 != 0 ? k / 2 : 0);
    reference_raster::ReferenceRasterize(c.Close(), image);
  };
  const auto sx = [&](std::int64_t v, std::int64_t shift) { return fit(v * k + shift - ox); };
  const auto sy = [&](std::int64_t v, std::int64_t shift) { return fit(v * k + shift - oy); };
  const auto blocks = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                          Colour colour) {
    RecordingCanvas c(DrawingFrame{});
    c.SetPenColor(colour);
    c.SetBrushColor(colour);
    c.Rectangle(sx(l, 0), sy(t, 0), sx(r, 0), sy(b, 0));
    reference_raster::ReferenceRasterize(c.Close(), image);
  };
  const auto ring = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    const std::int64_t w = std::int64_t{width1} * k;
    const std::int64_t cx = k * (l + r) - 2 * ox, cy = k * (t + b) - 2 * oy;  // halves
    const std::int64_t ax = k * (r - l - 1), ay = k * (b - t - 1);
    const auto inside = [](std::int64_t u, std::int64_t v, std::int64_t a, std::int64_t c) {
      using W = __int128;
      return a > 0 && c > 0 && W{u} * u * c * c + W{v} * v * a * a <= W{a} * a * c * c;
    };
    const std::int64_t x0 = std::max<std::int64_t>(k * l - w - ox, 0);
    const std::int64_t x1 = std::min<std::int64_t>(k * r + w - ox, kSquareSize - 1);
    const std::int64_t y0 = std::max<std::int64_t>(k * t - w - oy, 0);
    const std::int64_t y1 = std::min<std::int64_t>(k * b + w - oy, kSquareSize - 1);
    for (std::int64_t y = y0; y <= y1; ++y) {
      for (std::int64_t x = x0; x <= x1; ++x) {
        const std::int64_t u = 2 * x + 1 - cx, v = 2 * y + 1 - cy;
        std::uint32_t& pixel = image.row(static_cast<int>(y))[x];
        if (inside(u, v, ax - w, ay - w)) {
          pixel = ToPixel(brush);
        } else if (inside(u, v, ax + w, ay + w)) {
          pixel = ToPixel(pen);
        }
      }
    }
  };
  for (const Command& command : drawing.commands()) {
    const std::int64_t l = std::min(command.a, command.c), r = std::max(command.a, command.c);
    const std::int64_t t = std::min(command.b, command.d), b = std::max(command.b, command.d);
    const bool emptyBox = l == r || t == b;
    switch (command.kind) {
      case CommandKind::PenColor:
        pen = static_cast<Colour>(command.a);
        break;
      case CommandKind::PenWidth:
        if (command.a >= 0) width1 = std::max(command.a, 1);
        break;
      case CommandKind::BrushColor:
        brush = static_cast<Colour>(command.a);
        break;
      case CommandKind::MoveTo:
        at = {command.a, command.b};
        break;
      case CommandKind::LineTo: {
        const Point to{command.a, command.b};
        if (width1 > 1 || to != at) {
          plain([&](RecordingCanvas& c, std::int32_t shift) {
            c.MoveTo(sx(at.x, shift), sy(at.y, shift));
            c.LineTo(sx(to.x, shift), sy(to.y, shift));
          });
        }
        at = to;
        break;
      }
      case CommandKind::Ellipse:
        if (emptyBox) break;
        if (width1 == 1 && (r - l == 1 || b - t == 1)) {
          blocks(l, t, r, b, pen);
        } else {
          ring(l, t, r, b);
        }
        break;
      case CommandKind::Rectangle:
        if (emptyBox) break;
        if (width1 == 1) {
          blocks(l, t, r, b, pen);
          if (r - l > 2 && b - t > 2) blocks(l + 1, t + 1, r - 1, b - 1, brush);
        } else {
          plain([&](RecordingCanvas& c, std::int32_t shift) {
            c.Rectangle(sx(l, shift), sy(t, shift), sx(r - 1, shift + 1), sy(b - 1, shift + 1));
          });
        }
        break;
      case CommandKind::Polygon:
      case CommandKind::Polyline: {
        const std::span<const Point> source = drawing.PointsOf(command);
        if (source.size() < 2) break;
        const bool onePoint = std::all_of(source.begin(), source.end(),
                                          [&](const Point& p) { return p == source[0]; });
        if (width1 == 1 && onePoint) break;
        plain([&](RecordingCanvas& c, std::int32_t shift) {
          std::vector<Point> points;
          for (const Point& p : source) points.push_back({sx(p.x, shift), sy(p.y, shift)});
          if (command.kind == CommandKind::Polygon) {
            c.Polygon(points);
          } else {
            c.Polyline(points);
          }
        });
        break;
      }
    }
  }
  return fits;
}

// The scaled display against the reference painting each tile by the rule: the
// first differing pixel, as text, or empty.
std::string FirstScaledDifference(const Drawing& drawing, int k) {
  ScaledPixelImage scaled(k);
  RasterizeDrawingScaled(drawing, scaled);
  for (int ty = 0; ty < k; ++ty) {
    for (int tx = 0; tx < k; ++tx) {
      PixelImage reference;
      if (!PaintScaledReference(drawing, k, tx, ty, reference))
        return "a coordinate too large for the test at k " + std::to_string(k);
      if (scaled.tile(tx, ty) == reference) continue;
      for (int y = 0; y < PixelImage::kHeight; ++y)
        for (int x = 0; x < PixelImage::kWidth; ++x)
          if (scaled.tile(tx, ty).ColourAt(x, y) != reference.ColourAt(x, y))
            return "k " + std::to_string(k) + " pixel (" + std::to_string(tx * kSquareSize + x) +
                   ", " + std::to_string(ty * kSquareSize + y) + ")";
    }
  }
  return {};
}

// At k = 2, 3 and 4 every stroke is a wide one and most shapes cross tiles: random
// drawings and every page's heaviest drawing must give the rule's pixels.
TEST(RasterDifferential, ScaledDisplayOfRandomDrawingsAndHeaviestPages) {
  const std::vector<int> widths = {-1, 0, 1, 2, 3, 5, 8, 13, 32, 100};
  std::uint32_t seed = 5000;
  for (const int k : {2, 3, 4}) {
    for (int d = 0; d < (k == 4 ? 10 : 40); ++d, ++seed) {
      RandomDrawing random(seed, d % 2 == 0 ? 0 : 200, d % 2 == 0 ? 8 : 300);
      ASSERT_EQ(FirstScaledDifference(random.Make(60, widths), k), "") << "seed " << seed;
    }
  }
  for (int page = 0; page < kGeneratorPageCount; ++page) {
    const std::optional<Drawing> drawing = HeaviestDrawingOf(page);
    if (!drawing) continue;
    EXPECT_EQ(FirstScaledDifference(*drawing, 2), "") << GeneratorPageAt(page).caption;
  }
}

TEST(RasterDifferential, EveryPageAtItsStartValuesAndHeaviestSettings) {
  for (int page = 0; page < kGeneratorPageCount; ++page) {
    for (const bool heaviest : {false, true}) {
      PatternSession session;
      RenderJob job;
      job.page = page;
      if (heaviest) job.sets = GeneratorPageAt(page).heaviest;
      ASSERT_EQ(PrepareRender(job, session), "");
      for (int run = 0; run < 3; ++run) {
        if (!session.Redraw()) continue;
        EXPECT_EQ(FirstDifference(*session.currentDrawing()), "")
            << GeneratorPageAt(page).caption << (heaviest ? " heaviest" : " defaults") << " run "
            << run;
      }
    }
  }
}

}  // namespace
}  // namespace kalido

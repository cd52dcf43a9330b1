#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/drawing/drawing.h"
#include "engine/drawing/pixel_fill.h"
#include "engine/drawing/pixel_image.h"

namespace kalido {

// The pixel rules of the screen display, painting straight into a PixelImage.
//
// Coordinates are the recorded ones and pixel (x, y) is centred on the point (x, y).
// Any 32-bit input is safe: everything is cut to the image before pixels are
// visited, with 64-bit (and, where products need it, 128-bit) integer math, so
// far-away shapes cost no more than the rows they cross inside the image.
//
// Pixel colours are display pixels (0xFFRRGGBB, see ToPixel). The painter keeps
// its scratch buffers and cap tables between shapes, so one painter per redraw
// allocates only while they grow.
//
// `Count` sees every pixel store: NoStoreCount (the display, where it compiles to
// nothing) or StoreCount (the benchmark's fill-limit and replay columns). A run is
// a span of pixels written in one go; a line walked pixel by pixel is as many runs.
// Stored() sees each write as it is made, in order, where the counts above see a
// walked line's pixels at once (a walk may write a pixel twice, see WalkInFours).
struct NoStoreCount {
  void AddRun(std::int64_t) {}
  void AddSinglePixels(std::int64_t) {}
  void Stored(const std::uint32_t*, std::int64_t, std::uint32_t) {}
};
struct LoggedStore {
  const std::uint32_t* at;
  std::int64_t count;
  std::uint32_t pixel;
};
struct StoreCount {
  std::uint64_t stores = 0;
  std::uint64_t runs = 0;
  std::vector<LoggedStore>* log = nullptr;  // every write in order, when given
  void AddRun(std::int64_t n) {
    stores += static_cast<std::uint64_t>(n);
    ++runs;
  }
  void AddSinglePixels(std::int64_t n) {
    stores += static_cast<std::uint64_t>(n);
    runs += static_cast<std::uint64_t>(n);
  }
  void Stored(const std::uint32_t* at, std::int64_t n, std::uint32_t pixel) {
    if (log) log->push_back({at, n, pixel});
  }
};

template <class Count>
class BasicRasterPainter {
 public:
  explicit BasicRasterPainter(PixelImage& image, Count count = {})
      : pixels_(image.data()), count_(count) {}
  const Count& count() const { return count_; }

  // `n` >= 1 pixels from pixel `offset` of the image on, as every span is written.
  void Run(std::ptrdiff_t offset, std::int64_t n, std::uint32_t pixel) {
    StoreRun(pixels_ + offset, n, pixel);
  }

  // One pixel wide line from (x0, y0) towards (x1, y1), without the end pixel.
  // The longer axis steps one pixel at a time; the other coordinate is the exact
  // one rounded to nearest, halves towards +infinity, so a line covers the same
  // pixels in both directions (apart from the ends).
  void ThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                std::uint32_t pixel);

  // A stroke of a pen `width` >= 2 wide along the segment, round-capped at both
  // ends (so strokes that meet have round joins); both ends are painted. A pixel
  // belongs to it when its sample point lies within width / 2 of the segment. The
  // sample point is the pixel centre for odd widths and the pixel's top-left
  // corner for even widths, so a horizontal or vertical stroke is exactly `width`
  // pixels thick (even widths lie half a pixel up/left of the recorded line).
  void WideSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   std::int32_t width, std::uint32_t pixel);

  // A pen stroke as LineTo paints it: ThinLine for widths 0 and 1, else WideSegment.
  void PenSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                  std::int32_t width, std::uint32_t pixel) {
    if (width <= 1) {
      ThinLine(x0, y0, x1, y1, pixel);
    } else {
      WideSegment(x0, y0, x1, y1, width, pixel);
    }
  }

  // Ellipse inscribed in the box's area [l, r) x [t, b) (the box is normalised;
  // an empty box paints nothing). It covers the pixels whose centres lie inside
  // or on that ellipse. Thin pen: the outline is each of those pixels that has a
  // 4-neighbour outside, the brush fills the rest. Wide pen: the pen paints the
  // ring between the ellipses of the box grown by (width - 1) / 2 and shrunk by
  // (width + 1) / 2 on every side (centred on the thin outline), the brush the
  // pixels inside the inner one.
  void Ellipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
               std::int32_t penWidth, std::uint32_t pen, std::uint32_t brush);

  // The ring between two ellipses given in half pixels (the centre of pixel x
  // lies at 2x + 1), each inscribed in its box as Ellipse's are: the pen paints
  // the pixels whose centres lie inside or on the outer one and not inside or on
  // the inner one, the brush those inside or on the inner one. Both boxes share
  // their centre; an empty inner box (il >= ir or it >= ib) leaves no inside.
  // WideEllipse is the ring of its box grown and shrunk by half the pen; the
  // scaled display places rings on half pixels, where no box of whole pixels is.
  void EllipseRing(std::int64_t ol, std::int64_t ot, std::int64_t orr, std::int64_t ob,
                   std::int64_t il, std::int64_t it, std::int64_t ir, std::int64_t ib,
                   std::uint32_t pen, std::uint32_t brush);

  // Every pixel of [l, r) x [t, b) in one colour, cut to the image (empty when
  // l >= r or t >= b).
  void Box(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::uint32_t pixel) {
    const std::int64_t yLo = std::max<std::int64_t>(t, 0);
    const std::int64_t yHi = std::min<std::int64_t>(b - 1, PixelImage::kHeight - 1);
    if (l >= r) return;
    for (std::int64_t y = yLo; y <= yHi; ++y) FillSpan(y, l, r - 1, pixel);
  }

  // Box [l, r) x [t, b) (normalised; empty paints nothing). The outline runs
  // through the centres of the border pixels, columns l and r - 1, rows t and
  // b - 1, one pixel wide or as wide strokes; the brush fills the inside.
  void Rectangle(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                 std::int32_t penWidth, std::uint32_t pen, std::uint32_t brush);

  // Closed polygon: the brush fills the pixels whose centres lie inside by the
  // even-odd rule (a centre on an edge counts when the edge is a left or top
  // one), then the pen outlines every edge, the closing one included. Fewer than
  // two points paint nothing.
  void Polygon(std::span<const Point> points, std::int32_t penWidth, std::uint32_t pen,
               std::uint32_t brush);

  // Open line p0-p1-...; thin segments leave their end pixels, so the last point
  // stays unpainted. Fewer than two points paint nothing.
  void Polyline(std::span<const Point> points, std::int32_t penWidth, std::uint32_t pen);

 private:
  // A polygon edge while the fill scans its rows: x = ceil of the exact crossing.
  struct ScanEdge {
    std::int64_t firstRow, endRow;  // rows [firstRow, endRow) inside the image
    std::int64_t x;                 // ceil of the crossing on the current row
    std::int64_t rem;               // x * dy - exact numerator, in [0, dy)
    std::int64_t stepX, stepRem, dy;
  };

  // Row k (offset from the centre) of a round cap: the pixel offsets [left,
  // right] whose sample points lie within the pen's radius; left > right when
  // the row misses it.
  struct CapRow {
    std::int32_t left = 1, right = 0;
  };
  // The cap rows of a pen width, indexed -reach..reach with reach = width / 2 + 1;
  // made once per width and painter (pages change the width at almost every
  // stroke, among a few widths). Null for widths too large to table (computed
  // per row then).
  const CapRow* CapTable(std::int32_t width);
  static constexpr std::int32_t kMaxTabledWidth = 512;

  // Pixels x0..x1 of row y, cut to the image.
  void FillSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel) {
    if (y < 0 || y >= PixelImage::kHeight) return;
    if (x0 < 0) x0 = 0;
    if (x1 >= PixelImage::kWidth) x1 = PixelImage::kWidth - 1;
    if (x0 > x1) return;
    StoreRun(pixels_ + y * PixelImage::kWidth + x0, x1 - x0 + 1, pixel);
  }
  // `n` >= 1 pixels from p on. Runs shorter than kLongRun take a fixed set of
  // overlapping stores by their size class (1, 2-4, 5-8, 9-16, 17-32, 33-63 pixels)
  // and no loop: the lengths of a shape's rows vary from row to row, and a loop
  // over them would mispredict its exit on most rows. The overlap writes some
  // pixels twice with the same colour.
  static constexpr std::int64_t kLongRun = 64;
  void StoreRun(std::uint32_t* p, std::int64_t n, std::uint32_t pixel) { StoreRuns(n, pixel, p); }
  // The same run of `n` pixels from each of the places `ps` on, with one choice of
  // stores for all (the mirrored rows of an ellipse).
  template <class... Places>
  void StoreRuns(std::int64_t n, std::uint32_t pixel, Places... ps) {
    ((count_.AddRun(n), count_.Stored(ps, n, pixel)), ...);
    struct Two {
      std::uint32_t v[2];
    };
    struct Four {
      std::uint32_t v[4];
    };
    if (n <= 4) {
      if (n == 1) {
        ((*ps = pixel), ...);
        return;
      }
      const Two two{{pixel, pixel}};
      ((std::memcpy(ps, &two, sizeof two), std::memcpy(ps + n - 2, &two, sizeof two)), ...);
      return;
    }
    if (n >= kLongRun) {  // worth a call for the widest stores the processor has
      (FillPixels(ps, static_cast<std::size_t>(n), pixel), ...);
      return;
    }
    const Four four{{pixel, pixel, pixel, pixel}};
    // Groups of four from each end: pixels [0, 4 * groups) and [n - 4 * groups, n).
    const auto fromBothEnds = [&](int groups) {
      for (int g = 0; g < groups; ++g) {
        ((std::memcpy(ps + 4 * g, &four, sizeof four),
          std::memcpy(ps + n - 4 * (g + 1), &four, sizeof four)),
         ...);
      }
    };
    if (n <= 8) {
      fromBothEnds(1);
    } else if (n <= 16) {
      fromBothEnds(2);
    } else if (n <= 32) {
      fromBothEnds(4);
    } else {
      fromBothEnds(8);
    }
  }
  void ThinLineInside(int x0, int y0, int x1, int y1, std::uint32_t pixel);
  void WalkLine(std::uint32_t* p, std::int64_t count, std::uint64_t rem, std::uint64_t step,
                std::uint64_t den, std::ptrdiff_t stepM, std::ptrdiff_t stepN, std::uint32_t pixel);
  void ThinLineClipped(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                       std::uint32_t pixel);
  void FillSmallPolygon(std::span<const Point> points, int yMin, int yMax, std::uint32_t brush);
  void ThinEllipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                   std::uint32_t pen, std::uint32_t brush);
  // The rows of a thin-pen ellipse inscribed in a box of w x h pixels at (0, 0),
  // row y at [y]: pen pixels [x0, x1] (none where x0 > x1), of which the brush
  // takes [in0, in1] where in0 <= in1. A box moved by whole pixels has its rows
  // moved alike, so ellipses of one size share them, and the pages draw many
  // ellipses of few sizes, again at every redraw: each thread keeps the rows of
  // the last sizes it has seen (up to kMaxKeptEllipse pixels a side).
  struct ThinEllipseRow {
    std::int32_t x0, x1, in0, in1;
  };
  static constexpr std::int64_t kMaxKeptEllipse = 512;
  static const ThinEllipseRow* KeptThinEllipseRows(std::int64_t w, std::int64_t h);
  void WideEllipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                   std::int32_t width, std::uint32_t pen, std::uint32_t brush);
  void FillPolygon(std::span<const Point> points, std::uint32_t brush);
  void FillCrossings(std::int64_t y, std::int64_t* xs, std::size_t count, std::uint32_t brush);
  static void Advance(ScanEdge& e);

  std::uint32_t* pixels_;
  [[no_unique_address]] Count count_;
  // A polygon with at most kFewEdges edges over at most kFewRows rows (most of
  // those drawn here) is filled from per-row crossings: by chain when each row
  // has two, else by per-row bit masks or buckets (see FillSmallPolygon).
  static constexpr std::size_t kFewEdges = 16;
  static constexpr std::int64_t kFewRows = 64;
  std::int64_t rowXs_[kFewRows * kFewEdges];
  std::uint8_t rowCounts_[kFewRows] = {};
  std::uint64_t rowMasks_[kFewRows] = {};
  // A small polygon's crossings by chain (downward and upward edges), per row.
  std::int32_t rowDown_[kFewRows];
  std::int32_t rowUp_[kFewRows];
  std::vector<std::vector<CapRow>> capTables_;  // by width; empty until first used
  // Scratch space of the general fill, as large as the largest polygon so far.
  std::vector<ScanEdge> edges_;   // edges inside the image, by first row
  std::vector<ScanEdge> active_;  // edges crossing the current row
  std::vector<std::int64_t> xs_;  // their crossings, sorted
};

// The display's painter. Each unit of the rasteriser instantiates its members
// for both counts.
using RasterPainter = BasicRasterPainter<NoStoreCount>;

}  // namespace kalido

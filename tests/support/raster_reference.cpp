// The rasteriser as it was before its speed-up, kept verbatim as the reference of
// the differential test (raster_differential_test.cpp): the faster rasteriser must
// paint exactly the same pixels. Only its names differ.
#include "tests/support/raster_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kalido::reference_raster {
namespace {

// Integer helpers shared by the rasteriser's units. Products of two coordinate
// differences can need 65 bits, so they are formed in 128 bits where noted.
namespace raster {

using Wide = __int128;

inline constexpr std::int64_t kWidth = PixelImage::kWidth;
inline constexpr std::int64_t kHeight = PixelImage::kHeight;

// Quotient rounded down / up, for any sign of a and b > 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}
constexpr Wide CeilDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

// A real pixel bound cut to just outside the image, so that converting it to an
// integer can never overflow, whatever the shape's size. (Inline rather than
// std::floor/ceil, which are library calls on the baseline instruction set.)
inline constexpr double kClampLimit = static_cast<double>(std::max(kWidth, kHeight) + 2);
inline std::int64_t ClampedFloor(double v) {
  v = std::clamp(v, -2.0, kClampLimit);
  const auto t = static_cast<std::int64_t>(v);  // truncates towards zero
  return static_cast<double>(t) > v ? t - 1 : t;
}
inline std::int64_t ClampedCeil(double v) {
  v = std::clamp(v, -2.0, kClampLimit);
  const auto t = static_cast<std::int64_t>(v);
  return static_cast<double>(t) < v ? t + 1 : t;
}

}  // namespace raster

class ReferencePainter {
 public:
  explicit ReferencePainter(PixelImage& image) : pixels_(image.data()) {}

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
  // right] whose sample points lie within the pen's radius, if the row meets it.
  struct CapRow {
    bool inside = false;
    std::int64_t left = 0, right = 0;
  };
  // The cap rows of a pen width, indexed -capReach_..capReach_; kept for the
  // last width used. Null for widths too large to table (computed per row then).
  const CapRow* CapTable(std::int32_t width);
  static constexpr std::int32_t kMaxTabledWidth = 512;

  // Pixels x0..x1 of row y, cut to the image.
  void FillSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel) {
    if (y < 0 || y >= PixelImage::kHeight) return;
    if (x0 < 0) x0 = 0;
    if (x1 >= PixelImage::kWidth) x1 = PixelImage::kWidth - 1;
    if (x0 > x1) return;
    std::uint32_t* p = pixels_ + y * PixelImage::kWidth + x0;
    std::uint32_t* const end = p + (x1 - x0 + 1);
    for (; end - p >= 4; p += 4) {  // four at a time: the compiler makes one wide store
      p[0] = pixel;
      p[1] = pixel;
      p[2] = pixel;
      p[3] = pixel;
    }
    for (; p < end; ++p) *p = pixel;
  }
  void ThinEllipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                   std::uint32_t pen, std::uint32_t brush);
  void WideEllipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                   std::int32_t width, std::uint32_t pen, std::uint32_t brush);
  void FillPolygon(std::span<const Point> points, std::uint32_t brush);
  void FillCrossings(std::int64_t y, std::int64_t* xs, std::size_t count, std::uint32_t brush);
  static void Advance(ScanEdge& e);

  std::uint32_t* pixels_;
  // A polygon with at most kFewEdges edges over at most kFewRows rows (most of
  // those drawn here) is filled through per-row buckets of crossings.
  static constexpr std::size_t kFewEdges = 16;
  static constexpr std::int64_t kFewRows = 64;
  std::int64_t rowXs_[kFewRows * kFewEdges];
  std::uint8_t rowCounts_[kFewRows] = {};
  std::int32_t capWidth_ = -1;
  std::int64_t capReach_ = 0;
  std::vector<CapRow> capRows_;
  // Scratch space of the general fill, as large as the largest polygon so far.
  std::vector<ScanEdge> edges_;   // edges inside the image, by first row
  std::vector<ScanEdge> active_;  // edges crossing the current row
  std::vector<std::int64_t> xs_;  // their crossings, sorted
};

// ---- lines

using raster::kHeight;
using raster::kWidth;
using raster::Wide;

namespace {

// ThinLine for a line wholly inside the image: the same pixels as the general
// walk, without any clipping.
void ThinLineInside(std::uint32_t* pixels, int x0, int y0, int x1, int y1, std::uint32_t pixel) {
  const int dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int adm = xMajor ? std::abs(dx) : std::abs(dy);
  const int adn = xMajor ? std::abs(dy) : std::abs(dx);
  const int dn = xMajor ? dy : dx;
  constexpr std::ptrdiff_t kRow = PixelImage::kWidth;
  const std::ptrdiff_t stepM = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? kRow : -kRow);
  const std::ptrdiff_t stepN = xMajor ? (dy >= 0 ? kRow : -kRow) : (dx >= 0 ? 1 : -1);
  const int den = 2 * adm, step = 2 * adn;
  int rem = adm - (dn < 0 ? 1 : 0);
  std::uint32_t* p = pixels + y0 * kRow + x0;
  for (int i = 0; i < adm; ++i) {
    *p = pixel;
    p += stepM;
    rem += step;
    if (rem >= den) {
      rem -= den;
      p += stepN;
    }
  }
}

}  // namespace

void ReferencePainter::ThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                                std::uint32_t pixel) {
  const auto inside = [](std::int64_t v, std::int64_t limit) {
    return static_cast<std::uint64_t>(v) < static_cast<std::uint64_t>(limit);
  };
  if (inside(x0, kWidth) && inside(x1, kWidth) && inside(y0, kHeight) && inside(y1, kHeight)) {
    ThinLineInside(pixels_, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                   static_cast<int>(y1), pixel);
    return;
  }
  if (std::max(x0, x1) < 0 || std::min(x0, x1) >= kWidth || std::max(y0, y1) < 0 ||
      std::min(y0, y1) >= kHeight) {
    return;
  }
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  if (dx == 0 && dy == 0) return;

  // Walk the longer ("major") axis; the same loop serves both by swapping roles.
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t m0 = xMajor ? x0 : y0;
  const std::int64_t n0 = xMajor ? y0 : x0;
  const std::int64_t dm = xMajor ? dx : dy;
  const std::int64_t dn = xMajor ? dy : dx;
  const std::int64_t mLimit = xMajor ? kWidth : kHeight;
  const std::int64_t nLimit = xMajor ? kHeight : kWidth;
  const std::int64_t mStride = xMajor ? 1 : kWidth;
  const std::int64_t nStride = xMajor ? kWidth : 1;
  const std::int64_t sm = dm > 0 ? 1 : -1;
  const std::int64_t sn = dn >= 0 ? 1 : -1;
  const std::int64_t adm = std::abs(dm);
  const std::int64_t adn = std::abs(dn);

  // Pixel i (0 <= i < adm) sits at major m0 + sm*i and minor n0 + sn*q(i) with
  // q(i) = floor((2*i*adn + adm - bias) / (2*adm)): the exact minor offset
  // rounded to nearest. bias = 1 when the minor coordinate falls, so that halves
  // round towards +infinity in both directions of travel.
  std::int64_t iLo = 0;
  std::int64_t iHi = adm - 1;  // the end pixel (i = adm) is left out
  if (sm > 0) {
    iLo = std::max<std::int64_t>(iLo, -m0);
    iHi = std::min(iHi, mLimit - 1 - m0);
  } else {
    iLo = std::max(iLo, m0 - (mLimit - 1));
    iHi = std::min(iHi, m0);
  }
  if (iLo > iHi) return;

  const std::int64_t bias = sn < 0 ? 1 : 0;
  const std::int64_t den = 2 * adm;
  const std::int64_t step = 2 * adn;  // <= den: the minor coordinate moves at most 1
  std::int64_t q = 0;
  std::int64_t rem = adm - bias;
  if (iLo > 0) {  // a clipped start: i * adn may need 65 bits
    const Wide num = Wide{2} * iLo * adn + adm - bias;
    q = static_cast<std::int64_t>(num / den);
    rem = static_cast<std::int64_t>(num % den);
  }
  std::int64_t m = m0 + sm * iLo;
  std::int64_t n = n0 + sn * q;
  for (std::int64_t i = iLo; i <= iHi; ++i) {
    if (static_cast<std::uint64_t>(n) < static_cast<std::uint64_t>(nLimit)) {
      pixels_[m * mStride + n * nStride] = pixel;
    }
    m += sm;
    rem += step;
    if (rem >= den) {
      rem -= den;
      n += sn;
    }
  }
}

const ReferencePainter::CapRow* ReferencePainter::CapTable(std::int32_t width) {
  if (width > kMaxTabledWidth) return nullptr;
  if (width != capWidth_) {
    capWidth_ = width;
    const double r = width / 2.0;
    const double o = (width % 2 == 0) ? 0.5 : 0.0;
    capReach_ = width / 2 + 1;
    capRows_.assign(static_cast<std::size_t>(2 * capReach_ + 1), CapRow{});
    for (std::int64_t k = -capReach_; k <= capReach_; ++k) {
      const double e = static_cast<double>(k) + o;
      const double h2 = r * r - e * e;
      if (h2 < 0) continue;
      const double h = std::sqrt(h2);
      capRows_[k + capReach_] = {true, static_cast<std::int64_t>(std::ceil(-h - o)),
                                 static_cast<std::int64_t>(std::floor(h - o))};
    }
  }
  return capRows_.data() + capReach_;
}

void ReferencePainter::WideSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                   std::int64_t y1, std::int32_t width, std::uint32_t pixel) {
  const double r = width / 2.0;
  const double o = (width % 2 == 0) ? 0.5 : 0.0;  // sample offset inside the pixel
  const double ax = static_cast<double>(x0), ay = static_cast<double>(y0);
  const double bx = static_cast<double>(x1), by = static_cast<double>(y1);

  const std::int64_t rowLo =
      std::max<std::int64_t>(0, raster::ClampedCeil(std::min(ay, by) - r - o));
  const std::int64_t rowHi =
      std::min<std::int64_t>(kHeight - 1, raster::ClampedFloor(std::max(ay, by) + r - o));
  if (rowLo > rowHi || std::min(ax, bx) - r - o > kWidth || std::max(ax, bx) + r - o < -1) {
    return;
  }

  // The band between the caps, for a row at ey = Y - ay, as bounds on X - ax:
  // between the ends, 0 <= (X-ax)dx + ey*dy <= len2, and within r of the line,
  // |(X-ax)dy - ey*dx| <= r*len. Each is ey times a slope plus a constant.
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double rLen = r * std::sqrt(len2);
  const double alongSlope = dx != 0 ? -dy / dx : 0, alongWidth = dx != 0 ? len2 / dx : 0;
  const double acrossSlope = dy != 0 ? dx / dy : 0;
  const double acrossHalf = dy != 0 ? rLen / std::abs(dy) : 0;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const CapRow* const caps = CapTable(width);

  for (std::int64_t py = rowLo; py <= rowHi; ++py) {
    const double sy = static_cast<double>(py) + o;
    // Pixel bounds of the row; the pieces overlap (the shape is convex), so the
    // union of their spans is one span.
    std::int64_t lo = std::numeric_limits<std::int64_t>::max();
    std::int64_t hi = std::numeric_limits<std::int64_t>::min();
    // The two round caps: discs of radius r around the ends.
    if (caps != nullptr) {
      const std::int64_t k0 = py - y0, k1 = py - y1;
      if (k0 >= -capReach_ && k0 <= capReach_ && caps[k0].inside) {
        lo = x0 + caps[k0].left;
        hi = x0 + caps[k0].right;
      }
      if (k1 >= -capReach_ && k1 <= capReach_ && caps[k1].inside) {
        lo = std::min(lo, x1 + caps[k1].left);
        hi = std::max(hi, x1 + caps[k1].right);
      }
    } else {  // a pen too wide for a table: solve each cap row
      const auto cap = [&](double cx, double cy) {
        const double e = sy - cy;
        const double h2 = r * r - e * e;
        if (h2 < 0) return;
        const double h = std::sqrt(h2);
        lo = std::min(lo, raster::ClampedCeil(cx - h - o));
        hi = std::max(hi, raster::ClampedFloor(cx + h - o));
      };
      cap(ax, ay);
      cap(bx, by);
    }
    if (len2 > 0) {
      const double ey = sy - ay;
      double bandLo = -kInf, bandHi = kInf;
      if (dx != 0) {
        const double p = ey * alongSlope;
        bandLo = std::min(p, p + alongWidth);
        bandHi = std::max(p, p + alongWidth);
      } else if (ey * dy < 0 || ey * dy > len2) {
        bandHi = -kInf;  // beyond the ends of a vertical segment
      }
      if (dy != 0) {
        const double p = ey * acrossSlope;
        bandLo = std::max(bandLo, p - acrossHalf);
        bandHi = std::min(bandHi, p + acrossHalf);
      } else if (std::abs(ey * dx) > rLen) {
        bandHi = -kInf;
      }
      if (bandLo <= bandHi) {
        lo = std::min(lo, raster::ClampedCeil(ax + bandLo - o));
        hi = std::max(hi, raster::ClampedFloor(ax + bandHi - o));
      }
    }
    if (lo <= hi) FillSpan(py, lo, hi, pixel);
  }
}

void ReferencePainter::Polyline(std::span<const Point> points, std::int32_t penWidth,
                                std::uint32_t pen) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    PenSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, penWidth, pen);
  }
}

// ---- polygon

using raster::FloorDiv;
using raster::kHeight;
using raster::Wide;

// Moves an edge's crossing down one row: x += dx / dy as quotient and remainder.
void ReferencePainter::Advance(ScanEdge& e) {
  e.x += e.stepX;
  e.rem -= e.stepRem;
  if (e.rem < 0) {
    e.rem += e.dy;
    ++e.x;
  }
}

void ReferencePainter::Polygon(std::span<const Point> points, std::int32_t penWidth,
                               std::uint32_t pen, std::uint32_t brush) {
  const std::size_t n = points.size();
  if (n < 2) return;
  FillPolygon(points, brush);
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = points[i];
    const Point& b = points[i + 1 < n ? i + 1 : 0];
    PenSegment(a.x, a.y, b.x, b.y, penWidth, pen);
  }
}

// Scanline fill on the pixel-centre rows y. Each non-horizontal edge covers the
// rows [top, bottom) and crosses row y at an exact rational x; the pixels from
// ceil(left crossing) to ceil(right crossing) - 1 of each even-odd pair are
// filled. Crossings advance row by row as integer quotient and remainder, so an
// edge costs one division to set up and none per row.
void ReferencePainter::FillPolygon(std::span<const Point> points, std::uint32_t brush) {
  const std::size_t n = points.size();
  if (edges_.size() < n) {  // scratch space only grows
    edges_.resize(n);
    active_.resize(n);
    xs_.resize(n);
  }
  ScanEdge* const edges = edges_.data();
  std::size_t edgeCount = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Point a = points[i];
    Point b = points[i + 1 < n ? i + 1 : 0];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    const std::int64_t first = std::max<std::int64_t>(a.y, 0);
    const std::int64_t end = std::min<std::int64_t>(b.y, kHeight);
    if (first >= end) continue;
    ScanEdge& e = edges[edgeCount++];
    e.firstRow = first;
    e.endRow = end;
    e.dy = std::int64_t{b.y} - a.y;
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    if (dx >= 0 && dx < e.dy) {  // steep edges (the common case) need no division
      e.stepX = 0;
    } else if (dx < 0 && -dx <= e.dy) {
      e.stepX = -1;
    } else {
      e.stepX = FloorDiv(dx, e.dy);
    }
    e.stepRem = dx - e.stepX * e.dy;
    e.x = a.x;
    e.rem = 0;
    if (first > a.y) {  // starts above the image: (first - a.y) * dx may need 65 bits
      const Wide num = Wide{first - a.y} * dx;
      const Wide q = raster::CeilDiv(num, Wide{e.dy});
      e.x += static_cast<std::int64_t>(q);
      e.rem = static_cast<std::int64_t>(q * e.dy - num);
    }
  }
  if (edgeCount == 0) return;
  std::int64_t rowLo = kHeight, rowEnd = 0;
  for (std::size_t i = 0; i < edgeCount; ++i) {
    rowLo = std::min(rowLo, edges[i].firstRow);
    rowEnd = std::max(rowEnd, edges[i].endRow);
  }

  if (edgeCount <= kFewEdges && rowEnd - rowLo <= kFewRows) {
    // A small polygon: walk each edge down its rows, dropping its crossings into
    // per-row buckets, then fill row by row.
    std::uint8_t* const counts = rowCounts_;  // all zero between fills
    for (std::size_t i = 0; i < edgeCount; ++i) {
      ScanEdge e = edges[i];
      for (std::int64_t y = e.firstRow; y < e.endRow; ++y) {
        const std::int64_t row = y - rowLo;
        rowXs_[row * kFewEdges + counts[row]++] = e.x;
        Advance(e);
      }
    }
    for (std::int64_t row = 0; row < rowEnd - rowLo; ++row) {
      std::int64_t* const xs = &rowXs_[row * kFewEdges];
      if (counts[row] == 2) {  // every row of a convex polygon
        FillSpan(rowLo + row, std::min(xs[0], xs[1]), std::max(xs[0], xs[1]) - 1, brush);
      } else {
        FillCrossings(rowLo + row, xs, counts[row], brush);
      }
      counts[row] = 0;
    }
    return;
  }

  // Many edges: an active edge list, fed in order of first row.
  std::sort(edges, edges + edgeCount,
            [](const ScanEdge& p, const ScanEdge& q) { return p.firstRow < q.firstRow; });
  ScanEdge* const active = active_.data();
  std::int64_t* const xs = xs_.data();
  std::size_t activeCount = 0;
  std::size_t next = 0;
  std::int64_t y = edges[0].firstRow;
  while (true) {
    while (next < edgeCount && edges[next].firstRow == y) active[activeCount++] = edges[next++];
    // Take this row's crossings, advance the edges to the next row and drop
    // those that end, in one pass.
    const std::size_t crossings = activeCount;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < crossings; ++i) {
      ScanEdge& e = active[i];
      xs[i] = e.x;
      if (e.endRow <= y + 1) continue;
      Advance(e);
      if (kept != i) active[kept] = e;
      ++kept;
    }
    activeCount = kept;
    FillCrossings(y, xs, crossings, brush);

    ++y;
    if (activeCount == 0) {
      if (next == edgeCount) break;
      y = edges[next].firstRow;
    }
  }
}

// Sorts the row's crossings xs[0, count) and fills each even-odd pair.
void ReferencePainter::FillCrossings(std::int64_t y, std::int64_t* xs, std::size_t count,
                                     std::uint32_t brush) {
  if (count <= kFewEdges) {
    for (std::size_t i = 1; i < count; ++i) {
      const std::int64_t v = xs[i];
      std::size_t j = i;
      for (; j > 0 && xs[j - 1] > v; --j) xs[j] = xs[j - 1];
      xs[j] = v;
    }
  } else {
    std::sort(xs, xs + count);
  }
  for (std::size_t i = 0; i + 1 < count; i += 2) FillSpan(y, xs[i], xs[i + 1] - 1, brush);
}

// ---- shapes

using raster::CeilDiv;
using raster::FloorDiv;
using raster::kHeight;
using raster::kWidth;
using raster::Wide;

namespace {

// Largest k >= 0 with k * k * hh <= s (s >= 0, hh > 0), exact in Int; the root
// in Float only gives the first guess.
template <typename Int, typename Float>
Int FloorRootRatio(Int s, Int hh) {
  Int k = static_cast<Int>(std::sqrt(static_cast<Float>(s) / static_cast<Float>(hh)));
  while (k > 0 && k * k * hh > s) --k;
  while ((k + 1) * (k + 1) * hh <= s) ++k;
  return k;
}

// Pixel rows of the ellipse inscribed in a box given in half-pixel units, where
// the centre of pixel x lies at 2x + 1. A pixel belongs when its centre lies
// inside or on the ellipse: with u, v the pixel centre's offsets from the
// ellipse centre in quarter pixels and wd, hd the box size in half pixels,
// u^2 / wd^2 + v^2 / hd^2 <= 1, tested in exact integers for boxes up to 2^29
// pixels. Beyond that the extended-real root decides: such a box shows only a
// gently curved stretch of its edge in the square.
class EllipseRows {
 public:
  EllipseRows(std::int64_t l2, std::int64_t t2, std::int64_t r2, std::int64_t b2)
      : sumX_(l2 + r2),
        sumY_(t2 + b2),
        wd_(r2 - l2),
        hd_(b2 - t2),
        firstRow_(CeilDiv(t2 - 1, 2)),
        lastRow_(FloorDiv(b2 - 1, 2)) {}

  std::int64_t firstRow() const { return firstRow_; }
  std::int64_t lastRow() const { return lastRow_; }

  // The pixels [x0, x1] of row y; false when no pixel centre of the row is inside.
  bool Span(std::int64_t y, std::int64_t& x0, std::int64_t& x1) const {
    if (y < firstRow_ || y > lastRow_) return false;
    const std::int64_t v = 2 * (2 * y + 1) - sumY_;  // |v| <= hd_
    std::int64_t umax;
    constexpr std::int64_t kSmall = std::int64_t{1} << 15;
    constexpr std::int64_t kExact = std::int64_t{1} << 30;
    if (wd_ <= kSmall && hd_ <= kSmall) {
      const std::int64_t hh = hd_ * hd_;
      umax = FloorRootRatio<std::int64_t, double>(wd_ * wd_ * (hh - v * v), hh);
    } else if (wd_ <= kExact && hd_ <= kExact) {
      const Wide hh = Wide{hd_} * hd_;
      umax = static_cast<std::int64_t>(
          FloorRootRatio<Wide, long double>(Wide{wd_} * wd_ * (hh - Wide{v} * v), hh));
    } else {
      const long double f = static_cast<long double>(v) / static_cast<long double>(hd_);
      umax = static_cast<std::int64_t>(
          std::floor(static_cast<long double>(wd_) * std::sqrt(std::max(0.0L, 1.0L - f * f))));
    }
    // Pixel x has u = 4x + 2 - sumX_.
    x0 = CeilDiv(sumX_ - 2 - umax, 4);
    x1 = FloorDiv(sumX_ - 2 + umax, 4);
    return x0 <= x1;
  }

 private:
  std::int64_t sumX_, sumY_, wd_, hd_, firstRow_, lastRow_;
};

struct RowSpan {
  bool ok = false;
  std::int64_t x0 = 0, x1 = -1;
};

RowSpan SpanOf(const EllipseRows& rows, std::int64_t y) {
  RowSpan s;
  s.ok = rows.Span(y, s.x0, s.x1);
  return s;
}

}  // namespace

void ReferencePainter::Ellipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                               std::int32_t penWidth, std::uint32_t pen, std::uint32_t brush) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l == r || t == b) return;
  const std::int64_t reach = penWidth > 1 ? penWidth : 0;
  if (r + reach <= 0 || b + reach <= 0 || l - reach >= kWidth || t - reach >= kHeight) return;
  if (penWidth <= 1) {
    ThinEllipse(l, t, r, b, pen, brush);
  } else {
    WideEllipse(l, t, r, b, penWidth, pen, brush);
  }
}

void ReferencePainter::ThinEllipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                                   std::uint32_t pen, std::uint32_t brush) {
  const EllipseRows rows(2 * l, 2 * t, 2 * r, 2 * b);
  const std::int64_t yLo = std::max<std::int64_t>(rows.firstRow(), 0);
  const std::int64_t yHi = std::min<std::int64_t>(rows.lastRow(), kHeight - 1);
  if (yLo > yHi) return;
  // A pixel is inside (brush) when all four neighbours are in the ellipse: within
  // the row's span but not at its ends, and inside the spans above and below.
  RowSpan above = SpanOf(rows, yLo - 1);
  RowSpan here = SpanOf(rows, yLo);
  for (std::int64_t y = yLo; y <= yHi; ++y) {
    const RowSpan below = SpanOf(rows, y + 1);
    if (here.ok) {
      std::int64_t in0 = here.x0 + 1, in1 = here.x1 - 1;
      if (above.ok && below.ok) {
        in0 = std::max({in0, above.x0, below.x0});
        in1 = std::min({in1, above.x1, below.x1});
      } else {
        in1 = in0 - 1;
      }
      if (in0 <= in1) {
        FillSpan(y, here.x0, in0 - 1, pen);
        FillSpan(y, in0, in1, brush);
        FillSpan(y, in1 + 1, here.x1, pen);
      } else {
        FillSpan(y, here.x0, here.x1, pen);
      }
    }
    above = here;
    here = below;
  }
}

void ReferencePainter::WideEllipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                                   std::int32_t width, std::uint32_t pen, std::uint32_t brush) {
  // In half pixels the thin outline's centre line lies 1 inside the box edge; the
  // ring reaches width - 1 outside and width + 1 inside the box edge.
  const std::int64_t grow = std::int64_t{width} - 1;
  const std::int64_t shrink = std::int64_t{width} + 1;
  const EllipseRows outer(2 * l - grow, 2 * t - grow, 2 * r + grow, 2 * b + grow);
  const std::int64_t il = 2 * l + shrink, it = 2 * t + shrink;
  const std::int64_t ir = 2 * r - shrink, ib = 2 * b - shrink;
  std::optional<EllipseRows> inner;  // none when the pen covers the whole ellipse
  if (il < ir && it < ib) inner.emplace(il, it, ir, ib);

  const std::int64_t yLo = std::max<std::int64_t>(outer.firstRow(), 0);
  const std::int64_t yHi = std::min<std::int64_t>(outer.lastRow(), kHeight - 1);
  for (std::int64_t y = yLo; y <= yHi; ++y) {
    const RowSpan ring = SpanOf(outer, y);
    if (!ring.ok) continue;
    const RowSpan hole = inner ? SpanOf(*inner, y) : RowSpan{};
    if (hole.ok) {
      FillSpan(y, ring.x0, hole.x0 - 1, pen);
      FillSpan(y, hole.x0, hole.x1, brush);
      FillSpan(y, hole.x1 + 1, ring.x1, pen);
    } else {
      FillSpan(y, ring.x0, ring.x1, pen);
    }
  }
}

void ReferencePainter::Rectangle(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                                 std::int32_t penWidth, std::uint32_t pen, std::uint32_t brush) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l == r || t == b) return;
  const std::int64_t right = r - 1, bottom = b - 1;  // the border pixels' centres
  const std::int64_t yLo = std::max<std::int64_t>(t + 1, 0);
  const std::int64_t yHi = std::min<std::int64_t>(bottom - 1, kHeight - 1);
  if (penWidth > 1) {
    for (std::int64_t y = yLo; y <= yHi; ++y) FillSpan(y, l + 1, right - 1, brush);
    WideSegment(l, t, right, t, penWidth, pen);
    WideSegment(right, t, right, bottom, penWidth, pen);
    WideSegment(right, bottom, l, bottom, penWidth, pen);
    WideSegment(l, bottom, l, t, penWidth, pen);
    return;
  }
  FillSpan(t, l, right, pen);
  for (std::int64_t y = yLo; y <= yHi; ++y) {
    FillSpan(y, l, l, pen);
    FillSpan(y, l + 1, right - 1, brush);
    FillSpan(y, right, right, pen);
  }
  FillSpan(bottom, l, right, pen);
}

}  // namespace

void ReferenceRasterize(const Drawing& drawing, PixelImage& image) {
  ReferencePainter painter(image);
  std::uint32_t pen = ToPixel(kInitialPenColor);
  std::uint32_t brush = ToPixel(kInitialBrushColor);
  std::int32_t width = kInitialPenWidth;
  std::int64_t x = 0, y = 0;  // current position
  for (const Command& c : drawing.commands()) {
    switch (c.kind) {
      case CommandKind::PenColor:
        pen = ToPixel(static_cast<Colour>(c.a));
        break;
      case CommandKind::PenWidth:
        if (c.a >= 0) width = c.a;
        break;
      case CommandKind::BrushColor:
        brush = ToPixel(static_cast<Colour>(c.a));
        break;
      case CommandKind::MoveTo:
        x = c.a;
        y = c.b;
        break;
      case CommandKind::LineTo:
        painter.PenSegment(x, y, c.a, c.b, width, pen);
        x = c.a;
        y = c.b;
        break;
      case CommandKind::Ellipse:
        painter.Ellipse(c.a, c.b, c.c, c.d, width, pen, brush);
        break;
      case CommandKind::Rectangle:
        painter.Rectangle(c.a, c.b, c.c, c.d, width, pen, brush);
        break;
      case CommandKind::Polygon:
        painter.Polygon(drawing.PointsOf(c), width, pen, brush);
        break;
      case CommandKind::Polyline:
        painter.Polyline(drawing.PointsOf(c), width, pen);
        break;
    }
  }
}

}  // namespace kalido::reference_raster

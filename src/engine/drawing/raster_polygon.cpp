#include <algorithm>
#include <bit>
#include <utility>

#include "engine/drawing/raster_math.h"
#include "engine/drawing/raster_painter.h"

namespace kalido {

using raster::FloorDiv;
using raster::kHeight;
using raster::kWidth;
using raster::Wide;

// Moves an edge's crossing down one row: x += dx / dy as quotient and remainder.
template <class Count>
void BasicRasterPainter<Count>::Advance(ScanEdge& e) {
  e.x += e.stepX;
  e.rem -= e.stepRem;
  if (e.rem < 0) {
    e.rem += e.dy;
    ++e.x;
  }
}

template <class Count>
void BasicRasterPainter<Count>::Polygon(std::span<const Point> points, std::int32_t penWidth,
                                        std::uint32_t pen, std::uint32_t brush) {
  const std::size_t n = points.size();
  if (n < 2) return;
  int yMin = kHeight, yMax = -1;
  bool inside = true;
  for (const Point& p : points) {
    inside = inside && static_cast<std::uint32_t>(p.x) < static_cast<std::uint32_t>(kWidth) &&
             static_cast<std::uint32_t>(p.y) < static_cast<std::uint32_t>(kHeight);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  if (inside && n <= kFewEdges && yMax - yMin <= kFewRows) {
    FillSmallPolygon(points, yMin, yMax, brush);
  } else {
    FillPolygon(points, brush);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = points[i];
    const Point& b = points[i + 1 < n ? i + 1 : 0];
    if (inside && penWidth <= 1) {
      ThinLineInside(a.x, a.y, b.x, b.y, pen);  // what ThinLine does for such a line
    } else {
      PenSegment(a.x, a.y, b.x, b.y, penWidth, pen);
    }
  }
}

// The fill of a polygon with every vertex inside the image, at most kFewEdges
// edges and rows yMin..yMax at most kFewRows apart: the pixels of FillPolygon,
// in 32-bit integers and without any clipping.
//
// When the downward edges cover yMax - yMin rows in all, every row is crossed by
// exactly one downward and one upward edge (each row of the span is crossed by
// at least one of each, and the totals leave no room for more). That holds for
// every convex polygon and most others drawn here; each edge then writes its
// crossings straight into its chain's row array and each row fills from the
// lower crossing to the higher, which is the even-odd rule for two crossings.
// Other polygons less than 64 pixels wide keep a bit mask per row: a crossing at
// x flips the bits of x and every pixel right of it, so a pixel ends up set when
// an odd number of crossings lie at or left of it, which is just what filling each
// even-odd pair of sorted crossings from the first to before the second gives.
// Wider ones drop their crossings into per-row buckets.
template <class Count>
void BasicRasterPainter<Count>::FillSmallPolygon(std::span<const Point> points, int yMin, int yMax,
                                                 std::uint32_t brush) {
  const std::size_t n = points.size();
  const int rows = yMax - yMin;
  static_assert(kFewRows * kFewRows + kFewRows < raster::kReciprocalNumerators);
  int downRows = 0;
  int xMin = points[0].x, xMax = points[0].x;
  for (std::size_t i = 0; i < n; ++i) {
    const int dy = points[i + 1 < n ? i + 1 : 0].y - points[i].y;
    downRows += dy > 0 ? dy : 0;
    xMin = std::min(xMin, points[i].x);
    xMax = std::max(xMax, points[i].x);
  }
  const bool twoChains = downRows == rows;
  // Every crossing lies in [xMin, xMax], so the masks' shifts stay below 64.
  const bool masks = !twoChains && xMax - xMin < 64;
  std::uint64_t* const rowMasks = rowMasks_;  // all zero between fills
  std::int32_t* const down = rowDown_;
  std::int32_t* const up = rowUp_;
  std::uint8_t* const counts = rowCounts_;  // all zero between fills
  for (std::size_t i = 0; i < n; ++i) {
    Point a = points[i];
    Point b = points[i + 1 < n ? i + 1 : 0];
    if (a.y == b.y) continue;
    std::int32_t* chain = down;
    if (a.y > b.y) {
      std::swap(a, b);
      chain = up;
    }
    // Row a.y + k crosses at ceil(a.x + k dx / dy) = a.x + k stepX + ceil(k stepRem /
    // dy), with stepX = floor(dx / dy) and stepRem = dx - stepX dy in [0, dy). The
    // last quotient comes from the tabled reciprocal of dy (k stepRem + dy - 1 <
    // 64 * 64 + 64), so each row's crossing stands on its own: a remainder carried
    // from row to row made every row wait for the one above.
    const int dy = b.y - a.y, dx = b.x - a.x;
    int stepX;
    if (dx >= 0 && dx < dy) {  // steep edges (the common case) need no division
      stepX = 0;
    } else if (dx < 0 && -dx <= dy) {
      stepX = -1;
    } else {
      stepX = dx / dy - ((dx % dy != 0 && dx < 0) ? 1 : 0);
    }
    const int stepRem = dx - stepX * dy;
    const std::uint64_t reciprocal = raster::kReciprocals.byDen[dy];
    const auto walk = [&](auto take) {
      int whole = a.x;
      std::uint64_t part = static_cast<std::uint64_t>(dy - 1);  // k stepRem + dy - 1
      for (int row = a.y - yMin; row < b.y - yMin; ++row) {
        take(row, whole + static_cast<int>((part * reciprocal) >> raster::kReciprocalShift));
        whole += stepX;
        part += static_cast<std::uint64_t>(stepRem);
      }
    };
    if (twoChains) {
      walk([chain](int row, int x) { chain[row] = x; });
    } else if (masks) {
      walk([rowMasks, xMin](int row, int x) { rowMasks[row] ^= ~std::uint64_t{0} << (x - xMin); });
    } else {
      walk([&](int row, int x) { rowXs_[row * kFewEdges + counts[row]++] = x; });
    }
  }
  std::uint32_t* line = pixels_ + static_cast<std::ptrdiff_t>(yMin) * kWidth;
  if (twoChains) {
    for (int row = 0; row < rows; ++row, line += kWidth) {
      const int lo = std::min(down[row], up[row]), hi = std::max(down[row], up[row]);
      if (lo < hi) StoreRun(line + lo, hi - lo, brush);
    }
    return;
  }
  if (masks) {
    for (int row = 0; row < rows; ++row, line += kWidth) {
      // A row has an even number of crossings, so no bit from xMax - xMin up is
      // set: every run ends below bit 64.
      std::uint64_t bits = rowMasks[row];
      rowMasks[row] = 0;
      while (bits != 0) {
        const int from = std::countr_zero(bits);
        const int to = from + std::countr_one(bits >> from);
        StoreRun(line + xMin + from, to - from, brush);
        bits &= ~std::uint64_t{0} << to;
      }
    }
    return;
  }
  for (int row = 0; row < rows; ++row, line += kWidth) {
    std::int64_t* const xs = &rowXs_[row * kFewEdges];
    if (counts[row] == 2) {
      const std::int64_t lo = std::min(xs[0], xs[1]), hi = std::max(xs[0], xs[1]);
      if (lo < hi) StoreRun(line + lo, hi - lo, brush);
    } else {
      FillCrossings(yMin + row, xs, counts[row], brush);
    }
    counts[row] = 0;
  }
}

// Scanline fill on the pixel-centre rows y. Each non-horizontal edge covers the
// rows [top, bottom) and crosses row y at an exact rational x; the pixels from
// ceil(left crossing) to ceil(right crossing) - 1 of each even-odd pair are
// filled. Crossings advance row by row as integer quotient and remainder, so an
// edge costs one division to set up and none per row.
template <class Count>
void BasicRasterPainter<Count>::FillPolygon(std::span<const Point> points, std::uint32_t brush) {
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
template <class Count>
void BasicRasterPainter<Count>::FillCrossings(std::int64_t y, std::int64_t* xs, std::size_t count,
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

#define KALIDO_RASTER_POLYGON(Count)                                                     \
  template void BasicRasterPainter<Count>::Polygon(std::span<const Point>, std::int32_t, \
                                                   std::uint32_t, std::uint32_t);
KALIDO_RASTER_POLYGON(NoStoreCount)
KALIDO_RASTER_POLYGON(StoreCount)
#undef KALIDO_RASTER_POLYGON

}  // namespace kalido

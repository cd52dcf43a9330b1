#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/drawing/raster_math.h"
#include "engine/drawing/raster_painter.h"

namespace kalido {

using raster::CeilDiv;
using raster::FloorDiv;
using raster::kHeight;
using raster::kWidth;
using raster::Wide;

namespace {

// Largest k >= 0 with k * k * hh <= s (s >= 0, hh > 0), exact in Int, found from
// a first guess k >= 0 that is near it.
template <typename Int>
Int FloorRootRatioFrom(Int k, Int s, Int hh) {
  while (k > 0 && k * k * hh > s) --k;
  while ((k + 1) * (k + 1) * hh <= s) ++k;
  return k;
}
template <typename Int, typename Float>
Int FloorRootRatio(Int s, Int hh) {
  return FloorRootRatioFrom(
      static_cast<Int>(std::sqrt(static_cast<Float>(s) / static_cast<Float>(hh))), s, hh);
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
        lastRow_(FloorDiv(b2 - 1, 2)),
        widthOverHeight_(static_cast<double>(wd_) / static_cast<double>(hd_)) {}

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
      // The guess wd sqrt(hh - v^2) / hd needs no division per row.
      const std::int64_t hh = hd_ * hd_;
      const std::int64_t left = hh - v * v;
      const auto guess =
          static_cast<std::int64_t>(std::sqrt(static_cast<double>(left)) * widthOverHeight_);
      umax = FloorRootRatioFrom<std::int64_t>(guess, wd_ * wd_ * left, hh);
    } else if (wd_ <= kExact && hd_ <= kExact) {
      const Wide hh = Wide{hd_} * hd_;
      umax = static_cast<std::int64_t>(
          FloorRootRatio<Wide, long double>(Wide{wd_} * wd_ * (hh - Wide{v} * v), hh));
    } else {
      const long double f = static_cast<long double>(v) / static_cast<long double>(hd_);
      umax = static_cast<std::int64_t>(
          std::floor(static_cast<long double>(wd_) * std::sqrt(std::max(0.0L, 1.0L - f * f))));
    }
    // Pixel x has u = 4x + 2 - sumX_. (Shifts round down for either sign.)
    x0 = (sumX_ - 2 - umax + 3) >> 2;
    x1 = (sumX_ - 2 + umax) >> 2;
    return x0 <= x1;
  }

 private:
  std::int64_t sumX_, sumY_, wd_, hd_, firstRow_, lastRow_;
  double widthOverHeight_;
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

template <class Count>
void BasicRasterPainter<Count>::Ellipse(std::int64_t l, std::int64_t t, std::int64_t r,
                                        std::int64_t b, std::int32_t penWidth, std::uint32_t pen,
                                        std::uint32_t brush) {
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

namespace {

// A thin-pen ellipse's row from the spans of the rows above, at and below it: the
// pen takes the row's span, the brush the pixels whose four neighbours are all in
// the ellipse (within the row's span but not at its ends, and inside the spans
// above and below). x0 > x1 when the row is empty, in0 > in1 when it has no brush.
struct ThinRowParts {
  std::int64_t x0 = 1, x1 = 0, in0 = 1, in1 = 0;
};
ThinRowParts ThinRowOf(const RowSpan& above, const RowSpan& here, const RowSpan& below) {
  ThinRowParts row;
  if (!here.ok) return row;
  row.x0 = here.x0;
  row.x1 = here.x1;
  if (above.ok && below.ok) {  // else no brush: in0 = 1 > in1 = 0
    row.in0 = std::max({here.x0 + 1, above.x0, below.x0});
    row.in1 = std::min({here.x1 - 1, above.x1, below.x1});
  }
  return row;
}

}  // namespace

template <class Count>
auto BasicRasterPainter<Count>::KeptThinEllipseRows(std::int64_t w, std::int64_t h)
    -> const ThinEllipseRow* {
  struct KeptEllipse {
    std::int64_t w = 0, h = 0;  // none yet while 0
    std::vector<ThinEllipseRow> rows;
  };
  thread_local std::array<KeptEllipse, 64> keptEllipses;  // by a hash of the size
  const std::uint64_t hash = static_cast<std::uint64_t>(w) * 0x9E3779B97F4A7C15 ^
                             static_cast<std::uint64_t>(h) * 0xC2B2AE3D27D4EB4F;
  KeptEllipse& kept = keptEllipses[hash >> (64 - 6)];
  if (kept.w != w || kept.h != h) {
    const EllipseRows rows(0, 0, 2 * w, 2 * h);  // rows 0 .. h - 1
    kept.rows.resize(static_cast<std::size_t>(h));
    RowSpan above, here = SpanOf(rows, 0);
    for (std::int64_t y = 0; y < h; ++y) {
      const RowSpan below = SpanOf(rows, y + 1);
      const ThinRowParts row = ThinRowOf(above, here, below);
      const auto narrow = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
      kept.rows[static_cast<std::size_t>(y)] = {narrow(row.x0), narrow(row.x1), narrow(row.in0),
                                                narrow(row.in1)};
      above = here;
      here = below;
    }
    kept.w = w;
    kept.h = h;
  }
  return kept.rows.data();
}

template <class Count>
void BasicRasterPainter<Count>::ThinEllipse(std::int64_t l, std::int64_t t, std::int64_t r,
                                            std::int64_t b, std::uint32_t pen,
                                            std::uint32_t brush) {
  // The ellipse's pixel rows are t .. b - 1 (EllipseRows of the box in half pixels).
  const std::int64_t yLo = std::max<std::int64_t>(t, 0);
  const std::int64_t yHi = std::min<std::int64_t>(b - 1, kHeight - 1);
  if (yLo > yHi) return;
  // Every span lies in the box's columns [l, r): a box inside the image's columns
  // needs no cut.
  const bool columnsInside = l >= 0 && r <= kWidth;
  const auto span = [&](std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel) {
    if (columnsInside) {
      StoreRun(pixels_ + y * kWidth + x0, x1 - x0 + 1, pixel);
    } else {
      FillSpan(y, x0, x1, pixel);
    }
  };
  const auto paint = [&](std::int64_t y, const ThinRowParts& row) {
    if (row.x0 > row.x1) return;
    if (row.in0 <= row.in1) {
      span(y, row.x0, row.in0 - 1, pen);
      span(y, row.in0, row.in1, brush);
      span(y, row.in1 + 1, row.x1, pen);
    } else {
      span(y, row.x0, row.x1, pen);
    }
  };
  if (r - l <= kMaxKeptEllipse && b - t <= kMaxKeptEllipse) {
    const ThinEllipseRow* const kept = KeptThinEllipseRows(r - l, b - t);
    if (columnsInside && t >= 0 && b <= kHeight) {
      // Rows k and h - 1 - k are mirror images (the box is symmetric about its
      // middle row), so both take one choice of stores per part: half the
      // branches on run lengths, which differ from row to row.
      const auto paintKept = [&](const ThinEllipseRow& row, auto... lines) {
        if (row.x0 > row.x1) return;
        if (row.in0 <= row.in1) {
          StoreRuns(row.in0 - row.x0, pen, (lines + row.x0)...);
          StoreRuns(row.in1 - row.in0 + 1, brush, (lines + row.in0)...);
          StoreRuns(row.x1 - row.in1, pen, (lines + row.in1 + 1)...);
        } else {
          StoreRuns(row.x1 - row.x0 + 1, pen, (lines + row.x0)...);
        }
      };
      const std::int64_t h = b - t;
      std::uint32_t* top = pixels_ + t * kWidth + l;  // pixel 0 of the box's row
      std::uint32_t* bottom = pixels_ + (b - 1) * kWidth + l;
      for (std::int64_t k = 0; k < h / 2; ++k, top += kWidth, bottom -= kWidth) {
        paintKept(kept[k], top, bottom);
      }
      if (h % 2 != 0) paintKept(kept[h / 2], top);
      return;
    }
    for (std::int64_t y = yLo; y <= yHi; ++y) {
      const ThinEllipseRow& k = kept[y - t];
      paint(y, {l + k.x0, l + k.x1, l + k.in0, l + k.in1});
    }
    return;
  }
  const EllipseRows rows(2 * l, 2 * t, 2 * r, 2 * b);
  RowSpan above = SpanOf(rows, yLo - 1);
  RowSpan here = SpanOf(rows, yLo);
  for (std::int64_t y = yLo; y <= yHi; ++y) {
    const RowSpan below = SpanOf(rows, y + 1);
    paint(y, ThinRowOf(above, here, below));
    above = here;
    here = below;
  }
}

template <class Count>
void BasicRasterPainter<Count>::WideEllipse(std::int64_t l, std::int64_t t, std::int64_t r,
                                            std::int64_t b, std::int32_t width, std::uint32_t pen,
                                            std::uint32_t brush) {
  // In half pixels the thin outline's centre line lies 1 inside the box edge; the
  // ring reaches width - 1 outside and width + 1 inside the box edge.
  const std::int64_t grow = std::int64_t{width} - 1;
  const std::int64_t shrink = std::int64_t{width} + 1;
  EllipseRing(2 * l - grow, 2 * t - grow, 2 * r + grow, 2 * b + grow, 2 * l + shrink,
              2 * t + shrink, 2 * r - shrink, 2 * b - shrink, pen, brush);
}

template <class Count>
void BasicRasterPainter<Count>::EllipseRing(std::int64_t ol, std::int64_t ot, std::int64_t orr,
                                            std::int64_t ob, std::int64_t il, std::int64_t it,
                                            std::int64_t ir, std::int64_t ib, std::uint32_t pen,
                                            std::uint32_t brush) {
  if (ol >= orr || ot >= ob) return;
  const EllipseRows outer(ol, ot, orr, ob);
  std::optional<EllipseRows> inner;  // none when the pen covers the whole ellipse
  if (il < ir && it < ib) inner.emplace(il, it, ir, ib);

  // Row y and row mirror - y have the same spans in both ellipses when the
  // centre lies on a pixel row or between two (an even sum of the box's top and
  // bottom), so the rows are found once for both.
  const bool mirrored = (ot + ob) % 2 == 0;
  const std::int64_t mirror = FloorDiv(ot + ob, 2) - 1;
  const auto paint = [&](std::int64_t y, bool withMirror) {
    const RowSpan ring = SpanOf(outer, y);
    if (!ring.ok) return;
    const RowSpan hole = inner ? SpanOf(*inner, y) : RowSpan{};
    for (const std::int64_t row : {y, mirror - y}) {
      if (hole.ok) {
        FillSpan(row, ring.x0, hole.x0 - 1, pen);
        FillSpan(row, hole.x0, hole.x1, brush);
        FillSpan(row, hole.x1 + 1, ring.x1, pen);
      } else {
        FillSpan(row, ring.x0, ring.x1, pen);
      }
      if (!withMirror) break;
    }
  };
  const std::int64_t yLo = std::max<std::int64_t>(outer.firstRow(), 0);
  const std::int64_t yHi = std::min<std::int64_t>(outer.lastRow(), kHeight - 1);
  if (!mirrored) {
    for (std::int64_t y = yLo; y <= yHi; ++y) paint(y, false);
    return;
  }
  const std::int64_t upperEnd = std::min(yHi, FloorDiv(mirror, 2));  // rows y <= mirror - y
  for (std::int64_t y = yLo; y <= upperEnd; ++y) {
    const std::int64_t m = mirror - y;
    paint(y, m != y && m <= yHi);
  }
  // Lower rows whose mirror lies above the image.
  for (std::int64_t y = std::max({yLo, upperEnd + 1, mirror - yLo + 1}); y <= yHi; ++y) {
    paint(y, false);
  }
}

template <class Count>
void BasicRasterPainter<Count>::Rectangle(std::int64_t l, std::int64_t t, std::int64_t r,
                                          std::int64_t b, std::int32_t penWidth, std::uint32_t pen,
                                          std::uint32_t brush) {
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

#define KALIDO_RASTER_SHAPES(Count)                                                             \
  template void BasicRasterPainter<Count>::Ellipse(std::int64_t, std::int64_t, std::int64_t,    \
                                                   std::int64_t, std::int32_t, std::uint32_t,   \
                                                   std::uint32_t);                              \
  template void BasicRasterPainter<Count>::Rectangle(std::int64_t, std::int64_t, std::int64_t,  \
                                                     std::int64_t, std::int32_t, std::uint32_t, \
                                                     std::uint32_t);                            \
  template void BasicRasterPainter<Count>::EllipseRing(                                         \
      std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t,       \
      std::int64_t, std::int64_t, std::uint32_t, std::uint32_t);
KALIDO_RASTER_SHAPES(NoStoreCount)
KALIDO_RASTER_SHAPES(StoreCount)
#undef KALIDO_RASTER_SHAPES

}  // namespace kalido

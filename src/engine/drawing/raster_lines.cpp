#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <type_traits>

#include "engine/drawing/raster_math.h"
#include "engine/drawing/raster_painter.h"

namespace kalido {

using raster::kHeight;
using raster::kWidth;
using raster::Wide;

namespace {

// Writes one pixel of a walk and tells the store count where (nothing to do
// unless the benchmark keeps a log of the stores).
template <class Count>
struct PixelPut {
  Count& count;
  std::uint32_t pixel;
  void operator()(std::uint32_t* at) const {
    *at = pixel;
    count.Stored(at, 1, pixel);
  }
};

// Pixel j < count of a walk sits at p[j * stepM + ((acc + j * inc) >> shift) * stepN]
// (see WalkLine). Offsets rather than moving pointers: the place after the last
// pixel may lie outside the image.

// Lines of up to kShortWalk pixels (the edges of small shapes) walk in a plain loop,
// whose set-up costs less than that of the longer walk below.
constexpr std::int64_t kShortWalk = 8;
template <class Shift, class Put>
void WalkShort(std::uint32_t* p, std::int64_t count, std::uint64_t acc, std::uint64_t inc,
               Shift shift, std::ptrdiff_t stepM, std::ptrdiff_t stepN, Put put) {
  std::ptrdiff_t at = 0;
  for (std::int64_t j = 0; j < count; ++j, at += stepM, acc += inc)
    put(p + at + static_cast<std::ptrdiff_t>(acc >> shift) * stepN);
}

// The longer walks below are inlined into the line code that sets them up: a
// polyline of short segments (the Lissajous pages) would otherwise pay a call and
// its saved registers per segment.

// Writes pixel j < count (count > kShortWalk) in groups of four: group j (a multiple
// of four) at p + j * stride, its pixel k < 4 at place(a + (j + k) * inc, k) from
// there. No tail loop: the last group is pixels count - 4 .. count - 1 and may
// overlap the one before it, writing a few pixels twice with the same colour.
template <class Acc, class Place, class Put>
[[gnu::always_inline]] inline void WalkInFours(std::uint32_t* p, std::int64_t count, Acc a, Acc inc,
                                               std::ptrdiff_t stride, Place place, Put put) {
  const auto four = [&](std::uint32_t* group, Acc at) {
    put(group + place(at, 0));
    put(group + place(at + inc, 1));
    put(group + place(at + 2 * inc, 2));
    put(group + place(at + 3 * inc, 3));
  };
  const std::int64_t tail = count - 4;
  const Acc tailAt = a + static_cast<Acc>(tail) * inc;
  for (std::int64_t j = 0; j < tail; j += 4) {
    four(p + j * stride, a);
    a += 4 * inc;
  }
  four(p + tail * stride, tailAt);
}

// A steep walk (stepN = +-1, the minor step a column) folds the major step into
// the sum as stepM << shift, whose low bits are zero, and a falling minor
// coordinate as -floor(a / 2^s) = floor((2^s - 1 - a) / 2^s): each pixel's offset
// is then one arithmetic shift of a running sum. The caller makes sure the sums
// stay below 2^62 (SteepSumsFit).
template <class Shift, class Put>
[[gnu::always_inline]] inline void WalkSteep(std::uint32_t* p, std::int64_t count,
                                             std::uint64_t acc, std::uint64_t inc, Shift shift,
                                             std::ptrdiff_t stepM, std::ptrdiff_t stepN, Put put) {
  const std::int64_t unit = std::int64_t{1} << shift;
  const std::int64_t a0 =
      stepN == 1 ? static_cast<std::int64_t>(acc) : unit - 1 - static_cast<std::int64_t>(acc);
  const std::int64_t step =
      (stepN == 1 ? static_cast<std::int64_t>(inc) : -static_cast<std::int64_t>(inc)) +
      static_cast<std::int64_t>(stepM) * unit;
  WalkInFours(
      p, count, a0, step, 0, [shift](std::int64_t a, std::ptrdiff_t) { return a >> shift; }, put);
}
bool SteepSumsFit(std::int64_t count, std::uint64_t acc, std::uint64_t inc, int shift,
                  std::ptrdiff_t stepM) {
  const std::uint64_t accEnd = acc + static_cast<std::uint64_t>(count - 1) * inc;
  const std::uint64_t majorSpan =
      static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(stepM < 0 ? -stepM : stepM);
  return accEnd < (std::uint64_t{1} << 61) && shift + std::bit_width(majorSpan + 1) <= 60;
}

// Any other walk: the minor offset times stepN, the major one as the group's
// place plus k * stepM (stepM = +-1 for a shallow line).
template <class Shift, class Put>
[[gnu::always_inline]] inline void WalkOther(std::uint32_t* p, std::int64_t count,
                                             std::uint64_t acc, std::uint64_t inc, Shift shift,
                                             std::ptrdiff_t stepM, std::ptrdiff_t stepN, Put put) {
  const auto minor = [shift, stepN](std::uint64_t a) {
    return static_cast<std::ptrdiff_t>(a >> shift) * stepN;
  };
  if (stepM == 1) {
    WalkInFours(
        p, count, acc, inc, 1, [minor](std::uint64_t a, std::ptrdiff_t k) { return minor(a) + k; },
        put);
  } else if (stepM == -1) {
    WalkInFours(
        p, count, acc, inc, -1, [minor](std::uint64_t a, std::ptrdiff_t k) { return minor(a) - k; },
        put);
  } else {
    WalkInFours(
        p, count, acc, inc, stepM,
        [minor, stepM](std::uint64_t a, std::ptrdiff_t k) { return minor(a) + k * stepM; }, put);
  }
}

template <class Shift, class Put>
void WalkByMagic(std::uint32_t* p, std::int64_t count, std::uint64_t acc, std::uint64_t inc,
                 Shift shift, std::ptrdiff_t stepM, std::ptrdiff_t stepN, Put put) {
  if (count <= kShortWalk) {
    WalkShort(p, count, acc, inc, shift, stepM, stepN, put);
  } else if ((stepN == 1 || stepN == -1) && SteepSumsFit(count, acc, inc, shift, stepM)) {
    WalkSteep(p, count, acc, inc, shift, stepM, stepN, put);
  } else {
    WalkOther(p, count, acc, inc, shift, stepM, stepN, put);
  }
}

// For lines inside the image: numerators below 2^19 and denominators 2 adm below
// 2^10, so the tabled reciprocals (raster_math.h) serve them all.
static_assert(2 * kWidth * kWidth + kWidth < raster::kReciprocalNumerators);
static_assert(2 * std::max(kWidth, kHeight) < std::size(raster::kReciprocals.byDen));

}  // namespace

// Pixel i (0 <= i < adm) of a thin line sits at major m0 + sm*i and minor
// n0 + sn*q(i), with q(i) = floor((2*i*adn + adm - bias) / (2*adm)): the exact
// minor offset rounded to nearest. bias = 1 when the minor coordinate falls, so
// that halves round towards +infinity in both directions of travel.

// A line wholly inside the image: no clipping. A shallow line is written as
// horizontal runs, one per row, each found from the last in integers; any other
// walks pixel by pixel. (A branch-free minor step was slower: along a segment the
// step pattern repeats and is predicted, while the masks lengthen the loop's
// dependency chain.)
template <class Count>
void BasicRasterPainter<Count>::ThinLineInside(int x0, int y0, int x1, int y1,
                                               std::uint32_t pixel) {
  const int dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int adm = xMajor ? std::abs(dx) : std::abs(dy);
  const int adn = xMajor ? std::abs(dy) : std::abs(dx);
  if (adm == 0) return;
  const int dn = xMajor ? dy : dx;
  const int bias = dn < 0 ? 1 : 0;
  constexpr std::ptrdiff_t kRow = PixelImage::kWidth;
  std::uint32_t* const start = pixels_ + y0 * kRow + x0;
  if (adn == 0 && xMajor) {  // a horizontal line is one span
    StoreRun(dx > 0 ? start : start - (adm - 1), adm, pixel);
    return;
  }
  // Runs of at least kRunSlicing pixels per row are written as spans; the set-up
  // (two tabled quotients) pays only on lines of some length.
  constexpr int kRunSlicing = 4, kRunSlicedLength = 16;
  if (xMajor && adn * kRunSlicing <= adm && adm >= kRunSlicedLength) {
    const int sm = dx > 0 ? 1 : -1;
    const std::ptrdiff_t stepN = dy >= 0 ? kRow : -kRow;
    // Run q covers i in [s_q, s_q+1): s_0 = 0 and s_q = ceil(N_q / D) for q >= 1,
    // N_q = 2*adm*q - adm + bias, D = 2*adn. With N_q = s_q*D - r (0 <= r < D),
    // N_q+1 = N_q + 2*adm gives s_q+1 = s_q + base + carry.
    const int d = 2 * adn;
    const auto quotient = [](int num, int den) {  // by the tabled reciprocal, see below
      return static_cast<int>((static_cast<std::uint64_t>(num) * raster::kReciprocals.byDen[den]) >>
                              raster::kReciprocalShift);
    };
    const int base = quotient(adm, adn);   // (2*adm) / D
    const int extra = 2 * adm - base * d;  // (2*adm) % D
    int s = 0;
    int next = quotient(adm + bias + d - 1, d);  // s_1
    int r = next * d - (adm + bias);
    std::uint32_t* row = start;
    while (true) {
      const int end = std::min(next, adm);
      StoreRun(sm > 0 ? row + s : row - (end - 1), end - s, pixel);
      if (end == adm) return;
      row += stepN;
      s = next;
      const int t = extra - r;
      const int carry = t > 0 ? 1 : 0;
      next += base + carry;
      r = carry * d - t;
    }
  }
  const std::ptrdiff_t stepM = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? kRow : -kRow);
  const std::ptrdiff_t stepN = xMajor ? (dy >= 0 ? kRow : -kRow) : (dx >= 0 ? 1 : -1);
  count_.AddSinglePixels(adm);
  const std::uint64_t magic = raster::kReciprocals.byDen[2 * adm];  // see WalkLine
  const std::uint64_t acc = static_cast<std::uint64_t>(adm - bias) * magic;
  const std::uint64_t inc = 2 * static_cast<std::uint64_t>(adn) * magic;
  const std::integral_constant<int, raster::kReciprocalShift> shift;
  const PixelPut<Count> put{count_, pixel};
  if (adm <= kShortWalk) {  // most lines of small shapes
    WalkShort(start, adm, acc, inc, shift, stepM, stepN, put);
  } else if (xMajor) {
    WalkOther(start, adm, acc, inc, shift, stepM, stepN, put);
  } else {  // SteepSumsFit holds: acc < 2^48, and 440 rows of 440 pixels times 2^29
    WalkSteep(start, adm, acc, inc, shift, stepM, stepN, put);
  }
}

// Pixel j of the walk sits at p + j * stepM + floor((rem + j * step) / den) * stepN.
// When the numerators fit, the quotient is (num * magic) >> shift with magic =
// ceil(2^shift / den) and shift = N + D (num < 2^N, den < 2^D): exact, since
// magic * den - 2^shift < den and so num * that < 2^shift. num * magic then grows
// by a constant per pixel, and each pixel's place follows without a branch or a
// carried remainder (a carried remainder's branch is mispredicted wherever the
// minor steps are irregular).
template <class Count>
void BasicRasterPainter<Count>::WalkLine(std::uint32_t* p, std::int64_t count, std::uint64_t rem,
                                         std::uint64_t step, std::uint64_t den,
                                         std::ptrdiff_t stepM, std::ptrdiff_t stepN,
                                         std::uint32_t pixel) {
  count_.AddSinglePixels(count);
  const PixelPut<Count> put{count_, pixel};
  const int numBits = std::bit_width(rem + static_cast<std::uint64_t>(count - 1) * step);
  const int shift = numBits + std::bit_width(den);
  if (numBits > 31 || shift > 63) {  // far outside the usual: carry the remainder
    std::ptrdiff_t at = 0;
    for (std::int64_t j = 0; j < count; ++j) {
      put(p + at);
      rem += step;
      if (rem >= den) {
        rem -= den;
        at += stepN;
      }
      at += stepM;
    }
    return;
  }
  const std::uint64_t magic = ((std::uint64_t{1} << shift) + den - 1) / den;
  WalkByMagic(p, count, rem * magic, step * magic, shift, stepM, stepN, put);  // < 2^(2N + 2)
}

template <class Count>
void BasicRasterPainter<Count>::ThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                         std::int64_t y1, std::uint32_t pixel) {
  const auto inside = [](std::int64_t v, std::int64_t limit) {
    return static_cast<std::uint64_t>(v) < static_cast<std::uint64_t>(limit);
  };
  if (inside(x0, kWidth) && inside(x1, kWidth) && inside(y0, kHeight) && inside(y1, kHeight)) {
    ThinLineInside(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                   static_cast<int>(y1), pixel);
  } else {
    ThinLineClipped(x0, y0, x1, y1, pixel);
  }
}

// A line that reaches outside the image: the same pixels, cut to it.
template <class Count>
void BasicRasterPainter<Count>::ThinLineClipped(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                                std::int64_t y1, std::uint32_t pixel) {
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
  // The minor coordinate n0 + sn * q(i) is monotonic in i: keep the i whose q lies
  // in [qLo, qHi], where n is inside the image. q(i) >= qLo exactly when i * step >=
  // den * qLo - adm + bias, and q(i) <= qHi when i * step < den * (qHi + 1) - adm + bias.
  const std::int64_t qLo = sn > 0 ? -n0 : n0 - (nLimit - 1);
  const std::int64_t qHi = sn > 0 ? nLimit - 1 - n0 : n0;
  if (qHi < 0 || qLo > qHi) return;
  if (adn == 0) {
    if (qLo > 0) return;
  } else {
    if (qLo > 0) {
      const Wide need = Wide{den} * qLo - adm + bias;
      iLo = std::max(iLo, static_cast<std::int64_t>(raster::CeilDiv(need, Wide{step})));
    }
    const Wide limit = Wide{den} * (qHi + 1) - adm + bias - 1;  // i * step <= limit
    if (limit < 0) return;
    const Wide last = limit / step;
    if (last < iHi) iHi = static_cast<std::int64_t>(last);
  }
  if (iLo > iHi) return;

  std::int64_t q = 0;
  std::int64_t rem = adm - bias;
  if (iLo > 0) {  // a clipped start: i * adn may need 65 bits
    const Wide num = Wide{2} * iLo * adn + adm - bias;
    q = static_cast<std::int64_t>(num / den);
    rem = static_cast<std::int64_t>(num % den);
  }
  const std::int64_t m = m0 + sm * iLo;
  const std::int64_t n = n0 + sn * q;
  WalkLine(pixels_ + m * mStride + n * nStride, iHi - iLo + 1, static_cast<std::uint64_t>(rem),
           static_cast<std::uint64_t>(step), static_cast<std::uint64_t>(den), sm * mStride,
           sn * nStride, pixel);
}

template <class Count>
auto BasicRasterPainter<Count>::CapTable(std::int32_t width) -> const CapRow* {
  if (width > kMaxTabledWidth) return nullptr;
  const std::int64_t reach = width / 2 + 1;
  if (capTables_.size() <= static_cast<std::size_t>(width)) capTables_.resize(width + 1);
  std::vector<CapRow>& rows = capTables_[static_cast<std::size_t>(width)];
  if (rows.empty()) {
    const double r = width / 2.0;
    const double o = (width % 2 == 0) ? 0.5 : 0.0;
    rows.assign(static_cast<std::size_t>(2 * reach + 1), CapRow{});
    for (std::int64_t k = -reach; k <= reach; ++k) {
      const double e = static_cast<double>(k) + o;
      const double h2 = r * r - e * e;
      if (h2 < 0) continue;
      const double h = std::sqrt(h2);
      rows[static_cast<std::size_t>(k + reach)] = {static_cast<std::int32_t>(std::ceil(-h - o)),
                                                   static_cast<std::int32_t>(std::floor(h - o))};
    }
  }
  return rows.data() + reach;
}

template <class Count>
void BasicRasterPainter<Count>::WideSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                            std::int64_t y1, std::int32_t width,
                                            std::uint32_t pixel) {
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
  const std::int64_t capReach = width / 2 + 1;

  // The usual stroke, a tabled pen along a slanted segment: the very sums of the
  // general loop below, without its per-row tests for cases that cannot occur.
  if (caps != nullptr && dx != 0 && dy != 0) {
    for (std::int64_t py = rowLo; py <= rowHi; ++py) {
      const double ey = (static_cast<double>(py) + o) - ay;
      const double p = ey * alongSlope, q = ey * acrossSlope;
      const double bandLo = std::max(std::min(p, p + alongWidth), q - acrossHalf);
      const double bandHi = std::min(std::max(p, p + alongWidth), q + acrossHalf);
      std::int64_t lo = std::numeric_limits<std::int64_t>::max();
      std::int64_t hi = std::numeric_limits<std::int64_t>::min();
      if (bandLo <= bandHi) {
        lo = raster::ClampedCeil(ax + bandLo - o);
        hi = raster::ClampedFloor(ax + bandHi - o);
      }
      const std::int64_t k0 = py - y0, k1 = py - y1;
      if (k0 >= -capReach && k0 <= capReach && caps[k0].left <= caps[k0].right) {
        lo = std::min(lo, x0 + caps[k0].left);
        hi = std::max(hi, x0 + caps[k0].right);
      }
      if (k1 >= -capReach && k1 <= capReach && caps[k1].left <= caps[k1].right) {
        lo = std::min(lo, x1 + caps[k1].left);
        hi = std::max(hi, x1 + caps[k1].right);
      }
      if (lo <= hi) FillSpan(py, lo, hi, pixel);
    }
    return;
  }
  for (std::int64_t py = rowLo; py <= rowHi; ++py) {
    const double sy = static_cast<double>(py) + o;
    // Pixel bounds of the row; the pieces overlap (the shape is convex), so the
    // union of their spans is one span.
    std::int64_t lo = std::numeric_limits<std::int64_t>::max();
    std::int64_t hi = std::numeric_limits<std::int64_t>::min();
    // The two round caps: discs of radius r around the ends.
    if (caps != nullptr) {
      const std::int64_t k0 = py - y0, k1 = py - y1;
      if (k0 >= -capReach && k0 <= capReach && caps[k0].left <= caps[k0].right) {
        lo = x0 + caps[k0].left;
        hi = x0 + caps[k0].right;
      }
      if (k1 >= -capReach && k1 <= capReach && caps[k1].left <= caps[k1].right) {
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

template <class Count>
void BasicRasterPainter<Count>::Polyline(std::span<const Point> points, std::int32_t penWidth,
                                         std::uint32_t pen) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    PenSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, penWidth, pen);
  }
}

#define KALIDO_RASTER_LINES(Count)                                                                 \
  template void BasicRasterPainter<Count>::ThinLine(std::int64_t, std::int64_t, std::int64_t,      \
                                                    std::int64_t, std::uint32_t);                  \
  template void BasicRasterPainter<Count>::WideSegment(std::int64_t, std::int64_t, std::int64_t,   \
                                                       std::int64_t, std::int32_t, std::uint32_t); \
  template void BasicRasterPainter<Count>::Polyline(std::span<const Point>, std::int32_t,          \
                                                    std::uint32_t);                                \
  template void BasicRasterPainter<Count>::ThinLineInside(int, int, int, int, std::uint32_t);
KALIDO_RASTER_LINES(NoStoreCount)
KALIDO_RASTER_LINES(StoreCount)
#undef KALIDO_RASTER_LINES

}  // namespace kalido

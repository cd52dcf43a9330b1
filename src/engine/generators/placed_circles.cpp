#include "engine/generators/placed_circles.h"

#include <algorithm>
#include <cmath>

#include "engine/base/real.h"

namespace kalido {
namespace {

// Sums and squares wrap in 32 bits, as the integer arithmetic of the test does.
std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }

std::int32_t SquaredDistance(const Circle& c, std::int32_t x, std::int32_t y) {
  const std::uint32_t dx = static_cast<std::uint32_t>(c.x) - static_cast<std::uint32_t>(x);
  const std::uint32_t dy = static_cast<std::uint32_t>(c.y) - static_cast<std::uint32_t>(y);
  return Wrap(dx * dx + dy * dy);
}

std::int32_t RadiusSum(const Circle& c, std::int32_t r) {
  return Wrap(static_cast<std::uint32_t>(c.r) + static_cast<std::uint32_t>(r));
}

// The candidate overlaps circle c: ri + r > sqrt(s), the root in extended precision.
bool Overlaps(const Circle& c, std::int32_t x, std::int32_t y, std::int32_t r) {
  const Real dist = Sqrt(static_cast<Real>(SquaredDistance(c, x, y)));
  return static_cast<Real>(RadiusSum(c, r)) > dist;
}

// Within these bounds no square, sum or radius sum can wrap (|dx| <= 32000, so
// s < 2^31), and the grid search below gives exactly the scan's answer.
constexpr std::int32_t kSafeCoordinate = 16000;
constexpr std::int32_t kSafeRadius = 1 << 29;

bool Safe(std::int32_t x, std::int32_t y, std::int32_t r) {
  return std::abs(std::int64_t{x}) <= kSafeCoordinate &&
         std::abs(std::int64_t{y}) <= kSafeCoordinate && std::abs(std::int64_t{r}) <= kSafeRadius;
}

// Within the safe bounds the test needs no root: s and k = ri + r do not wrap,
// k^2 <= 2^60, and ri + r > sqrt(s) (the root rounded to 64 bits) exactly when
// k > 0 and s < k^2. For s >= k^2 the root is at least k, k^2 being a perfect
// square; for s <= k^2 - 1 the true root lies below k by more than 1 / (2k), far
// more than the root's rounding error (k * 2^-64), so it stays below k.
bool SafeOverlaps(const Circle& c, std::int32_t x, std::int32_t y, std::int32_t r) {
  const std::int64_t k = RadiusSum(c, r);
  return k > 0 && SquaredDistance(c, x, y) < k * k;
}

}  // namespace

bool CircleFitsScan(std::span<const Circle> placed, std::int32_t x, std::int32_t y,
                    std::int32_t r) {
  for (const Circle& c : placed)
    if (Overlaps(c, x, y, r)) return false;
  return true;
}

PlacedCircles::PlacedCircles() = default;

int PlacedCircles::CellOf(std::int64_t coordinate) {
  // Every place left of or above the square (also -31..-1) lands in the first cell.
  return static_cast<int>(std::clamp<std::int64_t>(coordinate / kCellSize, 0, kCellsPerSide - 1));
}

void PlacedCircles::Add(const Circle& c) {
  maxRadius_ = circles_.empty() ? c.r : std::max(maxRadius_, c.r);
  allSafe_ = allSafe_ && Safe(c.x, c.y, c.r);
  circles_.push_back(c);
  if (c.r > kLargeRadius) {
    large_.push_back(c);
  } else {
    maxCellRadius_ = std::max(maxCellRadius_, c.r);
    cells_[CellOf(c.y) * kCellsPerSide + CellOf(c.x)].push_back(c);
  }
}

bool PlacedCircles::CircleFits(std::int32_t x, std::int32_t y, std::int32_t r) const {
  if (circles_.empty()) return true;
  if (!allSafe_ || !Safe(x, y, r)) return CircleFitsScan(circles_, x, y, r);
  // The answer does not depend on the order of the tests. Most candidates are
  // refused, mostly by a circle close by: the candidate's own cell comes first.
  const int ownCell = CellOf(y) * kCellsPerSide + CellOf(x);
  for (const Circle& c : cells_[ownCell])
    if (SafeOverlaps(c, x, y, r)) return false;
  for (const Circle& c : large_)
    if (SafeOverlaps(c, x, y, r)) return false;
  // A circle refuses the candidate only if its centre lies nearer than ri + r,
  // and ri + r <= reach. With reach <= 0 no distance is small enough.
  const std::int64_t reach = std::int64_t{maxCellRadius_} + r;
  if (reach <= 0) return true;
  const int left = CellOf(x - reach), right = CellOf(x + reach);
  const int top = CellOf(y - reach), bottom = CellOf(y + reach);
  const int cellCount = (right - left + 1) * (bottom - top + 1);
  // Huge radii ("Down" near the centre) reach most of the square: a plain scan
  // is then no slower.
  if (2 * cellCount > kCellsPerSide * kCellsPerSide) {
    for (const Circle& c : circles_)
      if (SafeOverlaps(c, x, y, r)) return false;
    return true;
  }
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      const int cell = row * kCellsPerSide + col;
      if (cell == ownCell) continue;
      for (const Circle& c : cells_[cell])
        if (SafeOverlaps(c, x, y, r)) return false;
    }
  }
  return true;
}

}  // namespace kalido

/*
 * Finds near points by sorting point indices into square cells and searching rings of cells
 * outwards from the query. A search ends once no unvisited ring can hold a better point, or when
 * the grid is exhausted. The single-result search also removes rejected points from the cells for
 * good, which later searches of both kinds then no longer see.
 */
#include "engine/plot/point_grid.h"

#include <algorithm>
#include <cmath>

namespace kalido {
namespace {

double Squared(const PlotPoint& a, const PlotPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

PointGrid::PointGrid(std::vector<PlotPoint> points) : points_(std::move(points)) {
  if (points_.empty()) {
    cells_.resize(1);
    return;
  }
  left_ = right_ = points_[0].x;
  top_ = bottom_ = points_[0].y;
  for (const PlotPoint& p : points_) {
    left_ = std::min(left_, p.x);
    right_ = std::max(right_, p.x);
    top_ = std::min(top_, p.y);
    bottom_ = std::max(bottom_, p.y);
  }
  // The floor keeps the cell size above zero when all points coincide, since it is a divisor
  // below.
  const double side = std::max({right_ - left_, bottom_ - top_, 1e-6});
  // Aims at two points a cell if they fill the square: 200 points give 10 cells a side.
  const auto perSide = static_cast<std::int64_t>(
      std::clamp(std::ceil(std::sqrt(points_.size() / 2.0)), 1.0, 2048.0));
  cellSize_ = side / static_cast<double>(perSide);
  // The cap matters on the longer side, where the quotient equals perSide and adding 1 would give
  // a column too many. With 10 cells a side, a 100 by 20 box gets 10 columns and 3 rows.
  columns_ =
      std::min<std::int64_t>(perSide, static_cast<std::int64_t>((right_ - left_) / cellSize_) + 1);
  rows_ =
      std::min<std::int64_t>(perSide, static_cast<std::int64_t>((bottom_ - top_) / cellSize_) + 1);
  cells_.resize(static_cast<std::size_t>(columns_ * rows_));
  for (std::uint32_t i = 0; i < points_.size(); ++i) {
    const Cell c = CellOf(points_[i]);
    cells_[static_cast<std::size_t>(c.y * columns_ + c.x)].push_back(i);
  }
}

PointGrid::Cell PointGrid::CellOf(const PlotPoint& p) const {
  // Points on the far edge fall into the last cell, and queries outside the box into the border
  // cell nearest them.
  const auto clampTo = [](double v, std::int64_t count) {
    if (!(v >= 0)) return std::int64_t{0};
    return std::min(static_cast<std::int64_t>(v), count - 1);
  };
  return {clampTo((p.x - left_) / cellSize_, columns_), clampTo((p.y - top_) / cellSize_, rows_)};
}

double PointGrid::OutsideDistance(const PlotPoint& p) const {
  const double dx = std::max({left_ - p.x, 0.0, p.x - right_});
  const double dy = std::max({top_ - p.y, 0.0, p.y - bottom_});
  return std::hypot(dx, dy);
}

// The top and bottom rows of a ring are walked in full, and rows between them jump from the left
// cell to the right one. Ring 2 thus covers 5 + 2 + 2 + 2 + 5 = 16 cells, less those off the grid.
template <typename Visit>
void PointGrid::VisitRing(Cell c, std::int64_t ring, Visit&& visit) {
  for (std::int64_t y = c.y - ring; y <= c.y + ring; ++y) {
    if (y < 0 || y >= rows_) continue;
    const bool edgeRow = y == c.y - ring || y == c.y + ring;
    for (std::int64_t x = c.x - ring; x <= c.x + ring;
         x += edgeRow ? 1 : 2 * std::max<std::int64_t>(ring, 1)) {
      if (x >= 0 && x < columns_) visit(cells_[static_cast<std::size_t>(y * columns_ + x)]);
      if (ring == 0) break;
    }
  }
}

// Returns -1 when no point is alive. A point once reported dead must stay dead, because its index
// is erased here and never put back.
std::int64_t PointGrid::Nearest(const PlotPoint& p,
                                const std::function<bool(std::uint32_t)>& alive) {
  const Cell c = CellOf(p);
  const double outside = OutsideDistance(p);
  const std::int64_t maxRing = std::max(columns_, rows_);
  std::int64_t best = -1;
  double bestSquared = 0;
  for (std::int64_t ring = 0; ring <= maxRing; ++ring) {
    VisitRing(c, ring, [&](std::vector<std::uint32_t>& cell) {
      std::erase_if(cell, [&](std::uint32_t i) { return !alive(i); });
      for (std::uint32_t i : cell) {
        const double d = Squared(points_[i], p);
        // Ties go to the lower index, so the answer does not depend on the order in which cells
        // are visited.
        if (best < 0 || d < bestSquared || (d == bestSquared && i < best)) {
          best = i;
          bestSquared = d;
        }
      }
    });
    // Every point of a further ring lies at least this far away.
    const double bound = ring * cellSize_ - outside;
    // An outside query was moved to the box's edge, hence the subtraction: ring 2 with cells of 10
    // and a query 5 outside gives 15. A negative bound would turn positive when squared, so it is
    // ruled out first. The strict comparison lets an equally distant point with a lower index
    // still be found.
    if (best >= 0 && bound > 0 && bestSquared < bound * bound) break;
  }
  return best;
}

std::vector<std::uint32_t> PointGrid::KNearest(
    const PlotPoint& p, std::size_t k, const std::function<bool(std::uint32_t)>& wanted) const {
  const Cell c = CellOf(p);
  const double outside = OutsideDistance(p);
  const std::int64_t maxRing = std::max(columns_, rows_);
  std::vector<std::pair<double, std::uint32_t>> best;
  for (std::int64_t ring = 0; ring <= maxRing; ++ring) {
    // The cast only gets past VisitRing being non-const, and the visitor must go on just reading
    // the cells.
    const_cast<PointGrid*>(this)->VisitRing(c, ring, [&](const std::vector<std::uint32_t>& cell) {
      for (std::uint32_t i : cell) {
        if (!wanted(i)) continue;
        best.emplace_back(Squared(points_[i], p), i);
      }
    });
    // Sorting by distance, then index, before trimming leaves the k-th best so far at the back,
    // which the stopping test relies on. With fewer than k wanted points, every ring is visited
    // and the result is shorter.
    std::sort(best.begin(), best.end());
    if (best.size() > k) best.resize(k);
    const double bound = ring * cellSize_ - outside;
    if (best.size() == k && bound > 0 && best.back().first < bound * bound) break;
  }
  std::vector<std::uint32_t> out;
  for (const auto& [d, i] : best) out.push_back(i);
  return out;
}

}  // namespace kalido

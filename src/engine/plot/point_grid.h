#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/plot/plot_paths.h"

namespace kalido {

// Points in a uniform grid of about two per cell, for nearest-point searches that
// widen ring by ring. Ties go to the lower index, so results do not depend on
// anything but the points.
class PointGrid {
 public:
  explicit PointGrid(std::vector<PlotPoint> points);

  const PlotPoint& point(std::uint32_t i) const { return points_[i]; }

  // The nearest point to `p` for which `alive` holds, -1 if none. Points found not
  // alive are dropped from the grid for good.
  std::int64_t Nearest(const PlotPoint& p, const std::function<bool(std::uint32_t)>& alive);

  // Up to `k` nearest points to `p` for which `wanted` holds, nearest first.
  std::vector<std::uint32_t> KNearest(const PlotPoint& p, std::size_t k,
                                      const std::function<bool(std::uint32_t)>& wanted) const;

 private:
  struct Cell {
    std::int64_t x, y;
  };
  Cell CellOf(const PlotPoint& p) const;
  double OutsideDistance(const PlotPoint& p) const;  // from p to the grid, 0 inside
  // Calls visit(index) for every point of the cells at ring distance `ring` from `c`.
  template <typename Visit>
  void VisitRing(Cell c, std::int64_t ring, Visit&& visit);

  std::vector<PlotPoint> points_;
  std::vector<std::vector<std::uint32_t>> cells_;
  double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  double cellSize_ = 1;
  std::int64_t columns_ = 1, rows_ = 1;
};

}  // namespace kalido

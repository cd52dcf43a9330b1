#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/plot/plot_order.h"

namespace kalido {
namespace {

bool Joinable(const PlotPath& path) {
  return !path.closed && path.points.size() >= 2 && path.points.front() != path.points.back();
}

// Path ends by grid cell: exact points share a cell; with a tolerance, a match lies
// in one of the nine cells around.
class EndIndex {
 public:
  EndIndex(const std::vector<PlotPath>& paths, const std::vector<bool>& used, double tolerance)
      : paths_(paths), used_(used), tolerance_(tolerance), cell_(tolerance > 0 ? tolerance : 1) {
    for (std::uint32_t i = 0; i < paths.size(); ++i) {
      if (used[i]) continue;
      cells_[Key(Cell(paths[i].points.front()))].push_back(2 * i);
      cells_[Key(Cell(paths[i].points.back()))].push_back(2 * i + 1);
    }
  }

  // An unused path of width `penMm` with an end at (or near) `p`: 2 * index, + 1
  // for its last point; -1 if none.
  std::int64_t Find(const PlotPoint& p, double penMm) {
    const auto [cx, cy] = Cell(p);
    std::int64_t best = -1;
    double bestDistance = 0;
    const int reach = tolerance_ > 0 ? 1 : 0;
    for (std::int64_t dy = -reach; dy <= reach; ++dy)
      for (std::int64_t dx = -reach; dx <= reach; ++dx) {
        const auto found = cells_.find(Key({cx + dx, cy + dy}));
        if (found == cells_.end()) continue;
        // Ends of used paths leave the cell, so that many paths meeting at one point
        // are not scanned again and again.
        std::vector<std::uint32_t>& cell = found->second;
        std::erase_if(cell, [&](std::uint32_t end) { return used_[end / 2]; });
        for (std::uint32_t end : cell) {
          const PlotPath& path = paths_[end / 2];
          if (path.penMm != penMm) continue;
          const PlotPoint& q = end % 2 ? path.points.back() : path.points.front();
          const double distance = std::hypot(q.x - p.x, q.y - p.y);
          if (tolerance_ == 0) {
            if (q == p) return end;  // the cell keeps ends in path order
            continue;
          }
          const bool match = distance <= tolerance_;
          if (match &&
              (best < 0 || distance < bestDistance || (distance == bestDistance && end < best))) {
            best = end;
            bestDistance = distance;
          }
        }
      }
    return best;
  }

 private:
  struct CellXY {
    std::int64_t x, y;
  };
  CellXY Cell(const PlotPoint& p) const {
    return {static_cast<std::int64_t>(std::floor(p.x / cell_)),
            static_cast<std::int64_t>(std::floor(p.y / cell_))};
  }
  static std::uint64_t Key(CellXY c) {
    return (static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull) ^
           static_cast<std::uint64_t>(c.y);
  }

  const std::vector<PlotPath>& paths_;
  const std::vector<bool>& used_;
  double tolerance_;
  double cell_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

}  // namespace

std::vector<PlotPath> JoinPaths(std::vector<PlotPath> paths, double tolerance) {
  std::vector<bool> used(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) used[i] = !Joinable(paths[i]);
  EndIndex ends(paths, used, tolerance);
  std::vector<PlotPath> joined;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!Joinable(paths[i])) {
      joined.push_back(std::move(paths[i]));
      continue;
    }
    if (used[i]) continue;
    used[i] = true;
    std::vector<PlotPoint> chain = std::move(paths[i].points);
    const double penMm = paths[i].penMm;
    // Appends the path whose end `end` was found, so that it continues from `at`.
    const auto take = [&](std::int64_t end, std::vector<PlotPoint>& into) {
      PlotPath& next = paths[end / 2];
      used[end / 2] = true;
      if (end % 2) std::reverse(next.points.begin(), next.points.end());
      const bool same = next.points.front() == into.back();
      into.insert(into.end(), next.points.begin() + (same ? 1 : 0), next.points.end());
    };
    for (std::int64_t end; (end = ends.Find(chain.back(), penMm)) >= 0;) take(end, chain);
    std::vector<PlotPoint> backwards(chain.rbegin(), chain.rend());
    for (std::int64_t end; (end = ends.Find(backwards.back(), penMm)) >= 0;) take(end, backwards);
    if (backwards.size() != chain.size()) chain.assign(backwards.rbegin(), backwards.rend());
    const bool closed = chain.size() > 2 && chain.front() == chain.back();
    joined.push_back({std::move(chain), penMm, closed});
  }
  return joined;
}

}  // namespace kalido

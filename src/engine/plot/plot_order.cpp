/*
 * Orders the paths of a layer so that the pen travels less while lifted, and measures travel and
 * drawn length. OrderPaths builds a greedy nearest-neighbour order from home, then TwoOpt improves
 * it by reversing runs within a work budget. The greedy step may enter a closed path at any
 * vertex, whereas the second step only changes order and direction. Both look up points in a
 * PointGrid by index, so the index of a point must keep matching the path it stands for.
 */
#include "engine/plot/plot_order.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/plot/point_grid.h"

namespace kalido {
namespace {

double Distance(const PlotPoint& a, const PlotPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A place to enter a path: an open path at either end, a closed one at any point.
struct Entry {
  std::uint32_t path;
  std::uint32_t vertex;  // the point the pen comes down on
};

// Nearest neighbour: from the pen's place, the nearest entry of a path not yet
// drawn; the path is turned or rotated to start there.
std::vector<PlotPath> NearestNeighbourOrder(std::vector<PlotPath> paths, PlotPoint home) {
  std::vector<Entry> entries;
  std::vector<PlotPoint> places;
  for (std::uint32_t i = 0; i < paths.size(); ++i) {
    const std::vector<PlotPoint>& points = paths[i].points;
    if (paths[i].closed) {
      // The repeated last point is left out, so each vertex is offered once and its number is a
      // valid rotation offset after pop_back below.
      for (std::uint32_t v = 0; v + 1 < points.size(); ++v) {
        entries.push_back({i, v});
        places.push_back(points[v]);
      }
    } else {
      entries.push_back({i, 0});
      places.push_back(points.front());
      entries.push_back({i, static_cast<std::uint32_t>(points.size() - 1)});
      places.push_back(points.back());
    }
  }
  // A grid index is also an index into entries, so the two lists must be filled in step. Drawn
  // paths are not removed from the grid; the alive filter hides all entries of a path at once.
  PointGrid grid(std::move(places));
  std::vector<bool> drawn(paths.size());
  std::vector<PlotPath> ordered;
  ordered.reserve(paths.size());
  PlotPoint pen = home;
  const auto alive = [&](std::uint32_t e) { return !drawn[entries[e].path]; };
  for (std::size_t n = 0; n < paths.size(); ++n) {
    const std::int64_t found = grid.Nearest(pen, alive);
    if (found < 0) break;
    const Entry entry = entries[static_cast<std::size_t>(found)];
    PlotPath path = std::move(paths[entry.path]);
    drawn[entry.path] = true;
    if (path.closed) {
      // The duplicate must go before rotating and be renewed afterwards: A B C A entered at C
      // becomes A B C, then C A B, then C A B C.
      path.points.pop_back();
      std::rotate(path.points.begin(), path.points.begin() + entry.vertex, path.points.end());
      path.points.push_back(path.points.front());
    } else if (entry.vertex != 0) {
      std::reverse(path.points.begin(), path.points.end());
    }
    pen = path.points.back();
    ordered.push_back(std::move(path));
  }
  return ordered;
}

// 2-opt on the order: the travel a -> b ... c -> d becomes a -> c ... b -> d by
// drawing the run b..c backwards (each of its paths reversed), when that is
// shorter. Candidates for c are the paths whose exit lies among the nearest ends to
// a's exit.
class TwoOpt {
 public:
  TwoOpt(std::vector<PlotPath>& paths, PlotPoint home, std::int64_t maxWork)
      : paths_(paths), home_(home), work_(maxWork) {
    // Path i owns ends 2i (first point) and 2i + 1 (last point). These numbers and the grid stay
    // fixed during the search; moves change only sequence_, position_ and flipped_.
    const std::size_t n = paths.size();
    std::vector<PlotPoint> ends;
    ends.reserve(2 * n);
    for (const PlotPath& path : paths) {
      ends.push_back(path.points.front());
      ends.push_back(path.points.back());
    }
    grid_.emplace(std::move(ends));
    sequence_.resize(n);
    position_.resize(n);
    flipped_.assign(n, false);
    for (std::uint32_t i = 0; i < n; ++i) sequence_[i] = position_[i] = i;
    neighbours_.resize(2 * n);
    for (std::uint32_t e = 0; e < 2 * n; ++e)
      neighbours_[e] = grid_->KNearest(grid_->point(e), kNeighbours,
                                       [&](std::uint32_t other) { return other / 2 != e / 2; });
    homeNeighbours_ = grid_->KNearest(home, kNeighbours, [](std::uint32_t) { return true; });
    // Building the neighbour lists counts against the budget too: 100 paths cost 1600. If nothing
    // is left, Run keeps the greedy order.
    work_ -= static_cast<std::int64_t>(2 * n * kNeighbours);
  }

  void Run() {
    const std::int64_t n = static_cast<std::int64_t>(sequence_.size());
    for (bool improved = true; improved && work_ > 0;) {
      improved = false;
      // Position -1 stands for home, so the first path can be replaced as well.
      for (std::int64_t i = -1; i + 1 < n && work_ > 0; ++i)
        while (work_ > 0 && Improve(i)) improved = true;
    }
    // Points are reversed only now, once per flipped path, however many moves touched it during
    // the search.
    std::vector<PlotPath> ordered;
    ordered.reserve(paths_.size());
    for (std::uint32_t id : sequence_) {
      PlotPath& path = paths_[id];
      if (flipped_[id]) std::reverse(path.points.begin(), path.points.end());
      ordered.push_back(std::move(path));
    }
    paths_ = std::move(ordered);
  }

 private:
  static constexpr std::size_t kNeighbours = 8;

  // Unflipped path 3 is entered at end 6 and left at end 7; flipped, the other way round.
  std::uint32_t EntryEnd(std::uint32_t id) const { return 2 * id + (flipped_[id] ? 1 : 0); }
  std::uint32_t ExitEnd(std::uint32_t id) const { return 2 * id + (flipped_[id] ? 0 : 1); }
  const PlotPoint& At(std::uint32_t end) const { return grid_->point(end); }

  // Tries the moves that join the exit at position i (-1: home) to a nearer exit.
  bool Improve(std::int64_t i) {
    const std::int64_t n = static_cast<std::int64_t>(sequence_.size());
    const PlotPoint a = i < 0 ? home_ : At(ExitEnd(sequence_[i]));
    const std::vector<std::uint32_t>& candidates =
        i < 0 ? homeNeighbours_ : neighbours_[ExitEnd(sequence_[i])];
    const PlotPoint b = At(EntryEnd(sequence_[i + 1]));
    for (std::uint32_t q : candidates) {
      --work_;
      const std::uint32_t c = q / 2;
      const std::int64_t j = position_[c];
      // Only runs after position i can be turned, and the candidate must be where c is left.
      // Points are compared, not end numbers, so both ends of a closed path qualify.
      if (j <= i || At(q) != At(ExitEnd(c))) continue;
      // The gain is the travel removed less the travel added: with a-b 10, c-d 10, a-c 3 and b-d 4
      // it is 13. When c is the last path there is no d, as the pen does not return home.
      double gain = Distance(a, b) - Distance(a, At(q));
      if (j + 1 < n) {
        const PlotPoint d = At(EntryEnd(sequence_[j + 1]));
        gain += Distance(At(q), d) - Distance(b, d);
      }
      // Demanding a real gain keeps rounding errors from turning the same run back and forth until
      // the budget is gone.
      if (gain <= 1e-9) continue;
      Reverse(i + 1, j);
      return true;
    }
    return false;
  }

  // Turns the run from..to, both included: paths 5, 7, 9 become 9, 7, 5, each drawn the other way.
  // position_ must be renewed with it, as it is the inverse of sequence_.
  void Reverse(std::int64_t from, std::int64_t to) {
    std::reverse(sequence_.begin() + from, sequence_.begin() + to + 1);
    for (std::int64_t k = from; k <= to; ++k) {
      const std::uint32_t id = sequence_[k];
      position_[id] = static_cast<std::uint32_t>(k);
      flipped_[id] = !flipped_[id];
    }
    work_ -= to - from + 1;
  }

  std::vector<PlotPath>& paths_;
  PlotPoint home_;
  // Remaining budget, lowered by each candidate tried and each path moved; a move in progress may
  // take it below zero.
  std::int64_t work_;
  // Optional because the list of ends has to be collected in the constructor body before the grid
  // can be built.
  std::optional<PointGrid> grid_;
  std::vector<std::uint32_t> sequence_;
  std::vector<std::uint32_t> position_;
  std::vector<bool> flipped_;
  std::vector<std::vector<std::uint32_t>> neighbours_;
  std::vector<std::uint32_t> homeNeighbours_;
};

}  // namespace

std::vector<PlotPath> OrderPaths(std::vector<PlotPath> paths, PlotPoint home,
                                 std::int64_t maxWork) {
  std::vector<PlotPath> ordered = NearestNeighbourOrder(std::move(paths), home);
  if (ordered.size() > 1) TwoOpt(ordered, home, maxWork).Run();
  return ordered;
}

// Counts the way from home to the first path and between paths, but no way back. Each path needs
// at least one point.
double TravelLength(const std::vector<PlotPath>& paths, PlotPoint home) {
  double travel = 0;
  PlotPoint pen = home;
  for (const PlotPath& path : paths) {
    travel += Distance(pen, path.points.front());
    pen = path.points.back();
  }
  return travel;
}

double DrawnLength(const std::vector<PlotPath>& paths) {
  double length = 0;
  for (const PlotPath& path : paths)
    for (std::size_t i = 0; i + 1 < path.points.size(); ++i)
      length += Distance(path.points[i], path.points[i + 1]);
  return length;
}

}  // namespace kalido

#pragma once
#include <cstdint>
#include <vector>

#include "engine/plot/plot_paths.h"

namespace kalido {

// Joins open paths of the same pen width whose ends meet: exactly when `tolerance`
// is 0 (the generator's own endpoints), else the nearest end within `tolerance`
// pixels, bridged by a pen-down step. Each chain grows from the first unused path
// in order, forwards then backwards, reversing paths as needed; a chain whose ends
// meet exactly is closed. Closed paths and dots stay as they are.
std::vector<PlotPath> JoinPaths(std::vector<PlotPath> paths, double tolerance);

// Orders the paths to shorten the pen-up travel from `home`: nearest neighbour
// (an open path entered at either end, a closed one at any of its points), then
// 2-opt moves (reversing a run of paths) among near ends until none shortens the
// travel or `maxWork` evaluations have been spent, so that the result depends on
// the input alone and never on the machine's speed.
inline constexpr std::int64_t kDefaultOrderWork = std::int64_t{40} << 20;
std::vector<PlotPath> OrderPaths(std::vector<PlotPath> paths, PlotPoint home,
                                 std::int64_t maxWork = kDefaultOrderWork);

// The pen-up distance of plotting `paths` in order from `home`, and their pen-down
// length, in the square's units.
double TravelLength(const std::vector<PlotPath>& paths, PlotPoint home);
double DrawnLength(const std::vector<PlotPath>& paths);

}  // namespace kalido

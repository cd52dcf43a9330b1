#pragma once
// Test support: the smallest box holding every point a test has seen, for tests
// that check how far drawn or drawn-from places reach.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/drawing/drawing.h"

namespace kalido {

struct PointBounds {
  std::int32_t minX = std::numeric_limits<std::int32_t>::max();
  std::int32_t minY = std::numeric_limits<std::int32_t>::max();
  std::int32_t maxX = std::numeric_limits<std::int32_t>::min();
  std::int32_t maxY = std::numeric_limits<std::int32_t>::min();

  void Add(Point p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
};

}  // namespace kalido

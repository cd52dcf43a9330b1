#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kalido {

struct Circle {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t r = 0;
  friend bool operator==(const Circle&, const Circle&) = default;
};

// The overlap test of one circle against a list, circle by circle in list order:
// s = dx^2 + dy^2 in integers, dist = sqrt(s) in extended precision, and the
// candidate is refused as soon as ri + r > dist. Circles that just touch pass.
bool CircleFitsScan(std::span<const Circle> placed, std::int32_t x, std::int32_t y, std::int32_t r);

// The circles placed so far in one NonOverlap run, in placement order, with a
// uniform grid of buckets so that CircleFits looks only at circles near the
// candidate. The answer is always the one CircleFitsScan gives on the same list.
class PlacedCircles {
 public:
  PlacedCircles();

  void Add(const Circle& c);
  bool CircleFits(std::int32_t x, std::int32_t y, std::int32_t r) const;

  std::span<const Circle> circles() const { return circles_; }
  std::int32_t maxRadius() const { return maxRadius_; }

 private:
  // Cells of 32 pixels cover the drawing square 0..447; circles outside it go to
  // the nearest edge cell, which keeps every search sound. Circles with a radius
  // above kLargeRadius are kept apart and always tested, so that one large circle
  // does not widen the search around every candidate.
  static constexpr int kCellSize = 32;
  static constexpr int kCellsPerSide = 14;
  static constexpr int kLargeRadius = 32;

  static int CellOf(std::int64_t coordinate);

  std::vector<Circle> circles_;
  std::array<std::vector<Circle>, kCellsPerSide * kCellsPerSide> cells_;
  std::vector<Circle> large_;
  std::int32_t maxRadius_ = 0;      // largest r in the list (none while it is empty)
  std::int32_t maxCellRadius_ = 0;  // largest r among the circles in cells_
  bool allSafe_ = true;             // every circle lies where no integer step can wrap
};

}  // namespace kalido

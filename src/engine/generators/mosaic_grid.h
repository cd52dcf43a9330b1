#pragma once
#include <vector>

#include "engine/base/random.h"
#include "engine/drawing/drawing.h"

namespace kalido {

// The deformed vertex grid of one Mosaic run: size x size vertices V[c][r], each
// at (Round(jx + c * p), Round(jy + r * p)) with jx, jy = RandomBelow(J).
class VertexGrid {
 public:
  // Which index runs fastest while the jitters are drawn.
  enum class FillOrder { RowByRow, ColumnByColumn };

  VertexGrid(int size, double pitch, int jitterBound, FillOrder order, Random& random);

  const Point& operator()(int c, int r) const { return vertices_[c * size_ + r]; }
  int size() const { return size_; }

 private:
  void Place(int c, int r, Random& random);

  int size_;
  double pitch_;
  int jitterBound_;
  std::vector<Point> vertices_;
};

}  // namespace kalido

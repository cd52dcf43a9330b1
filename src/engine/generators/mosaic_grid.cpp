/*
 * Builds the jittered grid in its constructor, drawing two random numbers per vertex.
 */
#include "engine/generators/mosaic_grid.h"

#include "engine/base/real.h"

namespace kalido {

VertexGrid::VertexGrid(int size, double pitch, int jitterBound, FillOrder order, Random& random)
    : size_(size), pitch_(pitch), jitterBound_(jitterBound), vertices_(size * size) {
  for (int outer = 0; outer < size; ++outer)
    for (int inner = 0; inner < size; ++inner) {
      // Both orders visit the same vertices; the order only decides which draws each one receives,
      // so changing it changes the drawing for a given seed.
      if (order == FillOrder::RowByRow)
        Place(inner, outer, random);
      else
        Place(outer, inner, random);
    }
}

void VertexGrid::Place(int c, int r, Random& random) {
  // x jitter first, then y.
  const int jx = random.RandomBelow(jitterBound_);
  const int jy = random.RandomBelow(jitterBound_);
  // Stored column by column whatever the fill order, matching operator().
  Point& v = vertices_[c * size_ + r];
  v.x = Round(static_cast<Real>(jx) + static_cast<Real>(c) * static_cast<Real>(pitch_));
  v.y = Round(static_cast<Real>(jy) + static_cast<Real>(r) * static_cast<Real>(pitch_));
}

}  // namespace kalido

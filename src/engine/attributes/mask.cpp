/*
 * Builds the start-up mask, measures the box of target-coloured pixels and scans the drawable part
 * of that box for an allowed one. MeasureMask leaves maskColor_ alone, so
 * CandidateSearchCanSucceed needs both set for the same run.
 */
#include "engine/attributes/mask.h"

#include <algorithm>

namespace kalido {

Mask Mask::StartUp() {
  // Made once: every session and every opened recipe starts from a copy.
  static const Mask startUp = [] {
    Mask mask;
    for (int y = 50; y < 389; ++y)
      for (int x = 50; x < 389; ++x) mask.SetBlack(x, y, true);
    return mask;
  }();
  return startUp;
}

void Mask::MeasureMask(bool invert) {
  const Colour target = ColourFor(invert);
  empty_ = true;
  for (int x = 1; x <= 438; ++x) {
    for (int y = 1; y <= 438; ++y) {
      if (PixelAt(x, y) != target) continue;
      // The first hit replaces the old box; without this, min and max would only widen the
      // previous measurement.
      if (empty_) {
        left_ = right_ = x;
        top_ = bottom_ = y;
      }
      empty_ = false;
      left_ = std::min(left_, x);
      right_ = std::max(right_, x);
      top_ = std::min(top_, y);
      bottom_ = std::max(bottom_, y);
    }
  }
}

bool Mask::CandidateSearchCanSucceed() const {
  if (!HasCandidateRange()) return false;
  // Last column a draw can give: a box 10..400 ends at 397, a box 100..102 at 100.
  const int lastX = std::max(left_, right_ - 3);
  const int lastY = std::max(top_, bottom_ - 3);
  for (int y = top_; y <= lastY; ++y)
    for (int x = left_; x <= lastX; ++x)
      if (MaskAllows(x, y)) return true;
  return false;
}

}  // namespace kalido

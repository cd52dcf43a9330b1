#include "engine/generators/mask_search.h"

#include <algorithm>

namespace kalido {

MaskCandidateSearch::MaskCandidateSearch(const Mask& mask) : mask_(mask) {
  const int width = mask.right() - mask.left();
  const int height = mask.bottom() - mask.top();
  // Below 2 the candidate bound would be negative: there is no candidate at all.
  if (width < 2 || height < 2) return;
  // RandomBelow(n) yields 0..n-1, and 0 for n = 0: the candidates cover
  // Left..Left + max(width - 3, 0) and likewise downwards.
  const int lastX = mask.left() + std::max(width - 3, 0);
  const int lastY = mask.top() + std::max(height - 3, 0);
  for (int y = mask.top(); y <= lastY && !canSucceed_; ++y)
    for (int x = mask.left(); x <= lastX; ++x)
      if (mask.MaskAllows(x, y)) {
        canSucceed_ = true;
        break;
      }
}

std::optional<Point> MaskCandidateSearch::Next(Random& random) const {
  if (!canSucceed_) return std::nullopt;
  for (std::int64_t tries = 0; tries < kMaxCandidatesPerObject; ++tries) {
    const Point p = mask_.PickMaskCandidate(random);
    if (mask_.MaskAllows(p.x, p.y)) return p;
  }
  return std::nullopt;
}

std::optional<Point> NextStrokeStart(const MaskCandidateSearch& search, bool maskOn, Random& random,
                                     std::int32_t xBound, std::int32_t yBound) {
  if (maskOn) return search.Next(random);
  Point start;
  start.x = random.RandomBelow(xBound);
  start.y = random.RandomBelow(yBound);
  return start;
}

}  // namespace kalido

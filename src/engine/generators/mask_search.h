#pragma once
#include <cstdint>
#include <optional>

#include "engine/attributes/mask.h"
#include "engine/base/random.h"
#include "engine/drawing/drawing.h"

namespace kalido {

// The candidate search of Rnd points and Rnd lines: PickMaskCandidate again and
// again until MaskAllows the candidate; every rejected candidate spends its draws.
//
// The search gives up (no value) in two cases, and the caller then records only
// what it has placed so far:
// - it cannot succeed: the box is narrower or lower than 2, or no allowed pixel
//   lies in the rectangle the candidates come from. This is found once, when the
//   search is made, by scanning that rectangle (at most 435 x 435 pixels), and
//   costs no random draws;
// - one object has taken kMaxCandidatesPerObject candidates. With a single allowed
//   pixel among the largest possible 435 x 435 candidates, the chance that a search
//   that can succeed is cut off is (1 - 1/189225)^(2^22), about e^-22.
class MaskCandidateSearch {
 public:
  static constexpr std::int64_t kMaxCandidatesPerObject = std::int64_t{1} << 22;

  // Takes the box and maskColor as they are now; both stay fixed for one run.
  explicit MaskCandidateSearch(const Mask& mask);

  bool canSucceed() const { return canSucceed_; }

  // The next allowed candidate, or no value when the search gives up.
  std::optional<Point> Next(Random& random) const;

 private:
  const Mask& mask_;
  bool canSucceed_ = false;
};

// Where Rnd points and Rnd lines start their next stroke: with the mask on, the
// search's next candidate (no value when it gives up); with it off, x drawn below
// xBound, then y below yBound.
std::optional<Point> NextStrokeStart(const MaskCandidateSearch& search, bool maskOn, Random& random,
                                     std::int32_t xBound, std::int32_t yBound);

}  // namespace kalido

#include "engine/generators/non_overlap.h"

#include <cmath>
#include <vector>

#include "engine/base/real.h"
#include "engine/generators/placed_circles.h"

namespace kalido {
namespace {

constexpr int kWidth = 440;  // the drawing square
constexpr int kHeight = 440;
constexpr int kAttemptLimit = 3000;  // tested candidates per circle
constexpr Circle kSeedCircle{0, 0, 5};

// Rounded distance of (x, y) from the centre, the halves taken as reals:
// Round(sqrt(dx^2 + dy^2)) in extended precision. The halves are whole (220.0),
// so q = dx^2 + dy^2 is an integer and the result is its root rounded to nearest,
// found here in integers: no root of an integer lies on a half (q would be
// n^2 + n + 1/4), nor within the extended root's rounding error of one, so
// Round(sqrt(q)) = s + 1 exactly when q > s^2 + s, s being the floor of the root.
std::int32_t DistanceFromCentre(int x, int y) {
  const std::int64_t dx = std::int64_t{x} - kWidth / 2;
  const std::int64_t dy = std::int64_t{y} - kHeight / 2;
  const std::int64_t q = dx * dx + dy * dy;  // candidates lie in the square: q < 2^19
  auto s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(q)));
  while (s * s > q) --s;  // a correction step at most
  while ((s + 1) * (s + 1) <= q) ++s;
  return static_cast<std::int32_t>(q > s * s + s ? s + 1 : s);
}

}  // namespace

NonOverlapSettings ReadNonOverlapSettings(const ControlReader& controls) {
  return {controls.Position("OC_TB1"), controls.Position("OC_TB3"), controls.Position("OC_TB2"),
          controls.ItemIndex("OC_RG1")};
}

Drawing DrawNonOverlap(const NonOverlapSettings& settings, GeneratorContext& ctx) {
  RecordingCanvas canvas = ctx.BeginDrawing();
  PlacedCircles placed;
  placed.Add(kSeedCircle);
  // The distance from the centre to a corner: Round(311.127) = 311.
  const std::int32_t d =
      Round(Sqrt(static_cast<Real>((kWidth / 2) * (kWidth / 2) + (kHeight / 2) * (kHeight / 2))));
  const int max = settings.maxRadius;
  const int min = settings.minRadius;
  const auto spread = static_cast<SpreadType>(settings.spreadType);
  // The radius bound of "Up" and "Down" depends on g alone, which lies in 1..d for
  // every candidate in the square: work it out once per g instead of per candidate.
  std::vector<std::int32_t> bounds(d + 1);
  for (std::int32_t g = 1; g <= d; ++g) {
    if (spread == SpreadType::Up) bounds[g] = Round(static_cast<Real>(g) / d * max);
    if (spread == SpreadType::Down) bounds[g] = Round(static_cast<Real>(d) / g * max);
  }
  // Kept across candidates and circles: a candidate exactly at the centre draws no
  // radius and takes the previous one, so the very first such candidate takes 0.
  std::int32_t r = 0;
  for (int n = 0; n < settings.shapes; ++n) {
    int attempts = 0;
    std::int32_t x = 0, y = 0;
    for (;;) {
      x = ctx.random.RandomBelow(kWidth);
      y = ctx.random.RandomBelow(kHeight);
      const std::int32_t g = DistanceFromCentre(x, y);
      if (g != 0) {
        switch (spread) {
          case SpreadType::Random:
            r = ctx.random.RandomBelow(max - min) + min;
            break;
          case SpreadType::Up:
          case SpreadType::Down:
            r = ctx.random.RandomBelow(bounds[g]);
            break;
        }
      }
      if (++attempts > kAttemptLimit) return canvas.Close();
      if (placed.CircleFits(x, y, r)) break;
    }
    canvas.SetPenColor(ctx.PickLineColor(x, y));
    canvas.SetBrushColor(ctx.PickFillColor(x, y));
    canvas.Ellipse(x - r, y - r, x + r, y + r);
    placed.Add({x, y, r});
  }
  return canvas.Close();
}

}  // namespace kalido

#include "generators/non_overlap.h"

#include <cmath>

#include "base/real.h"
#include "generators/placed_circles.h"

namespace kalido {
namespace {

constexpr int kWidth = 440;  // the drawing square
constexpr int kHeight = 440;
constexpr int kAttemptLimit = 3000;  // tested candidates per circle
constexpr Circle kSeedCircle{0, 0, 5};

// Rounded distance of (x, y) from the centre, the halves taken as reals.
std::int32_t DistanceFromCentre(int x, int y) {
  const Real dx = static_cast<Real>(x) - kWidth / 2.0L;
  const Real dy = static_cast<Real>(y) - kHeight / 2.0L;
  return Round(std::sqrt(dx * dx + dy * dy));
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
  const std::int32_t d = Round(
      std::sqrt(static_cast<Real>((kWidth / 2) * (kWidth / 2) + (kHeight / 2) * (kHeight / 2))));
  const int max = settings.maxRadius;
  const int min = settings.minRadius;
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
        switch (static_cast<SpreadType>(settings.spreadType)) {
          case SpreadType::Random:
            r = ctx.random.RandomBelow(max - min) + min;
            break;
          case SpreadType::Up:
            r = ctx.random.RandomBelow(Round(static_cast<Real>(g) / d * max));
            break;
          case SpreadType::Down:
            r = ctx.random.RandomBelow(Round(static_cast<Real>(d) / g * max));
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

std::optional<Drawing> RunNonOverlap(const ControlReader& controls, GeneratorContext& ctx) {
  return DrawNonOverlap(ReadNonOverlapSettings(controls), ctx);
}

}  // namespace kalido

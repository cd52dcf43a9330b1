#include "generators/radial.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/real.h"
#include "generators/masked_polygon.h"

namespace kalido {
namespace {

constexpr int kCentre = 220;
constexpr int kOuterLimit = 210;  // a ring starts only below this inner radius

// A vector whose components are held as doubles.
struct Vec {
  double x, y;
};

// length * (cos angle, sin angle); the angle arrives in extended precision and the
// sine and cosine are taken in it.
Vec Polar(Real length, Real angle) {
  return {static_cast<double>(length * std::cos(angle)),
          static_cast<double>(length * std::sin(angle))};
}

int Shifted(Real v) { return Round(v) + kCentre; }

}  // namespace

RadialSettings ReadRadialSettings(const ControlReader& controls) {
  return {controls.Position("RTB1"), controls.Position("RTB2"), controls.Position("RTB3")};
}

RadialSettings InSliderRange(RadialSettings s) {
  s.insideRadius = std::clamp(s.insideRadius, 1, 200);
  s.radialLength = std::clamp(s.radialLength, 3, 20);
  s.arcLength = std::clamp(s.arcLength, 3, 20);
  return s;
}

double SegmentStep(int radius, int arcLength) {
  // Kept in this form (the angle of an arc of A pixels at radius r): its rounding
  // differs from A / r.
  return static_cast<double>(kTwoPi /
                             (static_cast<Real>(radius) * kTwoPi / static_cast<Real>(arcLength)));
}

Drawing DrawRadial(const RadialSettings& settings, GeneratorContext& ctx) {
  const RadialSettings in = InSliderRange(settings);
  int r = in.insideRadius;
  const int length = in.radialLength;
  ctx.mask.SetMaskColor(ctx.attributes.maskInvert);
  RecordingCanvas canvas = ctx.BeginDrawing();

  // Every real that outlives one expression is a double: theta0, step, theta,
  // delta and the components of a, b and o. The angles theta + delta and
  // theta + delta / 2, the loop limit and all sums and products stay extended.
  while (r < kOuterLimit) {
    const double theta0 = ctx.random.RandomBelow(6);  // whole radians
    double theta = theta0;
    const double step = SegmentStep(r, in.arcLength);
    const int w = ctx.random.RandomBelow(length) + length;
    const Real stepR = step;
    while (static_cast<Real>(theta) < static_cast<Real>(theta0) + kTwoPi - stepR / 2) {
      const int jitter = ctx.random.RandomBelow(Round(stepR * 100));
      const double delta = static_cast<double>(stepR + static_cast<Real>(jitter) / 300);
      const Real thetaR = theta, deltaR = delta;
      const Vec a = Polar(r, thetaR);
      const Vec b = Polar(r, thetaR + deltaR);
      const Vec o = Polar(w, thetaR + deltaR / 2);
      // A parallelogram: the inner chord a-b and its copy moved out by o.
      const std::array<Point, 4> polygon{{
          {Shifted(a.x), Shifted(a.y)},
          {Shifted(b.x), Shifted(b.y)},
          {Shifted(static_cast<Real>(b.x) + o.x), Shifted(static_cast<Real>(b.y) + o.y)},
          {Shifted(static_cast<Real>(a.x) + o.x), Shifted(static_cast<Real>(a.y) + o.y)},
      }};
      // Its centre, from the unrounded corners.
      const int cx = Shifted((static_cast<Real>(a.x) + b.x + o.x) / 2);
      const int cy = Shifted((static_cast<Real>(a.y) + b.y + o.y) / 2);
      RecordMaskedPolygon(canvas, ctx, polygon, cx, cy);
      theta = static_cast<double>(thetaR + deltaR);
    }
    r += w;
  }
  return canvas.Close();
}

std::optional<Drawing> RunRadial(const ControlReader& controls, GeneratorContext& ctx) {
  return DrawRadial(ReadRadialSettings(controls), ctx);
}

}  // namespace kalido

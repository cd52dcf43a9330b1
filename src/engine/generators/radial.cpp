#include "engine/generators/radial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/base/certain_round.h"
#include "engine/base/real.h"
#include "engine/generators/masked_polygon.h"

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
  return {static_cast<double>(length * Cos(angle)), static_cast<double>(length * Sin(angle))};
}

// The same from double-precision sine and cosine; `error` grows by the bound on
// how far each component may lie from Polar's.
Vec PolarApprox(Real length, Real angle, Real& error) {
  const ApproxSinCos sc = SinCosApprox(angle);
  error += Fabs(length) * sc.error;
  return {static_cast<double>(length * static_cast<Real>(sc.cos)),
          static_cast<double>(length * static_cast<Real>(sc.sin))};
}

int Shifted(Real v) { return Round(v) + kCentre; }

// One segment: a parallelogram and the point where it is coloured.
struct Segment {
  std::array<Point, 4> polygon;
  int cx, cy;
};

// The ten reals the segment rounds: the corners a, b, b + o, a + o (the inner
// chord a-b and its copy moved out by o) and the centre from the unrounded corners.
std::array<Real, 10> SegmentReals(const Vec& a, const Vec& b, const Vec& o) {
  return {a.x,
          a.y,
          b.x,
          b.y,
          static_cast<Real>(b.x) + o.x,
          static_cast<Real>(b.y) + o.y,
          static_cast<Real>(a.x) + o.x,
          static_cast<Real>(a.y) + o.y,
          (static_cast<Real>(a.x) + b.x + o.x) / 2,
          (static_cast<Real>(a.y) + b.y + o.y) / 2};
}

Segment RoundSegment(const std::array<Real, 10>& v) {
  return {{{{Shifted(v[0]), Shifted(v[1])},
            {Shifted(v[2]), Shifted(v[3])},
            {Shifted(v[4]), Shifted(v[5])},
            {Shifted(v[6]), Shifted(v[7])}}},
          Shifted(v[8]),
          Shifted(v[9])};
}

// The segment at inner radius r and width w from angle theta over delta, all in
// extended precision as the pattern is defined.
Segment ExactSegment(int r, int w, Real theta, Real delta) {
  return RoundSegment(
      SegmentReals(Polar(r, theta), Polar(r, theta + delta), Polar(w, theta + delta / 2)));
}

// The same segment from double sines and cosines, or nothing when one of its
// roundings could differ from ExactSegment's (see base/certain_round.h). Every
// rounded real is a sum of at most one component of each of a, b and o (the
// centre's half of one), so the sum of their error bounds covers each of them.
std::optional<Segment> ApproxSegment(int r, int w, Real theta, Real delta) {
  Real error = 0;
  const Vec a = PolarApprox(r, theta, error);
  const Vec b = PolarApprox(r, theta + delta, error);
  const Vec o = PolarApprox(w, theta + delta / 2, error);
  const std::array<Real, 10> v = SegmentReals(a, b, o);
  for (const Real x : v)
    if (!RoundIsCertain(x, error)) return std::nullopt;
  return RoundSegment(v);
}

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
      std::optional<Segment> segment = ApproxSegment(r, w, thetaR, deltaR);
      if (!segment) segment = ExactSegment(r, w, thetaR, deltaR);
      RecordMaskedPolygon(canvas, ctx, segment->polygon, segment->cx, segment->cy);
      theta = static_cast<double>(thetaR + deltaR);
    }
    r += w;
  }
  return canvas.Close();
}

}  // namespace kalido

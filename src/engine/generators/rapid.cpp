/*
 * Turns page controls into settings, and the settings into one polyline traced by the sum of three
 * rotating arms. DrawRapid hands DrawCurve a callback that maps each t to a point. The callback
 * tries ApproxPoint first and falls back to ExactPoint, which does the sines and cosines in Real,
 * when ApproxPoint returns nothing. Both apply the same formula and the same 220 offset, so a
 * change to one must be made in the other.
 */
#include "engine/generators/rapid.h"

#include <cmath>
#include <optional>

#include "engine/base/certain_round.h"
#include "engine/generators/curve_steps.h"

namespace kalido {

RapidSettings ReadRapidSettings(const ControlReader& controls) {
  RapidSettings s;
  s.steps = controls.Position("epic1_1");
  s.r1 = controls.Position("epic1_R1");
  s.r2 = controls.Position("epic1_R2");
  s.r3 = controls.Position("epic1_R3");
  s.s1 = static_cast<double>(controls.Value("ESS1"));
  s.s2 = static_cast<double>(controls.Value("ESS2"));
  s.s3 = static_cast<double>(controls.Value("ESS3"));
  return s;
}

namespace {

Point ExactPoint(const RapidSettings& s, Real tt) {
  const Real x = s.r1 * Cos(s.s1 * tt) + s.r2 * Cos(s.s2 * tt) + s.r3 * Cos(s.s3 * tt);
  const Real y = s.r1 * Sin(s.s1 * tt) + s.r2 * Sin(s.s2 * tt) + s.r3 * Sin(s.s3 * tt);
  return {Round(x) + 220, Round(y) + 220};
}

// The same point from double sines and cosines, or nothing when a rounding could
// differ from ExactPoint's (see base/certain_round.h).
std::optional<Point> ApproxPoint(const RapidSettings& s, Real tt) {
  const ApproxSinCos a = SinCosApprox(s.s1 * tt);
  const ApproxSinCos b = SinCosApprox(s.s2 * tt);
  const ApproxSinCos c = SinCosApprox(s.s3 * tt);
  const Real x = s.r1 * static_cast<Real>(a.cos) + s.r2 * static_cast<Real>(b.cos) +
                 s.r3 * static_cast<Real>(c.cos);
  const Real y = s.r1 * static_cast<Real>(a.sin) + s.r2 * static_cast<Real>(b.sin) +
                 s.r3 * static_cast<Real>(c.sin);
  // Each arm's sine and cosine error grows with its length, taken absolute so that the terms can
  // only add up. One bound serves both x and y.
  const Real error = Fabs(static_cast<Real>(s.r1)) * a.error +
                     Fabs(static_cast<Real>(s.r2)) * b.error +
                     Fabs(static_cast<Real>(s.r3)) * c.error;
  if (!RoundIsCertain(x, error) || !RoundIsCertain(y, error)) return std::nullopt;
  return Point{Round(x) + 220, Round(y) + 220};
}

}  // namespace

Drawing DrawRapid(const RapidSettings& s, GeneratorContext& ctx) {
  return DrawCurve(ctx.BeginDrawing(), s.steps, [&s](int, double t) {
    const Real tt = t;
    if (const std::optional<Point> p = ApproxPoint(s, tt)) return *p;
    return ExactPoint(s, tt);
  });
}

}  // namespace kalido

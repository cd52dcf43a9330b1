#include "engine/generators/liss2.h"

#include <cmath>
#include <optional>

#include "engine/base/certain_round.h"
#include "engine/generators/curve_steps.h"

namespace kalido {

Liss2Settings ReadLiss2Settings(const ControlReader& controls) {
  Liss2Settings s;
  s.steps = controls.Position("Liss2_1");
  s.f1 = static_cast<double>(controls.Value("Liss2_2"));
  s.f2 = static_cast<double>(controls.Value("Liss2_3"));
  s.f3 = static_cast<double>(controls.Value("Liss2_4"));
  s.phase = static_cast<double>(controls.Value("Liss2_5"));
  s.radiusRule = controls.ItemIndex("Liss2_F");
  return s;
}

namespace {

// The point at tt; `r` is the radius kept from point to point (220 at the start,
// changed only by rules 0 and 1, which set it anew at every point).
Point ExactPoint(const Liss2Settings& s, Real tt, double& r) {
  if (s.radiusRule == 0) r = static_cast<double>(220 * Sin(s.f3 * tt));
  if (s.radiusRule == 1) r = static_cast<double>((220 * Sin(tt)) * Cos(s.f3 * tt));
  const Real x = r * Cos(s.f1 * tt + s.phase);
  const Real y = r * Sin(s.f2 * tt);
  return {Round(x) + 220, Round(y) + 220};
}

// The same point from double sines and cosines, or nothing when a rounding could
// differ from ExactPoint's (see base/certain_round.h). The radius bound uses
// |sin|, |cos| <= 1; it leaves `r` as it is, which changes nothing: rules 0 and 1
// set it again at every point and no other rule ever changes it.
std::optional<Point> ApproxPoint(const Liss2Settings& s, Real tt, double r) {
  Real rError = 0;
  if (s.radiusRule == 0) {
    const ApproxSinCos k = SinCosApprox(s.f3 * tt);
    r = static_cast<double>(220 * static_cast<Real>(k.sin));
    rError = 220 * k.error;
  } else if (s.radiusRule == 1) {
    const ApproxSinCos j = SinCosApprox(tt);
    const ApproxSinCos k = SinCosApprox(s.f3 * tt);
    r = static_cast<double>((220 * static_cast<Real>(j.sin)) * static_cast<Real>(k.cos));
    rError = 220 * (j.error + k.error);
  }
  const ApproxSinCos u = SinCosApprox(s.f1 * tt + s.phase);
  const ApproxSinCos v = SinCosApprox(s.f2 * tt);
  const Real x = r * static_cast<Real>(u.cos);
  const Real y = r * static_cast<Real>(v.sin);
  const Real size = Fabs(static_cast<Real>(r));
  if (!RoundIsCertain(x, size * u.error + rError) || !RoundIsCertain(y, size * v.error + rError))
    return std::nullopt;
  return Point{Round(x) + 220, Round(y) + 220};
}

}  // namespace

Drawing DrawLiss2(const Liss2Settings& s, GeneratorContext& ctx) {
  double r = 220;
  return DrawCurve(ctx.BeginDrawing(), s.steps, [&](int, double t) {
    const Real tt = t;
    if (const std::optional<Point> p = ApproxPoint(s, tt, r)) return *p;
    return ExactPoint(s, tt, r);
  });
}

}  // namespace kalido

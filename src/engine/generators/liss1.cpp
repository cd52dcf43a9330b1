/*
 * Turns control values into a Lissajous polyline, one point per step. Each point is first computed
 * from fast double sines and cosines; when their error bound leaves a rounding open, the
 * extended-precision formula computes it again. Both roads must keep the same formula, or the
 * pixels would depend on which one was taken.
 */
#include "engine/generators/liss1.h"

#include <cmath>
#include <optional>

#include "engine/base/certain_round.h"
#include "engine/generators/curve_steps.h"

namespace kalido {

Liss1Settings ReadLiss1Settings(const ControlReader& controls) {
  Liss1Settings s;
  s.steps = controls.Position("Liss1_1");
  s.f1 = static_cast<double>(controls.Value("SS1"));
  // The box numbers do not follow the field order: SS3 is the second frequency, SS2 the phase.
  s.f2 = static_cast<double>(controls.Value("SS3"));
  s.phase = static_cast<double>(controls.Value("SS2"));
  s.decX = controls.Checked("Liss1_CB1");
  s.decY = controls.Checked("Liss1_CB2");
  return s;
}

namespace {

// The point at tt with amplitude factors ax, ay.
Point ExactPoint(const Liss1Settings& s, Real tt, double ax, double ay) {
  const Real x = Cos(s.f1 * tt + s.phase) * (220 * static_cast<Real>(ax));
  const Real y = Sin(s.f2 * tt) * (220 * static_cast<Real>(ay));
  return {Round(x) + 220, Round(y) + 220};
}

// The same point from double sines and cosines, or nothing when a rounding could
// differ from ExactPoint's (see base/certain_round.h).
std::optional<Point> ApproxPoint(const Liss1Settings& s, Real tt, double ax, double ay) {
  const ApproxSinCos u = SinCosApprox(s.f1 * tt + s.phase);
  const ApproxSinCos v = SinCosApprox(s.f2 * tt);
  const Real x = static_cast<Real>(u.cos) * (220 * static_cast<Real>(ax));
  const Real y = static_cast<Real>(v.sin) * (220 * static_cast<Real>(ay));
  // The amplitude scales the error of the sine or cosine as it scales the value, so the bound
  // carries the same factor.
  if (!RoundIsCertain(x, u.error * (220 * Fabs(static_cast<Real>(ax)))) ||
      !RoundIsCertain(y, v.error * (220 * Fabs(static_cast<Real>(ay)))))
    return std::nullopt;
  return Point{Round(x) + 220, Round(y) + 220};
}

}  // namespace

Drawing DrawLiss1(const Liss1Settings& s, GeneratorContext& ctx) {
  double ax = 1, ay = 1;
  return DrawCurve(ctx.BeginDrawing(), s.steps, [&](int i, double t) {
    // For 1570 steps the factor runs from 0 at the first point to 1569/1570 at the last.
    const double grown = static_cast<double>(static_cast<Real>(i) / s.steps);
    if (s.decX) ax = grown;
    if (s.decY) ay = grown;
    const Real tt = t;
    if (const std::optional<Point> p = ApproxPoint(s, tt, ax, ay)) return *p;
    return ExactPoint(s, tt, ax, ay);
  });
}

}  // namespace kalido

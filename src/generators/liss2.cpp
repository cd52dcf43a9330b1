/*
 * Draws a cosine and sine curve about (220, 220) whose radius can itself vary along the curve.
 * RunLiss2 reads the settings from the controls, and DrawLiss2 computes each point for DrawCurve.
 */
#include "generators/liss2.h"

#include <cmath>

#include "generators/curve_steps.h"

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

Drawing DrawLiss2(const Liss2Settings& s, GeneratorContext& ctx) {
  double r = 220;
  return DrawCurve(ctx.BeginDrawing(), s.steps, [&](int, double t) {
    const Real tt = t;
    // Rule 0 starts at the centre, since sin 0 = 0; a negative radius puts the point on the
    // opposite side. With a rule other than 0 or 1, r stays 220.
    if (s.radiusRule == 0) r = static_cast<double>(220 * std::sin(s.f3 * tt));
    if (s.radiusRule == 1) r = static_cast<double>((220 * std::sin(tt)) * std::cos(s.f3 * tt));
    const Real x = r * std::cos(s.f1 * tt + s.phase);
    const Real y = r * std::sin(s.f2 * tt);
    return Point{Round(x) + 220, Round(y) + 220};
  });
}

std::optional<Drawing> RunLiss2(const ControlReader& controls, GeneratorContext& ctx) {
  return DrawLiss2(ReadLiss2Settings(controls), ctx);
}

}  // namespace kalido

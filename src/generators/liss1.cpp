/*
 * Draws a cosine in x against a sine in y, at most 220 either side of (220, 220). RunLiss1 turns
 * the controls into settings, and DrawLiss1 gives DrawCurve a function from step to point.
 */
#include "generators/liss1.h"

#include <cmath>

#include "generators/curve_steps.h"

namespace kalido {

Liss1Settings ReadLiss1Settings(const ControlReader& controls) {
  Liss1Settings s;
  s.steps = controls.Position("Liss1_1");
  // The box numbers do not follow the fields: SS3 is the second frequency, SS2 the phase.
  s.f1 = static_cast<double>(controls.Value("SS1"));
  s.f2 = static_cast<double>(controls.Value("SS3"));
  s.phase = static_cast<double>(controls.Value("SS2"));
  s.decX = controls.Checked("Liss1_CB1");
  s.decY = controls.Checked("Liss1_CB2");
  return s;
}

Drawing DrawLiss1(const Liss1Settings& s, GeneratorContext& ctx) {
  double ax = 1, ay = 1;
  return DrawCurve(ctx.BeginDrawing(), s.steps, [&](int i, double t) {
    // With 4 steps the factors are 0, 0.25, 0.5 and 0.75, so full amplitude is not reached.
    const double grown = static_cast<double>(static_cast<Real>(i) / s.steps);
    if (s.decX) ax = grown;
    if (s.decY) ay = grown;
    const Real tt = t;
    const Real x = std::cos(s.f1 * tt + s.phase) * (220 * static_cast<Real>(ax));
    const Real y = std::sin(s.f2 * tt) * (220 * static_cast<Real>(ay));
    return Point{Round(x) + 220, Round(y) + 220};
  });
}

std::optional<Drawing> RunLiss1(const ControlReader& controls, GeneratorContext& ctx) {
  return DrawLiss1(ReadLiss1Settings(controls), ctx);
}

}  // namespace kalido

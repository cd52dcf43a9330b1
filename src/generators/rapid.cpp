/*
 * Draws the sum of three circular motions, each with its own radius and speed, about (220, 220).
 * RunRapid reads the settings, and DrawRapid hands DrawCurve the function that computes a point.
 */
#include "generators/rapid.h"

#include <cmath>

#include "generators/curve_steps.h"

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

Drawing DrawRapid(const RapidSettings& s, GeneratorContext& ctx) {
  return DrawCurve(ctx.BeginDrawing(), s.steps, [&s](int, double t) {
    const Real tt = t;
    const Real x =
        s.r1 * std::cos(s.s1 * tt) + s.r2 * std::cos(s.s2 * tt) + s.r3 * std::cos(s.s3 * tt);
    const Real y =
        s.r1 * std::sin(s.s1 * tt) + s.r2 * std::sin(s.s2 * tt) + s.r3 * std::sin(s.s3 * tt);
    // At t = 0 the point is (220 + r1 + r2 + r3, 220). Nothing here limits that sum, so radii of
    // 100 each reach x = 520.
    return Point{Round(x) + 220, Round(y) + 220};
  });
}

std::optional<Drawing> RunRapid(const ControlReader& controls, GeneratorContext& ctx) {
  return DrawRapid(ReadRapidSettings(controls), ctx);
}

}  // namespace kalido

#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct Liss2Settings {
  int steps = 1570;    // Liss2_1: N, 1..5000
  double f1 = 1;       // Liss2_2: frequency of x, held as a double
  double f2 = 1;       // Liss2_3: frequency of y
  double f3 = 1;       // Liss2_4: frequency of the radius
  double phase = 0;    // Liss2_5: phase of x
  int radiusRule = 0;  // Liss2_F.ItemIndex: 0 "r*sin(f3*f)", 1 "r*sin(f)*cos(f3*f)", else none
};

Liss2Settings ReadLiss2Settings(const ControlReader& controls);

// A Lissajous figure with a varying radius r (a double, 220 before the first
// point): rule 0 r := 220 sin(f3 t), rule 1 r := (220 sin t) cos(f3 t), no rule:
// r stays 220. x = Round(r cos(f1 t + phase)) + 220, y = Round(r sin(f2 t)) + 220.
// One black polyline of N points.
Drawing DrawLiss2(const Liss2Settings& settings, GeneratorContext& ctx);

}  // namespace kalido

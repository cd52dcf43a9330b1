#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct Liss1Settings {
  int steps = 1570;   // Liss1_1: N, 1..2000
  double f1 = 1.2;    // SS1: frequency of x, held as a double
  double f2 = 1.09;   // SS3: frequency of y
  double phase = 0;   // SS2: phase of x
  bool decX = false;  // Liss1_CB1 "Dec X": the x amplitude grows from 0
  bool decY = false;  // Liss1_CB2 "Dec Y": the y amplitude grows from 0
};

Liss1Settings ReadLiss1Settings(const ControlReader& controls);

// A Lissajous figure: x = Round(cos(f1 t + phase) * (220 ax)) + 220,
// y = Round(sin(f2 t) * (220 ay)) + 220, with ax, ay = 1, or i / N (held as a
// double) for a checked "Dec" box. One black polyline of N points.
Drawing DrawLiss1(const Liss1Settings& settings, GeneratorContext& ctx);

}  // namespace kalido

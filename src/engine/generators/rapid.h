#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct RapidSettings {
  int steps = 628;                      // epic1_1: N, 1..2000
  int r1 = 75, r2 = 75, r3 = 50;        // epic1_R1..R3: arm lengths
  double s1 = 1.3, s2 = 0.1, s3 = 1.4;  // ESS1..ESS3: arm speeds, held as doubles
};

RapidSettings ReadRapidSettings(const ControlReader& controls);

// The tip of three chained arms: point i at t (a running double sum of 0.1) is
// x = Round(R1 cos(s1 t) + R2 cos(s2 t) + R3 cos(s3 t)) + 220, y the same with sin.
// One black polyline of N points.
Drawing DrawRapid(const RapidSettings& settings, GeneratorContext& ctx);

}  // namespace kalido

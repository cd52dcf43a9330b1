#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct RndPathSettings {
  int count = 150;  // Line1_1: N, number of points, 1..500
};

RndPathSettings ReadRndPathSettings(const ControlReader& controls);

// One black polyline through N random points; each point draws y first, then x,
// both below 440. Neither colour rules, width rule nor mask are used.
Drawing DrawRndPath(const RndPathSettings& settings, GeneratorContext& ctx);

}  // namespace kalido

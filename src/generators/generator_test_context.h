#pragma once
// Test support: a generator context with the program's start-up state.
#include "attributes/attributes.h"
#include "attributes/color_map.h"
#include "attributes/mask.h"
#include "base/random.h"
#include "generators/generator.h"
#include "generators/seed_clock.h"
#include "points/control_points.h"

namespace kalido {

struct TestGeneratorContext {
  Random random;  // seed 0, as at start-up
  Attributes attributes;
  ColorMap colorMap = ColorMap::StartUp();
  Mask mask = Mask::StartUp();
  ControlPoints points = ControlPoints::StartUp();
  FixedSeedClock clock{0};
  DrawingFrame frame;

  GeneratorContext ctx() {
    return {random, attributes, colorMap, mask, points, true, clock, frame};
  }
};

}  // namespace kalido

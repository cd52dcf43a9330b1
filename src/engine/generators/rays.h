#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct Rays1Settings {
  int rays = 100;       // Rays1_1: N, 1..180
  bool random = false;  // Rays1_CB2: each ray takes a random radius below r2
};

struct Rays2Settings {
  int rays = 150;   // Rays2_1: N, 1..500
  int spread = 50;  // Rays2_2: S, 0..100, the extra length in per cent of r2 - r1
};

Rays1Settings ReadRays1Settings(const ControlReader& controls);
Rays2Settings ReadRays2Settings(const ControlReader& controls);

// N rays from a circle of radius PointRadius(2) around Point2, at equal angles
// starting at +x and turning clockwise, all ending at Point1. Per ray: the radius
// draw (while "Random"), then the line colour's draws, picked at Point1.
Drawing DrawRays1(const Rays1Settings& settings, GeneratorContext& ctx);

// N radial segments at random angles: each starts b beyond the inner radius
// PointRadius(1) around Point1 and reaches f further, its outer end measured from
// Point2. Per ray: b, f, the angle, then the line colour's draws at the inner end.
Drawing DrawRays2(const Rays2Settings& settings, GeneratorContext& ctx);

}  // namespace kalido

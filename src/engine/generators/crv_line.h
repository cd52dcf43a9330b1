#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct CrvLineSettings {
  int steps = 150;    // Line3_1: N, 1..1000
  int maxLength = 5;  // Line3_2: L, nominal step length, 2..15
  int spread = 50;    // Line3_3: S, per cent of L that is random
  int maxAngle = 15;  // Line3_4: A, largest turn per step in degrees, 0..180
};

CrvLineSettings ReadCrvLineSettings(const ControlReader& controls);

// The fixed part of every step: Round((1 - S / 100) * L) in extended precision.
std::int32_t CrvLineFixedStep(int maxLength, int spread);

// A random walk of N steps from (220, 220), heading 0 (+x). Per step: the turn
// draw RandomBelow(2A), then the length draw; the walk is then scaled by 440 / D
// (D the larger side of its bounding box) and moved to the top-left corner, and
// recorded as one polyline of N + 1 points with the initial black pen.
// When every step had length 0 (D = 0) the scale is taken as 1, so all points
// land on (0, 0) like the corner of any other walk.
Drawing DrawCrvLine(const CrvLineSettings& settings, GeneratorContext& ctx);

}  // namespace kalido

#pragma once
#include "engine/generators/generator.h"

namespace kalido {

enum class StrokeDirection { Horizontal, Vertical, Diagonal };

struct RndPointsSettings {
  int count = 150;  // Line2_1: N, number of strokes, 1..2000
  int spread = 50;  // Line2_2: Q, per cent of the largest width that is random
  StrokeDirection direction = StrokeDirection::Horizontal;  // Line2_RB1..Line2_RB3
};

RndPointsSettings ReadRndPointsSettings(const ControlReader& controls);

// N strokes two pixels long. Declines (no drawing) while the window is hidden or
// the mask measured empty. Per stroke: the start (a candidate search while the
// mask is on, else x then y below 438), the width draw r (also when the width
// rule is off), then the line colour draws at the start.
std::optional<Drawing> DrawRndPoints(const RndPointsSettings& settings, GeneratorContext& ctx);

}  // namespace kalido

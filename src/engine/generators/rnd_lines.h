#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct RndLinesSettings {
  int count = 150;     // Line4_1: N, number of lines, 1..1000
  int maxLength = 50;  // Line4_2: M, 2..200
  int spread = 50;     // Line4_3: Q, per cent of M that is random
  int maxAngle = 50;   // Line4_4: A, whole degrees, 0..360
};

RndLinesSettings ReadRndLinesSettings(const ControlReader& controls);

// N straight lines of random length and direction. Declines (no drawing) while the
// window is hidden or the mask measured empty. Per line: the start (a candidate
// search while the mask is on, else x below 440 - pdx, then y below 440 - pdy with
// the previous line's offsets), the angle a, the length draw r, then the line
// colour draws at the start.
std::optional<Drawing> DrawRndLines(const RndLinesSettings& settings, GeneratorContext& ctx);

}  // namespace kalido

#pragma once
#include "engine/generators/generator.h"

namespace kalido {

// RadioGroup1's items, by item index.
enum class CellShape { Quad = 0, Hexagon = 1 };

struct MosaicSettings {
  int cells = 20;   // MTB1: m, 1..100
  int deform = 80;  // MTB2: vertex jitter in % of the grid pitch, 0..120
  int spacing = 2;  // MTB3: s, pixels each polygon point moves into its cell, -10..20
  CellShape shape = CellShape::Hexagon;  // RadioGroup1
};

MosaicSettings ReadMosaicSettings(const ControlReader& controls);

// The settings pulled into the sliders' ranges, so that a direct caller cannot
// ask for an empty or negative grid.
MosaicSettings InSliderRange(MosaicSettings settings);

// Grid pitch, a double: quads 440 / (m + 2), hexagons 440 / (2m + 1 + 0.7).
double QuadPitch(int cells);
double HexPitch(int cells);
// J = Round(deform * pitch / 100): every jitter is RandomBelow(J).
int JitterBound(int deform, double pitch);

// Hexagons while RadioGroup1 shows "Hexagon", quads otherwise.
Drawing DrawMosaic(const MosaicSettings& settings, GeneratorContext& ctx);

// Both reseed the random generator from ctx.clock, jitter a regular vertex grid and
// record one filled polygon per cell, coloured (and tested against the mask) at
// the cell's sample point.
Drawing DrawMosaicQuad(const MosaicSettings& settings, GeneratorContext& ctx);
Drawing DrawMosaicHex(const MosaicSettings& settings, GeneratorContext& ctx);

}  // namespace kalido

#pragma once
#include "engine/generators/generator.h"

namespace kalido {

struct RadialSettings {
  int insideRadius = 20;  // RTB1: R0, inner radius of the first ring, 1..200
  int radialLength = 7;   // RTB2: L, ring widths are L..2L - 1, 3..20
  int arcLength = 15;     // RTB3: A, nominal inner arc of a segment in pixels, 3..20
};

RadialSettings ReadRadialSettings(const ControlReader& controls);

// The settings pulled into the sliders' ranges; L >= 3 is what lets the rings grow.
RadialSettings InSliderRange(RadialSettings settings);

// Nominal angular width of a segment at inner radius r: 2pi / (r * 2pi / A), held as
// a double.
double SegmentStep(int radius, int arcLength);

// Rings around (220, 220) from R0 outwards while the inner radius is below 210,
// each cut into parallelogram segments of jittered angular width. Segments are
// coloured (and tested against the mask) at their centre.
Drawing DrawRadial(const RadialSettings& settings, GeneratorContext& ctx);

}  // namespace kalido

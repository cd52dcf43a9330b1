#pragma once
#include "engine/generators/generator.h"

namespace kalido {

// OC_RG1's items; any other index chooses no radius.
enum class SpreadType { Random = 0, Up = 1, Down = 2 };

struct NonOverlapSettings {
  int shapes = 600;    // OC_TB1: N, 1..1000
  int minRadius = 0;   // OC_TB3: 0..maxRadius, "Random" only
  int maxRadius = 50;  // OC_TB2: 10..70
  int spreadType = 0;  // OC_RG1.ItemIndex
};

NonOverlapSettings ReadNonOverlapSettings(const ControlReader& controls);

// Packs up to N circles at random centres so that none overlaps another or the
// unseen seed circle (0, 0, 5). Per candidate: x := RandomBelow(440), y :=
// RandomBelow(440), then the radius draw of the spread type, left out when the
// candidate's rounded distance g from (220, 220) is 0 (the radius of the previous
// candidate stays; it starts at 0). The run ends when a circle's 3001st candidate
// has been drawn. Each placed circle: pen := PickLineColor, brush := PickFillColor
// at its centre, then an ellipse (x - r, y - r, x + r, y + r).
Drawing DrawNonOverlap(const NonOverlapSettings& settings, GeneratorContext& ctx);

}  // namespace kalido

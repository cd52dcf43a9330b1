#pragma once
#include "engine/attributes/color_map.h"
#include "engine/base/colour.h"
#include "engine/base/random.h"
#include "engine/controls/control_reader.h"

namespace kalido {

enum class ColourChoice { Default, Random, ColorMap, RndColorMap };

// The settings of the three attribute pages that generators read at every run.
struct Attributes {
  bool widthRule = false;  // LW_CB1: pen widths follow object size
  int maxWidth = 4;        // LW_1: the width of the largest object
  ColourChoice line = ColourChoice::Default;
  ColourChoice fill = ColourChoice::Default;
  bool maskOn = false;      // Mask_CB1
  bool maskInvert = false;  // Mask_CB2
};

Attributes ReadAttributes(const ControlReader& controls);

// "Default": black (line) / white (fill), no draw. "Random": one RandomBelow(0xFFFFFF).
// "Color Map": the map at (x, y), no draw. "Rnd Color Map": y := RandomBelow(439)
// first, then x := RandomBelow(439), the map there.
Colour PickColour(ColourChoice choice, Colour defaultColour, const ColorMap& map, Random& random,
                  int x, int y);

}  // namespace kalido

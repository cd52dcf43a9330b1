/*
 * Turns the attribute controls into plain settings and picks a colour by them. How many random
 * numbers PickColour uses depends on the choice, so it also decides what later draws from the same
 * Random give.
 */
#include "engine/attributes/attributes.h"

namespace kalido {
namespace {

// The first checked button of a group wins, in button order.
ColourChoice ReadChoice(const ControlReader& c, const char* const (&names)[4]) {
  // The index becomes the enum value, so the names must stand in the order of ColourChoice: index
  // 2 is ColorMap.
  for (int i = 0; i < 4; ++i)
    if (c.Checked(names[i])) return static_cast<ColourChoice>(i);
  return ColourChoice::Default;
}

}  // namespace

Attributes ReadAttributes(const ControlReader& c) {
  static const char* const kLine[4] = {"Color_LC1", "Color_LC2", "Color_LC3", "Color_LC4"};
  static const char* const kFill[4] = {"Color_FC1", "Color_FC2", "Color_FC3", "Color_FC4"};
  Attributes a;
  a.widthRule = c.Checked("LW_CB1");
  a.maxWidth = c.Position("LW_1");
  a.line = ReadChoice(c, kLine);
  a.fill = ReadChoice(c, kFill);
  a.maskOn = c.Checked("Mask_CB1");
  a.maskInvert = c.Checked("Mask_CB2");
  return a;
}

Colour PickColour(ColourChoice choice, Colour defaultColour, const ColorMap& map, Random& random,
                  int x, int y) {
  switch (choice) {
    case ColourChoice::Default:
      return defaultColour;
    case ColourChoice::Random:
      return static_cast<Colour>(random.RandomBelow(0xFFFFFF));
    case ColourChoice::ColorMap:
      return map.Sample(x, y);
    case ColourChoice::RndColorMap: {
      // Two separate statements fix the order of the draws; as arguments of one call their order
      // would be unspecified.
      const int ry = random.RandomBelow(439);
      const int rx = random.RandomBelow(439);
      return map.Sample(rx, ry);
    }
  }
  return defaultColour;
}

}  // namespace kalido

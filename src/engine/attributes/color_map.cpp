#include "engine/attributes/color_map.h"

namespace kalido {

void ColorMap::FillBox(int l, int t, int r, int b, Colour c) {
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) Set(x, y, c);
}

ColorMap ColorMap::StartUp() {
  // Made once: every session and every opened recipe starts from a copy.
  static const ColorMap startUp = [] {
    ColorMap map;
    map.FillBox(0, 0, 439, 439, kBlack);
    map.FillBox(50, 50, 389, 389, kRed);
    return map;
  }();
  return startUp;
}

}  // namespace kalido

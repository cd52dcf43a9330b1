#pragma once
#include <cstdint>
#include <vector>

#include "engine/drawing/drawing.h"
#include "engine/generators/generator.h"

namespace kalido {

// Generator state for engine tests: start-up colour map, mask and points, a
// visible window, a fixed clock and a chosen seed.
struct GeneratorTestContext {
  explicit GeneratorTestContext(std::uint32_t seed = 0, std::uint32_t clockValue = 0)
      : random(seed), clock(clockValue) {}

  Random random;
  Attributes attributes;
  ColorMap colorMap = ColorMap::StartUp();
  Mask mask = Mask::StartUp();
  ControlPoints points = ControlPoints::StartUp();
  FixedSeedClock clock;
  bool formVisible = true;
  DrawingFrame frame;  // the window's drawings carry the screen's frame

  GeneratorContext ctx() {
    return {random, attributes, colorMap, mask, points, formVisible, clock, frame};
  }
};

// The commands of one kind, in recording order.
inline std::vector<Command> CommandsOfKind(const Drawing& d, CommandKind kind) {
  std::vector<Command> out;
  for (const Command& c : d.commands())
    if (c.kind == kind) out.push_back(c);
  return out;
}

// A mask whose only allowed pixels in 0..438 are `pixels` (white ones, or black
// ones with `invert`), measured for that. Column and row 439 stay white, as in
// every mask the program can hold.
inline Mask MaskAllowingOnly(const std::vector<Point>& pixels, bool invert) {
  Mask mask;
  for (int y = 0; y < Mask::kSize - 1; ++y)
    for (int x = 0; x < Mask::kSize - 1; ++x) mask.SetBlack(x, y, !invert);
  for (const Point& p : pixels) mask.SetBlack(p.x, p.y, invert);
  mask.MeasureMask(invert);
  return mask;
}

}  // namespace kalido

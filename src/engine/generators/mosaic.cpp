/*
 * Reads the page's controls, derives grid pitch and jitter bound, and dispatches to the quad or
 * hexagon routine. Those routines clamp the settings themselves through InSliderRange, since
 * reading and dispatching pass them on unclamped.
 */
#include "engine/generators/mosaic.h"

#include <algorithm>

#include "engine/base/real.h"

namespace kalido {

MosaicSettings ReadMosaicSettings(const ControlReader& controls) {
  MosaicSettings s;
  s.cells = controls.Position("MTB1");
  s.deform = controls.Position("MTB2");
  s.spacing = controls.Position("MTB3");
  s.shape = controls.ItemIndex("RadioGroup1") == 1 ? CellShape::Hexagon : CellShape::Quad;
  return s;
}

MosaicSettings InSliderRange(MosaicSettings s) {
  s.cells = std::clamp(s.cells, 1, 100);
  s.deform = std::clamp(s.deform, 0, 120);
  s.spacing = std::clamp(s.spacing, -10, 20);
  return s;
}

// The last vertex lies at n * pitch, one pitch short of 440: 20 cells give pitch 20 and a last
// vertex at 420.
double QuadPitch(int cells) {
  const int n = cells + 1;
  return static_cast<double>(440 / static_cast<Real>(n + 1));
}

double HexPitch(int cells) {
  // 0.7 is added to the number of grid steps 2m + 1, all in extended precision.
  const int steps = 2 * cells + 1;
  return static_cast<double>(440 / (static_cast<Real>(steps) + Ratio(7, 10)));
}

// Deform 80 at pitch 20 gives 16, so offsets run 0..15.
int JitterBound(int deform, double pitch) {
  return Round(static_cast<Real>(deform) * static_cast<Real>(pitch) / 100);
}

Drawing DrawMosaic(const MosaicSettings& settings, GeneratorContext& ctx) {
  return settings.shape == CellShape::Hexagon ? DrawMosaicHex(settings, ctx)
                                              : DrawMosaicQuad(settings, ctx);
}

}  // namespace kalido

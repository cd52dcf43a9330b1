#pragma once
// Test support for the Mosaic and Radial generators: a context with a chosen seed
// and clock, and readers for the cell-by-cell shape of their recordings.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/drawing/drawing.h"
#include "engine/generators/generator.h"
#include "engine/generators/generator_test_context.h"

namespace kalido {

// The usual test state, but with an all-white mask.
struct TilingTestContext : GeneratorTestContext {
  explicit TilingTestContext(std::uint32_t seed = 0, std::uint32_t clockValue = 0)
      : GeneratorTestContext(seed, clockValue) {
    mask = Mask();
  }
};

// The state of a generator seeded with `seed` after `draws` calls.
inline std::uint32_t SeedAfterDraws(std::uint32_t seed, long draws) {
  Random r(seed);
  for (long i = 0; i < draws; ++i) r.RandomBelow(1);
  return r.seed();
}

using Poly = std::vector<Point>;

// One cell or segment as recorded: its colours, and its polygon unless the mask
// refused it. Every cell starts with a pen colour and a brush colour.
struct RecordedCell {
  Colour pen = 0, brush = 0;
  std::optional<Poly> polygon;
};

inline std::vector<RecordedCell> Cells(const Drawing& d) {
  std::vector<RecordedCell> cells;
  for (const Command& c : d.commands()) {
    switch (c.kind) {
      case CommandKind::PenColor:
        cells.push_back({static_cast<Colour>(c.a), 0, std::nullopt});
        break;
      case CommandKind::BrushColor:
        if (!cells.empty()) cells.back().brush = static_cast<Colour>(c.a);
        break;
      case CommandKind::Polygon:
        if (!cells.empty()) {
          const auto pts = d.PointsOf(c);
          cells.back().polygon = Poly(pts.begin(), pts.end());
        }
        break;
      default:
        break;
    }
  }
  return cells;
}

// The recorded polygons, in order.
inline std::vector<Poly> Polygons(const Drawing& d) {
  std::vector<Poly> out;
  for (const Command& c : d.commands())
    if (c.kind == CommandKind::Polygon) {
      const auto pts = d.PointsOf(c);
      out.emplace_back(pts.begin(), pts.end());
    }
  return out;
}

// A white mask with the single black pixel (x, y).
inline Mask MaskWithBlackPixel(int x, int y) {
  Mask mask;
  mask.SetBlack(x, y, true);
  return mask;
}

}  // namespace kalido

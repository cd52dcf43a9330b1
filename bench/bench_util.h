#pragma once
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/controls/control_values.h"
#include "engine/drawing/raster.h"
#include "engine/session/pattern_session.h"

namespace kalido::bench {

// Runs page `page` with the given control settings once per iteration (the random
// sequence goes on, as in the program) and rasterises the drawing it records.
inline void GenerateAndRaster(benchmark::State& state, int page,
                              const std::vector<std::pair<std::string, std::string>>& sets) {
  PatternSession session;
  ControlValues values;
  SetupPoints(session.points(), page);
  for (const auto& [name, value] : sets) values.Set(name, value);
  session.mask().MeasureMask(values.Checked("Mask_CB2"));
  PixelImage image;
  for (auto _ : state) {
    session.RunGenerator(page, values, true);
    image.Fill(kWhite);
    if (session.CurrentDrawing()) RasterizeDrawing(*session.CurrentDrawing(), image);
    benchmark::DoNotOptimize(image.data());
  }
}

}  // namespace kalido::bench

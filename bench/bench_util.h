#pragma once
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/controls/control_values.h"
#include "engine/drawing/raster.h"
#include "engine/session/pattern_session.h"
#include "engine/session/render_job.h"

namespace kalido::bench {

// Runs page `page` with the given control settings once per iteration (the random
// sequence goes on, as in the program) and rasterises the drawing it records.
inline void GenerateAndRaster(benchmark::State& state, int page, const ControlSettings& sets) {
  PatternSession session;
  RenderJob job;
  job.page = page;
  job.sets = sets;
  if (std::string error = PrepareRender(job, session); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  PixelImage image;
  for (auto _ : state) {
    session.Redraw();
    image.Fill(kWhite);
    if (session.currentDrawing()) RasterizeDrawing(*session.currentDrawing(), image);
    benchmark::DoNotOptimize(image.data());
  }
}

}  // namespace kalido::bench

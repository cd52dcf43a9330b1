// Encoding a saved PNG: the engine's writer on the start-up drawing at 1x and at 10x
// (4400 x 4400, the largest the window and the page save).
//
// Goal: a 10x PNG in about a second or less in a Release build; on the reference
// machine (a 2-core x86-64 virtual machine, busy) the whole writer takes about 0.7 s,
// 0.15 s of it deflate.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/drawing/png_writer.h"
#include "engine/drawing/scaled_raster.h"
#include "engine/generators/page_registry.h"
#include "engine/session/render_job.h"

namespace kalido::bench {
namespace {

// The start-up picture (NonOverlap, 11 runs) rasterised at `scale`.
ScaledPixelImage StartUpPicture(int scale) {
  RenderJob job;
  job.page = PageIndex(PageId::NonOverlap);
  job.runs = 11;
  const RenderResult result = RunRenderJob(job);
  ScaledPixelImage image(scale);
  if (result.drawing) RasterizeDrawingScaled(*result.drawing, image);
  return image;
}

void BM_PngWrite(benchmark::State& state) {
  const ScaledPixelImage image = StartUpPicture(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> png = WritePng(image);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalido::bench

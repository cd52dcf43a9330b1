// How long one run of each generator may take: every page at its heaviest settings
// (the page registry's heaviest settings), generated and rasterised, and the slowest
// candidate search a mask can cause.
//
// Bound: in a Release build, no heaviest run takes longer than 100 ms, so that a
// redraw never keeps the window waiting for a noticeable time. On the reference
// machine (a 2-core x86-64 virtual machine) the slowest, Radial and NonOverlap, take
// about 12 ms. The sparse-mask search is the one exception, by design: its time
// grows with the number of strokes times the candidates needed to hit one allowed
// pixel among 435 x 435, and at the most strokes (2000) it stays below 5 s (about
// 1.7 s on the reference machine). A mask that cannot be hit at all is given up at
// once, without drawing a single candidate.
#include <memory>

#include "bench_util.h"
#include "engine/generators/generator_test_context.h"
#include "engine/generators/page_registry.h"

namespace kalido::bench {
namespace {

// One benchmark per page, so pages added later are measured too.
const bool kRegistered = [] {
  for (const GeneratorPage& page : GeneratorPages()) {
    benchmark::RegisterBenchmark((std::string("BM_Heaviest/") + page.caption).c_str(),
                                 [&page](benchmark::State& state) {
                                   GenerateAndRaster(state, PageIndex(page.id), page.heaviest);
                                 })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// Rnd points at 2000 strokes on a mask whose only allowed pixels are (1, 1) and
// (438, 438): the box spans 1..438, candidates come from 1..435 in both directions,
// and only (1, 1) among them is allowed, about one hit in 189225 candidates.
void BM_SparseMaskSearch(benchmark::State& state) {
  PatternSession session;
  session.mask() = MaskAllowingOnly({{1, 1}, {438, 438}}, false);
  ControlValues values;
  values.Set("Line2_1", "2000");
  values.Set("Mask_CB1", "1");
  SetupPagePoints(session.points(), PageIndex(PageId::RndPoints));
  for (auto _ : state) {
    session.RunGenerator(PageIndex(PageId::RndPoints), values, true);
    benchmark::DoNotOptimize(session.currentDrawing());
  }
}
BENCHMARK(BM_SparseMaskSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kalido::bench

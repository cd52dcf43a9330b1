#include "bench_util.h"

namespace kalido::bench {
namespace {

// Mosaic reseeds from the session's clock at every run, so each iteration draws a
// new pattern of the same size.
void BM_MosaicHexDefaults(benchmark::State& state) { GenerateAndRaster(state, 11, {}); }
BENCHMARK(BM_MosaicHexDefaults)->Unit(benchmark::kMicrosecond);

void BM_MosaicQuadDefaults(benchmark::State& state) {
  GenerateAndRaster(state, 11, {{"RadioGroup1", "0"}});
}
BENCHMARK(BM_MosaicQuadDefaults)->Unit(benchmark::kMicrosecond);

// Heaviest: 100 cells per axis, 10201 quads or 10000 hexagons.
void BM_MosaicHex100(benchmark::State& state) {
  GenerateAndRaster(state, 11, {{"MTB1", "100"}, {"RadioGroup1", "1"}});
}
BENCHMARK(BM_MosaicHex100)->Unit(benchmark::kMillisecond);

void BM_MosaicQuad100(benchmark::State& state) {
  GenerateAndRaster(state, 11, {{"MTB1", "100"}, {"RadioGroup1", "0"}});
}
BENCHMARK(BM_MosaicQuad100)->Unit(benchmark::kMillisecond);

void BM_RadialDefaults(benchmark::State& state) { GenerateAndRaster(state, 12, {}); }
BENCHMARK(BM_RadialDefaults)->Unit(benchmark::kMicrosecond);

// Heaviest: rings of width 3..5 from radius 1, arcs of 3 pixels.
void BM_RadialFinest(benchmark::State& state) {
  GenerateAndRaster(state, 12, {{"RTB1", "1"}, {"RTB2", "3"}, {"RTB3", "3"}});
}
BENCHMARK(BM_RadialFinest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalido::bench

#include "bench_util.h"

namespace kalido::bench {
namespace {

void BM_Rays1Default(benchmark::State& state) { GenerateAndRaster(state, 2, {}); }
BENCHMARK(BM_Rays1Default)->Unit(benchmark::kMicrosecond);

// The most rays, each with a random radius, a random colour and the width rule
// (wide pens: up to 32 * 188 / 280 = 21 pixels).
void BM_Rays1Heaviest(benchmark::State& state) {
  GenerateAndRaster(state, 2,
                    {{"Rays1_1", "180"},
                     {"Rays1_CB2", "1"},
                     {"Color_LC2", "1"},
                     {"LW_CB1", "1"},
                     {"LW_1", "32"}});
}
BENCHMARK(BM_Rays1Heaviest)->Unit(benchmark::kMicrosecond);

void BM_Rays2Default(benchmark::State& state) { GenerateAndRaster(state, 3, {}); }
BENCHMARK(BM_Rays2Default)->Unit(benchmark::kMicrosecond);

void BM_Rays2Heaviest(benchmark::State& state) {
  GenerateAndRaster(state, 3,
                    {{"Rays2_1", "500"},
                     {"Rays2_2", "100"},
                     {"Color_LC2", "1"},
                     {"LW_CB1", "1"},
                     {"LW_1", "32"}});
}
BENCHMARK(BM_Rays2Heaviest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalido::bench

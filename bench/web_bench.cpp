/*
 * Times page 9 with Web1_1 at 100, reporting in microseconds.
 */
#include "bench_util.h"

namespace kalido::bench {
namespace {

void BM_Web(benchmark::State& state) { GenerateAndRaster(state, 9, {{"Web1_1", "100"}}); }
BENCHMARK(BM_Web)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalido::bench

/*
 * Times generation and rasterising together for four pages, at start-up values and at heavier
 * settings. Each capture passes control values as text to a small function, which pairs them with
 * control names and calls GenerateAndRaster. That call builds a new session, so no setting carries
 * over between cases, and a refused setting skips the case with its error.
 */
#include <string>

#include "bench_util.h"

namespace kalido::bench {
namespace {

// NonOverlap (page 13): the start-up settings, then 1000 circles with the largest
// and the smallest maximum radius for each spread type.
void BM_NonOverlap(benchmark::State& state, std::string shapes, std::string maxRadius,
                   std::string spread) {
  // The bare page index must match the page that owns these controls.
  GenerateAndRaster(state, 13, {{"OC_TB1", shapes}, {"OC_TB2", maxRadius}, {"OC_RG1", spread}});
}
BENCHMARK_CAPTURE(BM_NonOverlap, defaults, "600", "50", "0")->Unit(benchmark::kMillisecond);
// Spread 0 is random, 1 up and 2 down, as in PageCases().
BENCHMARK_CAPTURE(BM_NonOverlap, random_1000_max70, "1000", "70", "0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NonOverlap, random_1000_max10, "1000", "10", "0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NonOverlap, up_1000_max70, "1000", "70", "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NonOverlap, up_1000_max10, "1000", "10", "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NonOverlap, down_1000_max70, "1000", "70", "2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NonOverlap, down_1000_max10, "1000", "10", "2")->Unit(benchmark::kMillisecond);

// The curve pages at their start values and with the most points.
void BM_Rapid(benchmark::State& state, std::string steps) {
  GenerateAndRaster(state, 0, {{"epic1_1", steps}});
}
BENCHMARK_CAPTURE(BM_Rapid, defaults, "628")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Rapid, max_steps, "2000")->Unit(benchmark::kMicrosecond);

void BM_Liss1(benchmark::State& state, std::string steps, std::string decX) {
  GenerateAndRaster(state, 1, {{"Liss1_1", steps}, {"Liss1_CB1", decX}});
}
BENCHMARK_CAPTURE(BM_Liss1, defaults, "1570", "0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Liss1, max_steps_dec_x, "2000", "1")->Unit(benchmark::kMicrosecond);

void BM_Liss2(benchmark::State& state, std::string steps, std::string rule) {
  GenerateAndRaster(state, 10, {{"Liss2_1", steps}, {"Liss2_F", rule}});
}
BENCHMARK_CAPTURE(BM_Liss2, defaults, "1570", "0")->Unit(benchmark::kMicrosecond);
// The rule changes from 0 to 1 while the steps go from 1570 to 5000, so the gap to the defaults
// mixes both costs.
BENCHMARK_CAPTURE(BM_Liss2, max_steps, "5000", "1")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalido::bench

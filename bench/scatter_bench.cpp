/*
 * Registers two benchmarks for each of pages 4 to 8: one with no control overridden, one with a
 * list of heavier settings. Each body hands GenerateAndRaster the benchmark state, the page index
 * and name/value pairs, so the cases differ only in their data. The BENCHMARK lines register them
 * during static initialisation and report in microseconds.
 */
#include "bench_util.h"

namespace kalido::bench {
namespace {

// OBJ Fill (page 4).
void BM_ObjFillDefaults(benchmark::State& state) { GenerateAndRaster(state, 4, {}); }
BENCHMARK(BM_ObjFillDefaults)->Unit(benchmark::kMicrosecond);

void BM_ObjFillHeaviest(benchmark::State& state) {
  // Page index and settings must belong together: the pairs name controls by string, so the
  // compiler catches neither a misspelt name nor a wrong value.
  GenerateAndRaster(state, 4,
                    {{"Fill1_1", "500"},
                     {"Fill1_2", "200"},
                     {"Fill1_3", "0"},
                     {"LW_CB1", "1"},
                     {"LW_1", "32"},
                     {"Color_LC2", "1"},
                     {"Color_FC4", "1"}});
}
BENCHMARK(BM_ObjFillHeaviest)->Unit(benchmark::kMicrosecond);

// Rnd path (page 5).
void BM_RndPathDefaults(benchmark::State& state) { GenerateAndRaster(state, 5, {}); }
BENCHMARK(BM_RndPathDefaults)->Unit(benchmark::kMicrosecond);

void BM_RndPathHeaviest(benchmark::State& state) {
  // A single override; what it leaves out is not changed here.
  GenerateAndRaster(state, 5, {{"Line1_1", "500"}});
}
BENCHMARK(BM_RndPathHeaviest)->Unit(benchmark::kMicrosecond);

// Rnd points (page 6): the start-up mask leaves about 39% of the candidates allowed.
void BM_RndPointsDefaults(benchmark::State& state) { GenerateAndRaster(state, 6, {}); }
BENCHMARK(BM_RndPointsDefaults)->Unit(benchmark::kMicrosecond);

void BM_RndPointsHeaviestMasked(benchmark::State& state) {
  // Mask_CB1 is set together with the heaviest counts, so this case and BM_RndPointsDefaults
  // differ in more than the number of points.
  GenerateAndRaster(state, 6,
                    {{"Line2_1", "2000"},
                     {"Line2_2", "100"},
                     {"Line2_RB3", "1"},
                     {"LW_CB1", "1"},
                     {"LW_1", "32"},
                     {"Mask_CB1", "1"},
                     {"Color_LC4", "1"}});
}
BENCHMARK(BM_RndPointsHeaviestMasked)->Unit(benchmark::kMicrosecond);

// Rnd lines (page 7).
void BM_RndLinesDefaults(benchmark::State& state) { GenerateAndRaster(state, 7, {}); }
BENCHMARK(BM_RndLinesDefaults)->Unit(benchmark::kMicrosecond);

void BM_RndLinesHeaviest(benchmark::State& state) {
  // Same LW_ and Mask_CB1 overrides as the page 6 case, but no Color_ control is named.
  GenerateAndRaster(state, 7,
                    {{"Line4_1", "1000"},
                     {"Line4_2", "200"},
                     {"Line4_3", "0"},
                     {"Line4_4", "360"},
                     {"LW_CB1", "1"},
                     {"LW_1", "32"},
                     {"Mask_CB1", "1"}});
}
BENCHMARK(BM_RndLinesHeaviest)->Unit(benchmark::kMicrosecond);

// Crv line (page 8).
void BM_CrvLineDefaults(benchmark::State& state) { GenerateAndRaster(state, 8, {}); }
BENCHMARK(BM_CrvLineDefaults)->Unit(benchmark::kMicrosecond);

void BM_CrvLineHeaviest(benchmark::State& state) {
  // Only the Line3 controls are overridden; no LW_, Mask_ or Color_ setting is passed.
  GenerateAndRaster(
      state, 8, {{"Line3_1", "1000"}, {"Line3_2", "15"}, {"Line3_3", "100"}, {"Line3_4", "180"}});
}
BENCHMARK(BM_CrvLineHeaviest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalido::bench

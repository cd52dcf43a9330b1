// The generators with the portable extended real in place of the x87 long double:
// the engine built again with KALIDO_PORTABLE_REAL, timed in the plain mode's
// protocol (plain_generation.h). kalido_bench's generate/portable rows start it and
// set its batches side by side with the same batches in a plain process of its own.
#include <cstdio>

#include "generation_timing.h"
#include "plain_generation.h"

int main(int argc, char** argv) {
  using namespace kalido::bench;
  SettleAllocator();  // as in the plain mode of kalido_bench
  if (!IsPlainGenerationRun(argc, argv)) {
    std::fprintf(stderr, "usage: %s %s <case index>\n", argv[0], kPlainGenerationFlag);
    return 2;
  }
  return RunPlainGeneration(argc, argv);
}

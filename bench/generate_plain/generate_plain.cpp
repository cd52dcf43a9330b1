// Generation in a plain process: no Qt at all, only the engine. The benchmark
// table starts this tool for its generate/plain rows and compares them with the
// same generation inside its own process, which has a QApplication and a shown
// window.
//   kalido_generate_plain <case index> <seconds>
// runs case <case index> of PageCases() for at least <seconds> and prints
//   runs=<n> ns=<total nanoseconds of the n generator runs>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../bench_cases.h"
#include "../generation_timing.h"

int main(int argc, char** argv) {
  using namespace kalido::bench;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <case index> <seconds>\n", argv[0]);
    return 2;
  }
  SettleAllocator();
  const std::vector<PageCase> cases = PageCases();
  const long index = std::strtol(argv[1], nullptr, 10);
  const double seconds = std::strtod(argv[2], nullptr);
  if (index < 0 || index >= static_cast<long>(cases.size()) || !(seconds > 0)) return 2;
  GenerationCase generation(cases[static_cast<std::size_t>(index)]);
  const GenerationTime t = generation.Measure(seconds, [] {});
  std::printf("runs=%lld ns=%lld\n", t.runs, t.nanoseconds);
  return t.runs > 0 ? 0 : 1;
}

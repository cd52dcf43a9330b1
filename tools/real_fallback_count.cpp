// Counts how often the portable extended real's operations take their fast path and
// how often the general code, over every page's start-up and heaviest drawings. Only
// in a measuring build:
//   cmake -B build-count -DCMAKE_BUILD_TYPE=Release -DKALIDO_PORTABLE_REAL=ON
//     -DKALIDO_COUNT_REAL_FALLBACKS=ON -DKALIDO_BENCH=OFF
//   build-count/bin/real_fallback_count [runs per drawing, default 20]
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/extended.h"
#include "engine/generators/page_registry.h"
#include "engine/session/render_job.h"

#if !defined(KALIDO_COUNT_REAL_FALLBACKS)
#error "real_fallback_count needs a build with KALIDO_COUNT_REAL_FALLBACKS"
#endif

namespace {

using kalido::extended_detail::kPathKinds;
using kalido::extended_detail::PathCount;
using kalido::extended_detail::pathCounts;

constexpr const char* kKindNames[kPathKinds] = {"add/subtract", "multiply",   "divide",
                                                "to double",    "to integer", "sin/cos kernel"};

void Print(const char* label, const PathCount (&counts)[kPathKinds]) {
  std::printf("%-26s", label);
  for (const PathCount& c : counts) {
    const std::uint64_t all = c.fast + c.general;
    std::printf(" %12" PRIu64 " %7.4f%%", all, all == 0 ? 0.0 : 100.0 * c.general / all);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  std::printf("%-26s", "drawing");
  for (const char* name : kKindNames) std::printf(" %12s %8s", name, "general");
  std::printf("\n");
  PathCount total[kPathKinds] = {};
  for (const kalido::GeneratorPage& page : kalido::GeneratorPages()) {
    for (const bool heaviest : {false, true}) {
      kalido::RenderJob job;
      job.page = kalido::PageIndex(page.id);
      if (heaviest) job.sets = page.heaviest;
      job.runs = runs;
      for (PathCount& c : pathCounts) c = {};
      kalido::RunRenderJob(job);
      const std::string label = std::string(page.caption) + (heaviest ? " heaviest" : " defaults");
      Print(label.c_str(), pathCounts);
      for (int k = 0; k < kPathKinds; ++k) {
        total[k].fast += pathCounts[k].fast;
        total[k].general += pathCounts[k].general;
      }
    }
  }
  Print("all drawings", total);
  return 0;
}

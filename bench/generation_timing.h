#pragma once
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <memory>

#include "bench_cases.h"
#include "engine/controls/control_values.h"
#include "engine/session/pattern_session.h"
#include "engine/session/render_job.h"

namespace kalido::bench {

// Sets the allocator as both the plain mode and the window process use
// it: large blocks come from the heap and the heap is not given back after each
// run. Left to itself, a fresh process with a small heap maps and unmaps the
// drawing's growing buffers at every run and pays page faults for them, which a
// window process, whose heap is already large, does not: that would compare
// heaps, not generation.
inline void SettleAllocator() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

inline long long ThreadNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// One page case's engine session, for timing the generator alone. Shared by the
// plain mode and the window process so that both time the same thing.
class GenerationCase {
 public:
  static constexpr long long kWarmUpNanoseconds = 100'000'000;
  static constexpr long long kBatchNanoseconds = 200'000;

  explicit GenerationCase(const PageCase& c) : case_(c) { Restart(); }

  // Untimed runs first, as a fresh process pays page faults and cold caches in
  // its first runs; then the case starts from its first drawing again, so that
  // every measurement, in this process or in the plain mode, times the same
  // drawings. Returns how many runs make a batch of about kBatchNanoseconds:
  // reading the thread's clock is a system call of a fraction of a microsecond,
  // which would otherwise be a sizeable and uneven part of a run of a few
  // microseconds.
  long long WarmUp() {
    long long runs = 0;
    for (const long long end = ThreadNanoseconds() + kWarmUpNanoseconds; ThreadNanoseconds() < end;
         ++runs) {
      if (!session_->Redraw()) break;
    }
    Restart();
    return std::clamp(kBatchNanoseconds * runs / kWarmUpNanoseconds, 1LL, 10'000LL);
  }

  // This thread's processor time of the next `runs` generator runs (the random
  // sequence goes on from run to run, as in the program), or -1 when the
  // generator recorded no drawing. Processor time, as on a shared machine a
  // fresh process and a long-running one are given the processor very
  // differently, which wall-clock time would mix in.
  long long TimeBatch(long long runs) {
    const long long start = ThreadNanoseconds();
    for (long long i = 0; i < runs; ++i) {
      if (!session_->Redraw()) return -1;
    }
    return ThreadNanoseconds() - start;
  }

 private:
  // A fresh session at the case's settings and first drawing.
  void Restart() {
    RenderJob job;
    job.page = case_.page;
    job.sets = case_.settings;
    session_ = std::make_unique<PatternSession>();
    PrepareRender(job, *session_);
  }

  PageCase case_;
  std::unique_ptr<PatternSession> session_;
};

}  // namespace kalido::bench

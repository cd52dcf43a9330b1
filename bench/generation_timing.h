#pragma once
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <functional>

#include "bench_cases.h"
#include "engine/controls/control_values.h"
#include "engine/session/pattern_session.h"
#include "engine/session/render_job.h"

namespace kalido::bench {

struct GenerationTime {
  long long runs = 0;
  long long nanoseconds = 0;  // of the generator runs alone
};

// One page case's engine session, for timing the generator alone. Shared by the
// plain-process tool and the window process so that both time the same thing.
// Sets the allocator as both the plain-process tool and the window process use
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

class GenerationCase {
 public:
  static constexpr long long kWarmUpNanoseconds = 100'000'000;
  static constexpr long long kBatchNanoseconds = 200'000;

  explicit GenerationCase(const PageCase& c) : page_(c.page) {
    RenderJob job;
    job.page = c.page;
    job.sets = c.settings;
    PrepareRender(job, session_, values_);
  }

  // Runs the generator until `seconds` of generator time have passed (the random
  // sequence goes on from run to run, as in the program); `before` runs once
  // after the warm-up, just before the timed runs. The time is this thread's processor time:
  // on a shared machine a fresh process and a long-running one are given the
  // processor very differently, which wall-clock time would mix in.
  GenerationTime Measure(double seconds, const std::function<void()>& before) {
    // Untimed runs first: a fresh process pays page faults and cold caches in
    // its first runs.
    long long warmUpRuns = 0;
    for (const long long warmUpEnd = ThreadNanoseconds() + kWarmUpNanoseconds;
         ThreadNanoseconds() < warmUpEnd; ++warmUpRuns) {
      if (!session_.RunGenerator(page_, values_, true)) return {};
    }
    // Short runs are timed in batches of about kBatchNanoseconds: reading the
    // thread's clock is a system call of a fraction of a microsecond, which would
    // otherwise be a sizeable and uneven part of a run of a few microseconds.
    const long long batch =
        std::clamp(kBatchNanoseconds * warmUpRuns / kWarmUpNanoseconds, 1LL, 10'000LL);
    GenerationTime t;
    const long long limit = static_cast<long long>(seconds * 1e9);
    before();
    while (t.nanoseconds < limit) {
      const long long start = ThreadNanoseconds();
      for (long long i = 0; i < batch; ++i) {
        if (!session_.RunGenerator(page_, values_, true)) return {};
      }
      t.nanoseconds += ThreadNanoseconds() - start;
      t.runs += batch;
    }
    return t;
  }

  PatternSession& session() { return session_; }

 private:
  int page_;
  ControlValues values_;
  PatternSession session_;
};

}  // namespace kalido::bench

#pragma once
#include <chrono>
#include <functional>

#include "bench_cases.h"
#include "engine/controls/control_values.h"
#include "engine/session/pattern_session.h"

namespace kalido::bench {

struct GenerationTime {
  long long runs = 0;
  long long nanoseconds = 0;  // of the generator runs alone
};

// One page case's engine session, for timing the generator alone. Shared by the
// plain-process tool and the window process so that both time the same thing.
class GenerationCase {
 public:
  explicit GenerationCase(const PageCase& c) : page_(c.page) {
    SetupPoints(session_.points(), c.page);
    for (const auto& [name, value] : c.settings) values_.Set(name, value);
    session_.mask().MeasureMask(values_.Checked("Mask_CB2"));
  }

  // Runs the generator until `seconds` of generator time have passed (the random
  // sequence goes on from run to run, as in the program); `between` runs before
  // each run, outside the timed part.
  GenerationTime Measure(double seconds, const std::function<void()>& between) {
    using Clock = std::chrono::steady_clock;
    GenerationTime t;
    const long long limit = static_cast<long long>(seconds * 1e9);
    while (t.nanoseconds < limit) {
      between();
      const Clock::time_point start = Clock::now();
      const bool recorded = session_.RunGenerator(page_, values_, true);
      const Clock::time_point end = Clock::now();
      if (!recorded) return {};
      t.nanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
      ++t.runs;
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

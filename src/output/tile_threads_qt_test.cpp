#include "output/tile_threads_qt.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace kalido {
namespace {

// Every job runs exactly once, and all have finished when the call returns, also
// when the jobs are slow enough for the pool's threads to take some of them.
TEST(TileThreads, EveryJobRunsOnceAndAllAreDoneOnReturn) {
  for (const int count : {0, 1, 4, 9, 100}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    std::vector<std::atomic<bool>> finished(static_cast<std::size_t>(count));
    RunOnIdleThreads(count, [&](int job) {
      ++runs[static_cast<std::size_t>(job)];
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      finished[static_cast<std::size_t>(job)] = true;
    });
    for (int j = 0; j < count; ++j) {
      EXPECT_EQ(runs[static_cast<std::size_t>(j)].load(), 1) << count << " jobs, job " << j;
      EXPECT_TRUE(finished[static_cast<std::size_t>(j)].load()) << count << " jobs, job " << j;
    }
  }
}

// With more than one processor, the pool takes part: slow jobs are spread over
// more than the calling thread.
TEST(TileThreads, SlowJobsAreSpreadOverThreads) {
  if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "one processor";
  std::atomic<int> onOtherThreads{0};
  const auto caller = std::this_thread::get_id();
  RunOnIdleThreads(8, [&](int) {
    if (std::this_thread::get_id() != caller) ++onOtherThreads;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  EXPECT_GT(onOtherThreads.load(), 0);
}

}  // namespace
}  // namespace kalido

#include "output/tile_threads_qt.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kalido {
namespace {

using namespace std::chrono_literals;

// Every job runs exactly once, and all have finished when the call returns.
TEST(TileThreads, EveryJobRunsOnceAndAllAreDoneOnReturn) {
  for (const int count : {0, 1, 4, 9, 100}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    std::vector<std::atomic<bool>> finished(static_cast<std::size_t>(count));
    RunOnIdleThreads(count, [&](int job) {
      ++runs[static_cast<std::size_t>(job)];
      std::this_thread::sleep_for(200us);
      finished[static_cast<std::size_t>(job)] = true;
    });
    for (int j = 0; j < count; ++j) {
      EXPECT_EQ(runs[static_cast<std::size_t>(j)].load(), 1) << count << " jobs, job " << j;
      EXPECT_TRUE(finished[static_cast<std::size_t>(j)].load()) << count << " jobs, job " << j;
    }
  }
}

// With an idle pool, two jobs run at once: each waits until both have begun,
// which a caller working alone would never see.
TEST(TileThreads, JobsRunAtOnceOnAnIdlePool) {
  if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "one processor";
  std::atomic<int> begun{0};
  std::atomic<int> metTheOther{0};
  RunOnIdleThreads(2, [&](int) {
    ++begun;
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (begun.load() < 2 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    if (begun.load() == 2) ++metTheOther;
  });
  EXPECT_EQ(metTheOther.load(), 2);
}

// With every pool thread busy, the caller does all the jobs itself.
TEST(TileThreads, ABusyPoolLeavesTheJobsToTheCaller) {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = pool->maxThreadCount();
  QSemaphore started, release;
  for (int i = 0; i < threads; ++i) {
    pool->start([&] {
      started.release();
      release.acquire();
    });
  }
  ASSERT_TRUE(started.tryAcquire(threads, 10000));
  const auto caller = std::this_thread::get_id();
  std::atomic<int> onCaller{0};
  RunOnIdleThreads(4, [&](int) {
    if (std::this_thread::get_id() == caller) ++onCaller;
  });
  release.release(threads);
  pool->waitForDone();
  EXPECT_EQ(onCaller.load(), 4);
}

// A pool thread may itself hand out jobs.
TEST(TileThreads, RunsFromInsideAPoolThread) {
  std::atomic<int> runs{0};
  QSemaphore finished;
  QThreadPool::globalInstance()->start([&] {
    RunOnIdleThreads(8, [&](int) { ++runs; });
    finished.release();
  });
  ASSERT_TRUE(finished.tryAcquire(1, 10000));
  EXPECT_EQ(runs.load(), 8);
}

// A job that throws: the others still run, and the caller gets the exception
// once all are done.
TEST(TileThreads, AJobsExceptionReachesTheCallerAfterAllJobs) {
  std::atomic<int> runs{0};
  EXPECT_THROW(RunOnIdleThreads(6,
                                [&](int job) {
                                  ++runs;
                                  if (job == 2) throw std::runtime_error("job 2");
                                }),
               std::runtime_error);
  EXPECT_EQ(runs.load(), 6);
}

}  // namespace
}  // namespace kalido

#include "output/tile_threads_qt.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace kalido {
namespace {

// What the caller and its helpers share. It lives on the heap and each helper
// holds it: a helper may still be on its way out (or only just starting, to find
// nothing left) when the caller has returned.
struct JobQueue {
  JobQueue(int jobCount, const std::function<void(int)>& jobToRun)
      : count(jobCount), job(&jobToRun) {}

  // Takes jobs until none is left. `job` is only called while a job is
  // unfinished, so while the caller still waits and its function is alive.
  void TakeJobs() {
    for (int j = next.fetch_add(1); j < count; j = next.fetch_add(1)) {
      try {
        (*job)(j);
      } catch (...) {
        const std::lock_guard lock(mutex);
        if (!error) error = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      if (++done == count) allDone.notify_all();
    }
  }

  const int count;
  const std::function<void(int)>* const job;
  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable allDone;
  int done = 0;              // guarded by mutex
  std::exception_ptr error;  // the first job's exception; guarded by mutex
};

}  // namespace

void RunOnIdleThreads(int count, const std::function<void(int job)>& job) {
  if (count <= 0) return;
  const auto queue = std::make_shared<JobQueue>(count, job);
  // tryStart only takes a thread that is free now: a queued helper could start
  // long after the caller has done every job itself.
  const int wanted = std::min(count, QThread::idealThreadCount()) - 1;
  for (int helpers = 0; helpers < wanted; ++helpers) {
    if (!QThreadPool::globalInstance()->tryStart([queue] { queue->TakeJobs(); })) break;
  }
  queue->TakeJobs();
  std::unique_lock lock(queue->mutex);
  queue->allDone.wait(lock, [&] { return queue->done == count; });
  if (queue->error) std::rethrow_exception(queue->error);
}

}  // namespace kalido

#include "output/tile_threads_qt.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

namespace kalido {

void RunOnIdleThreads(int count, const std::function<void(int job)>& job) {
  std::atomic<int> next{0};
  const auto takeJobs = [&] {
    for (int j = next.fetch_add(1); j < count; j = next.fetch_add(1)) job(j);
  };
  QSemaphore finished;
  int helpers = 0;
  const int wanted = std::min(count, QThread::idealThreadCount()) - 1;
  // tryStart only takes a thread that is free now; a queued helper could start
  // after every job was taken and keep the caller waiting for nothing.
  while (helpers < wanted && QThreadPool::globalInstance()->tryStart([&] {
    takeJobs();
    finished.release();
  })) {
    ++helpers;
  }
  takeJobs();
  finished.acquire(helpers);
}

}  // namespace kalido

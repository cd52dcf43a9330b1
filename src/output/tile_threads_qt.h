#pragma once
#include <functional>

namespace kalido {

// Runs jobs 0..count-1 on the calling thread and on idle threads of Qt's global pool,
// each job once, and returns when all are done (a TileRunner, scaled_raster.h). The
// calling thread takes jobs too, so a busy pool only costs the parallelism. A job
// that throws does not stop the others; the first exception is rethrown here once
// all are done.
void RunOnIdleThreads(int count, const std::function<void(int job)>& job);

}  // namespace kalido

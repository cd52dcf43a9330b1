#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace kalido::bench {

// The benchmark program's plain mode, which times one page case's generator
// before any of Qt is set up:
//   kalido_bench --generate-plain <case index>
// It warms the generator up and prints "batch=<runs of about 0.2 ms>"; then for
// each line "<runs>" it reads it times that many runs and prints the
// nanoseconds. The end of its input ends it.
inline constexpr const char* kPlainGenerationFlag = "--generate-plain";

bool IsPlainGenerationRun(int argc, char** argv);
int RunPlainGeneration(int argc, char** argv);

// The plain mode started as a process of its own (`self` is this program's
// file) and driven batch by batch, so that its batches can alternate with the
// same batches in this process.
class PlainGenerationProcess {
 public:
  PlainGenerationProcess(const std::string& self, std::size_t caseIndex);
  ~PlainGenerationProcess();
  PlainGenerationProcess(const PlainGenerationProcess&) = delete;
  PlainGenerationProcess& operator=(const PlainGenerationProcess&) = delete;

  // Runs in a batch of about 0.2 ms in the plain process; 0 when it did not start.
  long long batchRuns() const { return batchRuns_; }
  // The plain process's processor time of its next `runs` generator runs, or -1
  // when it failed.
  long long TimeBatch(long long runs);

 private:
  pid_t pid_ = -1;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
  long long batchRuns_ = 0;
};

}  // namespace kalido::bench

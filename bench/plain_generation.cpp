// Generation in a plain process: the benchmark program started again in its plain
// mode, which times the generator before anything of Qt is set up. The table's
// generate rows drive it and compare it with the same generation in the
// benchmark's own process, which has a QApplication and a shown window.
//
// It is this same program, not a tool of its own, so that both sides run the
// same machine code at the same addresses: two programs linking the same
// generator place its loops differently, and on some processors that alone
// moves a generator's time by 5 to 10 %, which the comparison would then read
// as the window's doing.
#include "plain_generation.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_cases.h"
#include "generation_timing.h"

namespace kalido::bench {

bool IsPlainGenerationRun(int argc, char** argv) {
  return argc >= 2 && std::strcmp(argv[1], kPlainGenerationFlag) == 0;
}

int RunPlainGeneration(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s %s <case index>\n", argv[0], kPlainGenerationFlag);
    return 2;
  }
  const std::vector<PageCase> cases = PageCases();
  const long index = std::strtol(argv[2], nullptr, 10);
  if (index < 0 || index >= static_cast<long>(cases.size())) return 2;
  GenerationCase generation(cases[static_cast<std::size_t>(index)]);
  std::printf("batch=%lld\n", generation.WarmUp());
  std::fflush(stdout);
  for (long long runs = 0; std::scanf("%lld", &runs) == 1 && runs > 0;) {
    std::printf("%lld\n", generation.TimeBatch(runs));
    std::fflush(stdout);
  }
  return 0;
}

PlainGenerationProcess::PlainGenerationProcess(const std::string& self, std::size_t caseIndex) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  const std::string index = std::to_string(caseIndex);
  std::vector<char*> args{const_cast<char*>(self.c_str()), const_cast<char*>(kPlainGenerationFlag),
                          const_cast<char*>(index.c_str()), nullptr};
  const bool spawned =
      posix_spawn(&pid_, self.c_str(), &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  if (!spawned) pid_ = -1;
  to_ = fdopen(toChild[1], "w");
  from_ = fdopen(fromChild[0], "r");
  if (spawned && to_ && from_ && std::fscanf(from_, " batch=%lld", &batchRuns_) == 1 &&
      batchRuns_ > 0)
    return;
  batchRuns_ = 0;
}

PlainGenerationProcess::~PlainGenerationProcess() {
  if (to_) std::fclose(to_);  // the end of its input ends the plain process
  if (from_) std::fclose(from_);
  if (pid_ > 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

long long PlainGenerationProcess::TimeBatch(long long runs) {
  long long nanoseconds = -1;
  if (batchRuns_ <= 0 || std::fprintf(to_, "%lld\n", runs) < 0 || std::fflush(to_) != 0 ||
      std::fscanf(from_, " %lld", &nanoseconds) != 1)
    return -1;
  return nanoseconds;
}

}  // namespace kalido::bench

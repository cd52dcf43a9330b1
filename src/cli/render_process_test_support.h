#pragma once
// Test support: runs the kalido-render program as a user would (KALIDO_RENDER_PATH
// is defined for the test programs) and captures what it prints and its status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace kalido {

struct RenderRun {
  int status = -1;  // the exit status; -1 when it did not start or did not exit
  std::string out;
};

// Where the program's error output goes: away, or into `out` after what it printed.
enum class RenderErrors { kDiscarded, kCaptured };

inline RenderRun RunRender(const std::string& args,
                           RenderErrors errors = RenderErrors::kDiscarded) {
  const std::string command = std::string(KALIDO_RENDER_PATH) + " " + args +
                              (errors == RenderErrors::kCaptured ? " 2>&1" : " 2>/dev/null");
  RenderRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace kalido

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/render_options.h"

namespace kalido {

struct RenderOutcome {
  int status = 0;  // 0 written, 1 no drawing recorded, 2 bad settings or files
  std::string error;
  std::vector<std::uint8_t> bytes;  // the output in the chosen format
};

// Start-up state, page setup, --set in order, pictures, one mask measurement, then
// K runs; the last drawing in the chosen format.
RenderOutcome RunRenderJob(const RenderOptions& options);

// One line per control: name, kind, range and start value.
std::string ListControls();

}  // namespace kalido

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/render_options.h"
#include "engine/drawing/drawing.h"

namespace kalido {

// One drawing's file in the options' format, plot files included.
struct RenderOutput {
  std::vector<std::uint8_t> bytes;
  std::string error;      // when not empty, there are no bytes
  std::string plotStats;  // --plot-stats: the lines for standard error
};
RenderOutput EncodeRenderOutput(const Drawing& drawing, const CommandLineOptions& options,
                                const std::string& recipe);

// Writes `bytes` to `path` through a temporary file; the message on failure.
std::string WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kalido

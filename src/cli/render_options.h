#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/render_plot_options.h"
#include "engine/session/render_arguments.h"

namespace kalido {

// kalido-render's command line: the engine's command language (render_arguments.h)
// plus the renderer's own options for plot files and seed ranges, which write files
// and so never appear in a recipe.
struct CommandLineOptions : RenderOptions {
  PlotCommandLine plot;   // --format plot-svg and its options
  SeedCommandLine seeds;  // --seeds and --contact-sheet
};

struct CommandLineParse {
  std::optional<CommandLineOptions> options;
  std::string error;  // one line when options is empty
};

CommandLineParse ParseRenderOptions(const std::vector<std::string>& args);

}  // namespace kalido

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/render_plot_options.h"
#include "engine/session/render_job.h"

namespace kalido {

enum class OutputFormat { Commands, Svg, Emf, Png, Pdf, PlotSvg };

// The command line of kalido-render, parsed but not yet applied.
struct RenderOptions {
  RenderJob job;  // page, settings, seed, clock and runs; the pictures come later
  std::string colorMapFile;
  std::string maskFile;
  OutputFormat format = OutputFormat::Commands;
  int scale = 1;       // PNG only: (440 scale)^2 pixels, kMinRenderScale..kMaxRenderScale
  std::string output;  // empty: standard output
  // A saved or copied drawing whose recipe replaces page, settings, seed, clock and
  // pictures; empty when not given.
  std::string recipeFile;
  bool stateGiven = false;  // any of --page, --set, --seed, --clock, --runs, --color-map, --mask
  PlotCommandLine plot;     // --format plot-svg and its options
  SeedCommandLine seeds;    // --seeds and --contact-sheet
  bool formatGiven = false;
  bool seedGiven = false;
  bool help = false;
  bool listControls = false;
};

inline constexpr int kMinRenderScale = 1;
inline constexpr int kMaxRenderScale = 10;

struct ParseResult {
  std::optional<RenderOptions> options;
  std::string error;  // one line when options is empty
};

ParseResult ParseRenderOptions(const std::vector<std::string>& args);

// Page index for a tab caption (case-insensitive) or an index 0..13; -1 if none.
int PageIndexFor(const std::string& nameOrIndex);

}  // namespace kalido

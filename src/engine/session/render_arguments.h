#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session/output_format.h"
#include "engine/session/render_job.h"

namespace kalido {

// kalido-render's command language, read in one place: the renderer's command line,
// the recipe line of a saved or copied drawing (kalido-render --recipe, the window's
// Open, paste and drop) and the WebAssembly renderer all go through
// ParseRenderArguments.

// The arguments, parsed and checked but not yet applied.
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
  bool stateGiven = false;  // any option that says what is drawn (see RenderOption)
  bool help = false;
  bool listControls = false;
};

inline constexpr int kMinRenderScale = 1;
inline constexpr int kMaxRenderScale = 10;
// --runs: each run is a whole redraw, and a recipe opened in the window runs them
// all before it shows anything.
inline constexpr int kMaxRenderRuns = 1000;
// The longest value text read as a number (a control's value, a seed, ...): longer
// ones are refused before any arithmetic, so that no value can take long to read.
inline constexpr std::size_t kMaxValueChars = 64;

// Where the arguments come from: a recipe may not name files or ask for help.
enum class ArgumentSource { CommandLine, Recipe };

// What an option is about.
enum class OptionUse {
  Drawing,  // what is drawn: page, settings, seed, clock, runs
  Output,   // how it is written (--format, --scale): checked in a recipe, then left
            // to whoever draws the recipe
  File,     // reads or writes a file: refused in a recipe
  Program,  // --help, --list-controls: refused in a recipe
};

// One row of the option table. `apply` checks the value and stores it; it returns
// the message when the value does not fit.
struct RenderOption {
  std::string_view name;       // "--page"
  std::string_view shortName;  // "-o", or empty
  std::string_view valueHint;  // what the value is, for messages; empty: takes no value
  OptionUse use;
  std::string (*apply)(std::string_view value, RenderOptions& options);
};

// Every option kalido-render takes, in the order --help lists them.
std::span<const RenderOption> RenderOptionTable();

struct ParseResult {
  std::optional<RenderOptions> options;
  std::string error;  // one line when options is empty; quotes input only as Excerpt
};

// Parses and checks the arguments (without the program name): every option in any
// order, pages by caption (any case) or number, every --set against its control's
// range as the window holds it, each applied in order (a slider whose maximum
// follows another is checked against that one's value at that point). A missing
// seed is 0.
ParseResult ParseRenderArguments(std::span<const std::string_view> args, ArgumentSource source);

// `usage` with its "%PAGES%" made the registry's page numbers: "index 0..13; default
// 13 (NonOverlap)" for fourteen pages starting on NonOverlap.
std::string WithPageNumbers(std::string_view usage);
// Page index for a tab caption (case-insensitive) or a page index; -1 if none.
int PageIndexFor(std::string_view nameOrIndex);

// The message for the first of `sets` that names no control, is malformed or lies
// outside its control's range, applied in order from the start-up values; empty
// when all fit.
std::string SettingsRangeError(const ControlSettings& sets);

}  // namespace kalido

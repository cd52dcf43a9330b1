#include "cli/render_options.h"

#include <string_view>

#include "cli/seed_file_pattern.h"

namespace kalido {
namespace {

// The engine's option at `arg`, if any.
const RenderOption* EngineOption(std::string_view arg) {
  for (const RenderOption& option : RenderOptionTable())
    if (arg == option.name || (!option.shortName.empty() && arg == option.shortName))
      return &option;
  return nullptr;
}

// The plot options need the plot format; --seeds needs a file name with a seed
// number, or a contact sheet.
std::string CheckPlotAndSeedOptions(CommandLineOptions& o, bool formatGiven, bool seedGiven) {
  if (o.plot.given && o.format != OutputFormat::PlotSvg)
    return "--paper, --landscape, --margin, --plot-scale, --pen, --fill, --wide-lines, "
           "--join-tolerance, --pen-speed, --travel-speed and --plot-stats apply to "
           "--format plot-svg only";
  const SeedCommandLine& seeds = o.seeds;
  if (seeds.sheet && !seeds.seeds) return "--contact-sheet needs --seeds";
  if (!seeds.seeds) return {};
  if (!o.recipeFile.empty()) return "--seeds cannot be combined with --recipe";
  if (seedGiven) return "--seeds cannot be combined with --seed";
  if (seeds.sheet) {
    if (formatGiven && o.format != OutputFormat::Png)
      return "--contact-sheet writes a PNG picture; leave out --format or give png";
    if (o.scale != 1) return "--contact-sheet draws each seed at 1 x; leave out --scale";
    if (seeds.seeds->Count() > static_cast<std::uint64_t>(seeds.sheet->columns) * seeds.sheet->rows)
      return "the contact sheet has fewer cells than --seeds has seeds";
    o.format = OutputFormat::Png;
    return {};
  }
  if (o.output.empty()) return "--seeds needs --output with a seed number, e.g. -o 'out/%04d.svg'";
  return ReadSeedFilePattern(o.output).error;
}

}  // namespace

CommandLineParse ParseRenderOptions(const std::vector<std::string>& args) {
  CommandLineOptions o;
  // The renderer's own options are taken out here; the rest, in their order, is the
  // engine's command language.
  std::vector<std::string_view> engineArgs;
  bool formatGiven = false;
  bool seedGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const RenderOption* option = EngineOption(args[i])) {
      formatGiven |= option->name == "--format";
      seedGiven |= option->name == "--seed";
      engineArgs.push_back(args[i]);
      // Its value goes with it, whatever it looks like.
      if (!option->valueHint.empty() && i + 1 < args.size()) engineArgs.push_back(args[++i]);
      continue;
    }
    std::string error;
    ArgumentUse use = ParsePlotOption(args, i, o.plot, error);
    if (use == ArgumentUse::NotMine) use = ParseSeedOption(args, i, o.seeds, error);
    if (use == ArgumentUse::Bad) return {{}, error};
    if (use == ArgumentUse::NotMine) engineArgs.push_back(args[i]);  // the engine names it
  }
  ParseResult parsed = ParseRenderArguments(engineArgs, ArgumentSource::CommandLine);
  if (!parsed.options) return {{}, parsed.error};
  static_cast<RenderOptions&>(o) = std::move(*parsed.options);
  if (std::string error = CheckPlotAndSeedOptions(o, formatGiven, seedGiven); !error.empty())
    return {{}, error};
  return {std::move(o), {}};
}

}  // namespace kalido

#include "cli/render_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "cli/seed_file_pattern.h"
#include "engine/generators/page_registry.h"

namespace kalido {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The plot options need the plot format; --seeds needs a file name with a seed
// number, or a contact sheet.
std::string CheckPlotAndSeedOptions(RenderOptions& o) {
  if (o.plot.given && o.format != OutputFormat::PlotSvg)
    return "--paper, --landscape, --margin, --plot-scale, --pen, --fill, --wide-lines, "
           "--join-tolerance, --pen-speed, --travel-speed and --plot-stats apply to "
           "--format plot-svg only";
  const SeedCommandLine& seeds = o.seeds;
  if (seeds.sheet && !seeds.seeds) return "--contact-sheet needs --seeds";
  if (!seeds.seeds) return {};
  if (!o.recipeFile.empty()) return "--seeds cannot be combined with --recipe";
  if (o.seedGiven) return "--seeds cannot be combined with --seed";
  if (seeds.sheet) {
    if (o.formatGiven && o.format != OutputFormat::Png)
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

int PageIndexFor(const std::string& nameOrIndex) {
  int index = -1;
  if (ParseNumber(nameOrIndex, index))
    return index >= 0 && index < kGeneratorPageCount ? index : -1;
  for (int i = 0; i < kGeneratorPageCount; ++i)
    if (Lower(GeneratorPageAt(i).caption) == Lower(nameOrIndex)) return i;
  return -1;
}

ParseResult ParseRenderOptions(const std::vector<std::string>& args) {
  RenderOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--page" || a == "--set" || a == "--seed" || a == "--clock" || a == "--runs" ||
        a == "--color-map" || a == "--mask")
      o.stateGiven = true;
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--list-controls") {
      o.listControls = true;
    } else if (a == "--recipe") {
      if (!value(o.recipeFile)) return {{}, "--recipe needs a file"};
    } else if (a == "--page") {
      if (!value(v)) return {{}, "--page needs a page name or index"};
      o.job.page = PageIndexFor(v);
      if (o.job.page < 0) return {{}, "unknown page: " + v};
    } else if (a == "--set") {
      if (!value(v)) return {{}, "--set needs NAME=VALUE"};
      const auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return {{}, "--set needs NAME=VALUE, got: " + v};
      o.job.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--seed") {
      o.seedGiven = true;
      if (!value(v) || !ParseNumber(v, o.job.seed))
        return {{}, "--seed needs a number 0..4294967295"};
    } else if (a == "--clock") {
      std::uint32_t c = 0;
      if (!value(v) || !ParseNumber(v, c)) return {{}, "--clock needs a number 0..4294967295"};
      o.job.clock = c;
    } else if (a == "--runs") {
      if (!value(v) || !ParseNumber(v, o.job.runs) || o.job.runs < 1)
        return {{}, "--runs needs a whole number of at least 1"};
    } else if (a == "--color-map") {
      if (!value(o.colorMapFile)) return {{}, "--color-map needs a file"};
    } else if (a == "--mask") {
      if (!value(o.maskFile)) return {{}, "--mask needs a file"};
    } else if (a == "--format") {
      o.formatGiven = true;
      if (!value(v)) return {{}, "--format needs commands, svg, emf, png, pdf or plot-svg"};
      if (v == "commands")
        o.format = OutputFormat::Commands;
      else if (v == "svg")
        o.format = OutputFormat::Svg;
      else if (v == "emf")
        o.format = OutputFormat::Emf;
      else if (v == "png")
        o.format = OutputFormat::Png;
      else if (v == "pdf")
        o.format = OutputFormat::Pdf;
      else if (v == "plot-svg")
        o.format = OutputFormat::PlotSvg;
      else
        return {{}, "unknown format: " + v + " (commands, svg, emf, png, pdf or plot-svg)"};
    } else if (a == "--scale") {
      if (!value(v) || !ParseNumber(v, o.scale) || o.scale < kMinRenderScale ||
          o.scale > kMaxRenderScale)
        return {{}, "--scale needs a whole number from 1 to 10"};
    } else if (a == "--output" || a == "-o") {
      if (!value(o.output)) return {{}, "--output needs a file"};
    } else if (std::string error; ParsePlotOption(args, i, o.plot, error) != OptionUse::NotMine ||
                                  ParseSeedOption(args, i, o.seeds, error) != OptionUse::NotMine) {
      if (!error.empty()) return {{}, error};
    } else {
      return {{}, "unknown argument: " + a};
    }
  }
  if (std::string error = CheckPlotAndSeedOptions(o); !error.empty()) return {{}, error};
  if (!o.recipeFile.empty() && o.stateGiven)
    return {{},
            "--recipe takes page, settings, seed, clock and pictures from its file; "
            "it cannot be combined with --page, --set, --seed, --clock, --runs, "
            "--color-map or --mask"};
  if (o.scale != 1 && o.format != OutputFormat::Png)
    return {{}, "--scale applies to --format png only"};
  return {o, {}};
}

}  // namespace kalido
